// Command, Parameters and Parameter: a statement with values bound to its ? markers.
#include <vector>

#include "AdoObjects.h"
#include "JetTypes.h"

namespace duvrak::ado {

namespace {

using namespace ADODB;

// A null BSTR gives empty text; SysStringLen keeps any embedded null characters.
std::wstring textOf(BSTR text) { return std::wstring(text ? text : L"", SysStringLen(text)); }

class ParameterObject final : public AdoObject<_Parameter> {
 public:
  // A Parameter reports its errors under the Parameters collection's source.
  ParameterObject() : AdoObject(kParametersSource) {}

  const VARIANT& value() const { return value_; }

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pbstr) override {
    return guard([&] { copyText(name_, pbstr); });
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR pbstr) override {
    return guard([&] { name_ = textOf(pbstr); });
  }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* pvar) override {
    return guard([&] { copyVariant(value_, pvar); });
  }
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT pvar) override {
    // Assigning to the _variant_t copies the VARIANT, so the caller keeps ownership of pvar's
    // contents.
    return guard([&] { value_ = pvar; });
  }
  HRESULT STDMETHODCALLTYPE get_Type(DataTypeEnum* psDataType) override {
    return guard([&] { outArgument(psDataType) = type_; });
  }
  HRESULT STDMETHODCALLTYPE put_Type(DataTypeEnum psDataType) override {
    return guard([&] { type_ = psDataType; });
  }
  HRESULT STDMETHODCALLTYPE get_Direction(ParameterDirectionEnum* plParmDirection) override {
    return guard([&] { outArgument(plParmDirection) = direction_; });
  }
  HRESULT STDMETHODCALLTYPE put_Direction(ParameterDirectionEnum plParmDirection) override {
    return guard([&] {
      // Jet statements take input values only.
      if (plParmDirection != adParamInput && plParmDirection != adParamUnknown) throwAdoError(adErrFeatureNotAvailable);
      direction_ = plParmDirection;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Size(long* pl) override {
    return guard([&] { outArgument(pl) = size_; });
  }
  HRESULT STDMETHODCALLTYPE put_Size(long pl) override {
    return guard([&] {
      if (pl < 0) throwAdoError(adErrInvalidArgument);
      size_ = pl;
    });
  }

 private:
  std::wstring name_;
  _variant_t value_;
  // type_ and size_ are only stored and read back; when the command runs, bindVariant picks the
  // SQL type from the value's own VARIANT type.
  DataTypeEnum type_ = adEmpty;
  ParameterDirectionEnum direction_ = adParamInput;
  long size_ = 0;
};

class ParametersObject final : public AdoObject<ADODB::Parameters> {
 public:
  ParametersObject() : AdoObject(kParametersSource) {}

  // The vector holds plain struct copies of the parameters' VARIANTs, not VariantCopy copies. They
  // borrow strings and arrays from the parameters, are valid only while those stay unchanged, and
  // must not be cleared.
  std::vector<VARIANT> values() const {
    std::vector<VARIANT> values;
    for (const auto& parameter : parameters_) values.push_back(parameter->value());
    return values;
  }

  HRESULT STDMETHODCALLTYPE get_Count(long* c) override {
    return guard([&] { outArgument(c) = static_cast<long>(parameters_.size()); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, _Parameter** ppvObject) override {
    // position throws for a bad index before the vector is indexed, so operator[] only ever
    // receives a valid position.
    return guard([&] { shareOut(parameters_[position(Index)], ppvObject); });
  }
  HRESULT STDMETHODCALLTYPE raw_Append(IDispatch* Object) override {
    return guard([&] {
      // Only this provider's ParameterObject is accepted; a foreign object or a null pointer fails
      // with adErrInvalidArgument.
      auto* parameter = dynamic_cast<ParameterObject*>(Object);
      if (!parameter) throwAdoError(adErrInvalidArgument);
      // The same object may not be added twice, but two different parameters sharing one name are
      // both kept, and lookup by name then finds the first.
      for (const auto& present : parameters_)
        if (present.get() == parameter) throwAdoError(adErrObjectInCollection);
      parameters_.push_back(com::Ref<ParameterObject>::share(parameter));
    });
  }
  HRESULT STDMETHODCALLTYPE raw_Delete(VARIANT Index) override {
    return guard([&] { parameters_.erase(parameters_.begin() + static_cast<std::ptrdiff_t>(position(Index))); });
  }
  // Parameters are never derived from the statement, so there is nothing to refresh.
  HRESULT STDMETHODCALLTYPE raw_Refresh() override { return S_OK; }

 private:
  // A name matches without case and the first match wins. A number is a position from 0: with
  // three parameters, 2 is the last and 3 fails with adErrItemNotFound.
  size_t position(const VARIANT& given) {
    const CollectionIndex index = readIndex(given);
    if (index.byName) {
      for (size_t i = 0; i < parameters_.size(); ++i) {
        BSTR name = nullptr;
        parameters_[i]->get_Name(&name);
        const bool same = sameName(textOf(name), index.name);
        SysFreeString(name);
        if (same) return i;
      }
      throwAdoError(adErrItemNotFound);
    }
    if (index.position < 0 || static_cast<size_t>(index.position) >= parameters_.size())
      throwAdoError(adErrItemNotFound);
    return static_cast<size_t>(index.position);
  }

  std::vector<com::Ref<ParameterObject>> parameters_;
};

class CommandObject final : public AdoObject<_Command> {
 public:
  // Each command owns one Parameters collection from construction, and get_Parameters shares it
  // out.
  CommandObject() : AdoObject(kCommandSource), parameters_(com::make<ParametersObject>()) {}

  // Runs on the command's connection. A VARIANT array replaces the collection's values entirely,
  // so an array of one value binds only one even when the collection holds three.
  CommandRun run(const VARIANT* parameterValues, bool scrollable) {
    if (!connection_) throwAdoError(adErrInvalidConnection);
    std::vector<VARIANT> values = parameters_->values();
    std::vector<_variant_t> given;
    if (parameterValues && parameterValues->vt == (VT_ARRAY | VT_VARIANT) && parameterValues->parray) {
      // The bounds start as an empty range, so a failed bounds query runs the loop zero times.
      LONG lower = 0, upper = -1;
      SafeArrayGetLBound(parameterValues->parray, 1, &lower);
      SafeArrayGetUBound(parameterValues->parray, 1, &upper);
      for (LONG i = lower; i <= upper; ++i) {
        _variant_t& element = given.emplace_back();
        SafeArrayGetElement(parameterValues->parray, &i, static_cast<VARIANT*>(&element));
      }
      // values takes struct copies of given's elements; given owns them and stays alive until
      // execute has bound them.
      values.assign(given.begin(), given.end());
    }
    CommandRun run;
    // CommandType becomes commandTextFor's options and decides whether the text is read as a table
    // name.
    run.text = commandTextFor(text_, type_);
    run.connection = connection_;
    run.result = sessionOf(connection_.get())->execute(run.text, values, scrollable);
    return run;
  }

  HRESULT STDMETHODCALLTYPE get_ActiveConnection(_Connection** ppvObject) override {
    return guard([&] { shareOut(connection_, ppvObject); });
  }
  HRESULT STDMETHODCALLTYPE putref_ActiveConnection(_Connection* ppvObject) override {
    return guard([&] { connection_ = com::Ref<_Connection>::share(ppvObject); });
  }
  HRESULT STDMETHODCALLTYPE put_ActiveConnection(VARIANT ppvObject) override {
    return guard([&] { connection_ = connectionFrom(ppvObject); });
  }
  HRESULT STDMETHODCALLTYPE get_CommandText(BSTR* pbstr) override {
    return guard([&] { copyText(text_, pbstr); });
  }
  HRESULT STDMETHODCALLTYPE put_CommandText(BSTR pbstr) override {
    return guard([&] { text_ = textOf(pbstr); });
  }
  HRESULT STDMETHODCALLTYPE get_CommandType(CommandTypeEnum* plCmdType) override {
    return guard([&] { outArgument(plCmdType) = type_; });
  }
  HRESULT STDMETHODCALLTYPE put_CommandType(CommandTypeEnum plCmdType) override {
    return guard([&] { type_ = plCmdType; });
  }
  HRESULT STDMETHODCALLTYPE get_CommandTimeout(long* pl) override {
    return guard([&] { outArgument(pl) = timeout_; });
  }
  HRESULT STDMETHODCALLTYPE put_CommandTimeout(long pl) override {
    return guard([&] {
      // timeout_ is only stored and read back; run never passes it to the session.
      if (pl < 0) throwAdoError(adErrInvalidArgument);
      timeout_ = pl;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Prepared(VARIANT_BOOL* pfPrepared) override {
    return guard([&] { outArgument(pfPrepared) = prepared_; });
  }
  HRESULT STDMETHODCALLTYPE put_Prepared(VARIANT_BOOL pfPrepared) override {
    return guard([&] { prepared_ = pfPrepared; });
  }
  HRESULT STDMETHODCALLTYPE get_Parameters(ADODB::Parameters** ppvObject) override {
    return guard([&] { shareOut(parameters_, ppvObject); });
  }
  HRESULT STDMETHODCALLTYPE raw_Execute(VARIANT* RecordsAffected, VARIANT* Parameters, long Options,
                                        _Recordset** ppiRs) override {
    // The out pointer is cleared before the guard, so a failure leaves the caller holding null
    // rather than an old value.
    if (ppiRs) *ppiRs = nullptr;
    return guard([&] {
      // Execute never asks for a scrollable result, which matches the forward-only recordset made
      // below.
      CommandRun done = run(Parameters, false);
      if (RecordsAffected) {
        VariantClear(RecordsAffected);
        RecordsAffected->vt = VT_I4;
        RecordsAffected->lVal = static_cast<LONG>(done.result.recordsAffected);
      }
      // adOptionUnspecified is -1, with every bit set, so it has to be excluded before testing
      // adExecuteNoRecords. With the flag set, or with no out pointer, the rows are dropped.
      if ((Options != adOptionUnspecified && (Options & adExecuteNoRecords)) || !ppiRs) return;
      *ppiRs = makeOpenRecordset(std::move(done.result.rows), done.connection.get(), adOpenForwardOnly, adLockReadOnly,
                                 done.text)
                   .detach();
    });
  }
  HRESULT STDMETHODCALLTYPE raw_CreateParameter(BSTR Name, DataTypeEnum Type, ParameterDirectionEnum Direction,
                                                long Size, VARIANT Value, _Parameter** ppiprm) override {
    if (ppiprm) *ppiprm = nullptr;
    return guard([&] {
      com::Ref<ParameterObject> parameter = com::make<ParameterObject>();
      // All four setters run, in order, before the loop checks them; any failure, such as a
      // negative size or an output direction, becomes adErrInvalidArgument.
      for (HRESULT hr : {parameter->put_Name(Name), parameter->put_Type(Type), parameter->put_Direction(Direction),
                         parameter->put_Size(Size)})
        if (FAILED(hr)) throwAdoError(adErrInvalidArgument);
      // A VT_ERROR Value marks an omitted optional argument and leaves the parameter's value
      // empty.
      if (Value.vt != VT_ERROR && FAILED(parameter->put_Value(Value))) throwAdoError(adErrInvalidArgument);
      // shareOut adds the caller's reference; parameter releases its own when the lambda ends.
      shareOut(parameter, ppiprm);
    });
  }

 private:
  com::Ref<_Connection> connection_;
  com::Ref<ParametersObject> parameters_;
  std::wstring text_;
  CommandTypeEnum type_ = adCmdUnknown;
  long timeout_ = 30;
  VARIANT_BOOL prepared_ = VARIANT_FALSE;
};

}  // namespace

// The new object's single reference is detached and adopted, so the returned Ref holds it without
// an extra AddRef.
com::Ref<_Command> makeCommand() { return com::Ref<_Command>::adopt(com::make<CommandObject>().detach()); }

CommandRun runCommand(_Command* command, const VARIANT* parameterValues, bool scrollable) {
  // Only this provider's commands can be run; any other _Command fails with adErrInvalidArgument.
  auto* object = dynamic_cast<CommandObject*>(command);
  if (!object) throwAdoError(adErrInvalidArgument);
  return object->run(parameterValues, scrollable);
}

}  // namespace duvrak::ado
