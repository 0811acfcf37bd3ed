// Fields and Field: the columns of an open recordset and their values in the current record.
#include "RecordsetState.h"
#include "UnicodeNoCase.h"

namespace duvrak::ado {

namespace {

using namespace ADODB;

// Each field holds the recordset's shared state and a column index instead of copied values. Every
// getter reads through that state, so a Field keeps giving the current record's value as the
// recordset moves, and it keeps the state alive after the recordset itself is released.
class FieldObject final : public AdoObject<ADODB::Field> {
 public:
  FieldObject(std::shared_ptr<RecordsetState> state, size_t column)
      : AdoObject(kFieldsSource), state_(std::move(state)), column_(column) {}

  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* pvar) override {
    return guard([&] { readValue(pvar); });
  }
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT) override {
    return guard([&] {
      // The cursor is checked first so that a closed recordset reports adErrObjectClosed; on an
      // open one, writing always fails with adErrFeatureNotAvailable.
      state_->cursor();
      throwAdoError(adErrFeatureNotAvailable);
    });
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pbstr) override {
    return guard([&] { copyText(info().name, pbstr); });
  }
  HRESULT STDMETHODCALLTYPE get_Type(DataTypeEnum* pDataType) override {
    return guard([&] { outArgument(pDataType) = info().type.type; });
  }
  HRESULT STDMETHODCALLTYPE get_DefinedSize(long* pl) override {
    return guard([&] { outArgument(pl) = info().type.definedSize; });
  }
  HRESULT STDMETHODCALLTYPE get_ActualSize(long* pl) override {
    return guard([&] {
      _variant_t value;
      readValue(&value);
      long size = 0;
      // SysStringLen counts UTF-16 units, so "abc" in a TEXT(50) column gives 3. Null gives 0, and
      // any other value gives the column's defined size (for example 4 for INTEGER).
      if (value.vt == VT_BSTR) {
        size = static_cast<long>(SysStringLen(value.bstrVal));
      } else if (value.vt != VT_NULL) {
        size = info().type.definedSize;
      }
      outArgument(pl) = size;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Attributes(long* pl) override {
    return guard([&] {
      // Every field reports itself nullable; the two long types also add adFldLong and
      // adFldMayDefer.
      long attributes = adFldIsNullable | adFldMayBeNull | adFldUnknownUpdatable;
      if (info().type.type == adLongVarWChar || info().type.type == adLongVarBinary)
        attributes |= adFldLong | adFldMayDefer;
      outArgument(pl) = attributes;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Precision(unsigned char* pbPrecision) override {
    return guard([&] {
      const DataTypeEnum type = info().type.type;
      // Precision is fixed per type rather than read from the data; every type not listed reports
      // 255.
      outArgument(pbPrecision) = type == adDouble     ? 15
                                 : type == adSingle   ? 7
                                 : type == adInteger  ? 10
                                 : type == adSmallInt ? 5
                                                      : 255;
    });
  }
  HRESULT STDMETHODCALLTYPE get_NumericScale(unsigned char* pbNumericScale) override {
    return guard([&] { outArgument(pbNumericScale) = 255; });
  }
  HRESULT STDMETHODCALLTYPE get_OriginalValue(VARIANT* pvar) override {
    return guard([&] { readValue(pvar); });
  }
  HRESULT STDMETHODCALLTYPE get_UnderlyingValue(VARIANT* pvar) override {
    return guard([&] { readValue(pvar); });
  }

 private:
  const ColumnInfo& info() const { return state_->columnInfo(column_); }

  void readValue(VARIANT* out) const {
    VARIANT& target = outArgument(out);
    // The variant is initialised before the cursor fills it, so whatever the caller passed in
    // never leaks into the result.
    VariantInit(&target);
    state_->cursor().value(column_, target);
  }

  std::shared_ptr<RecordsetState> state_;
  size_t column_;
};

class FieldsObject final : public AdoObject<ADODB::Fields> {
 public:
  explicit FieldsObject(std::shared_ptr<RecordsetState> state) : AdoObject(kFieldsSource), state_(std::move(state)) {}

  HRESULT STDMETHODCALLTYPE get_Count(long* c) override {
    return guard([&] { outArgument(c) = static_cast<long>(state_->columnCount()); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, ADODB::Field** ppvObject) override {
    // The index is resolved by RecordsetState::column, by folded name or by position, and each
    // call makes a new FieldObject over the same state.
    return guard([&] { shareOut(com::make<FieldObject>(state_, state_->column(readIndex(Index))), ppvObject); });
  }
  // The column set is fixed when the cursor opens, so there is nothing to refresh.
  HRESULT STDMETHODCALLTYPE raw_Refresh() override { return S_OK; }

 private:
  std::shared_ptr<RecordsetState> state_;
};

}  // namespace

RecordsetState::RecordsetState(std::unique_ptr<Cursor> cursor)
    : cursor_(std::move(cursor)), columnCount_(cursor_ ? cursor_->columns().size() : 0) {
  // Names are stored case-folded for lookup. With duplicate names, emplace keeps the first, so a
  // lookup by name finds the leftmost of those columns. A null cursor leaves zero columns and an
  // empty map.
  for (size_t i = 0; i < columnCount_; ++i) byName_.emplace(foldCase(cursor_->columns()[i].name), i);
}

Cursor& RecordsetState::cursor() const {
  if (!cursor_) throwAdoError(adErrObjectClosed);
  return *cursor_;
}

size_t RecordsetState::column(const CollectionIndex& index) const {
  // The cursor is checked before the index, so a closed recordset reports adErrObjectClosed rather
  // than adErrItemNotFound.
  cursor();
  if (index.byName) {
    const auto found = byName_.find(foldCase(index.name));
    if (found == byName_.end()) throwAdoError(adErrItemNotFound);
    return found->second;
  }
  // With 3 columns, positions 0 to 2 are valid; 3 or -1 give adErrItemNotFound.
  if (index.position < 0 || static_cast<size_t>(index.position) >= columnCount_) throwAdoError(adErrItemNotFound);
  return static_cast<size_t>(index.position);
}

com::Ref<ADODB::Fields> makeFields(std::shared_ptr<RecordsetState> state) {
  return com::Ref<ADODB::Fields>::adopt(com::make<FieldsObject>(std::move(state)).detach());
}

}  // namespace duvrak::ado
