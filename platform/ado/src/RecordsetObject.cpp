// Recordset: opening on a command text, a table or a Command, moving through the rows and reading
// them. Recordsets are read-only: the system changes data with statements.
#include "AdoObjects.h"
#include "RecordsetState.h"

namespace duvrak::ado {

namespace {

using namespace ADODB;

// The rows live in state_, shared with any Fields taken from it. Cursor type, lock type and
// connection can only change while the recordset is closed. Any access through openState while
// closed throws adErrObjectClosed.
class RecordsetObject final : public AdoObject<_Recordset> {
 public:
  RecordsetObject() : AdoObject(kRecordsetSource) {}

  void openOn(std::unique_ptr<Cursor> rows, _Connection* connection, CursorTypeEnum cursorType, LockTypeEnum lockType,
              const std::wstring& source) {
    connection_ = com::Ref<_Connection>::share(connection);
    cursorType_ = cursorType;
    lockType_ = lockType;
    source_ = source;
    // A null cursor still records the connection, types and source, but opens nothing.
    if (rows) state_ = std::make_shared<RecordsetState>(std::move(rows));
  }

  HRESULT STDMETHODCALLTYPE get_Fields(ADODB::Fields** ppvObject) override {
    // Fields share the state, so they follow later moves of this cursor.
    return guard([&] { shareOut(makeFields(openState()), ppvObject); });
  }
  HRESULT STDMETHODCALLTYPE get_adoEOF(VARIANT_BOOL* pb) override {
    return guard([&] { outArgument(pb) = cursor().eof() ? VARIANT_TRUE : VARIANT_FALSE; });
  }
  HRESULT STDMETHODCALLTYPE get_BOF(VARIANT_BOOL* pb) override {
    return guard([&] { outArgument(pb) = cursor().bof() ? VARIANT_TRUE : VARIANT_FALSE; });
  }
  HRESULT STDMETHODCALLTYPE get_State(long* plObjState) override {
    // State never throws; with no state, or a state that is not open, it reports closed.
    return guard([&] { outArgument(plObjState) = state_ && state_->open() ? adStateOpen : adStateClosed; });
  }
  HRESULT STDMETHODCALLTYPE get_RecordCount(long* pl) override {
    return guard([&] { outArgument(pl) = cursor().recordCount(); });
  }
  HRESULT STDMETHODCALLTYPE get_Collect(VARIANT Index, VARIANT* pvar) override {
    return guard([&] {
      VARIANT& out = outArgument(pvar);
      VariantInit(&out);
      const std::shared_ptr<RecordsetState> state = openState();
      state->cursor().value(state->column(readIndex(Index)), out);
    });
  }
  HRESULT STDMETHODCALLTYPE put_Collect(VARIANT Index, VARIANT) override {
    return guard([&] {
      const std::shared_ptr<RecordsetState> state = openState();
      // The index is resolved first, so a bad name reports adErrItemNotFound before writing is
      // refused.
      state->column(readIndex(Index));
      throwAdoError(adErrFeatureNotAvailable);
    });
  }
  HRESULT STDMETHODCALLTYPE get_CursorType(CursorTypeEnum* plCursorType) override {
    return guard([&] { outArgument(plCursorType) = cursorType_; });
  }
  HRESULT STDMETHODCALLTYPE put_CursorType(CursorTypeEnum plCursorType) override {
    return guard([&] {
      // On an open recordset this fails with adErrObjectOpen.
      requireClosed();
      cursorType_ = plCursorType;
    });
  }
  HRESULT STDMETHODCALLTYPE get_LockType(LockTypeEnum* plLockType) override {
    return guard([&] { outArgument(plLockType) = lockType_; });
  }
  HRESULT STDMETHODCALLTYPE put_LockType(LockTypeEnum plLockType) override {
    return guard([&] {
      requireClosed();
      lockType_ = plLockType;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Source(VARIANT* pvSource) override {
    return guard([&] { copyVariant(_variant_t(source_.c_str()), pvSource); });
  }
  HRESULT STDMETHODCALLTYPE get_ActiveConnection(VARIANT* pvar) override {
    return guard([&] {
      VARIANT& out = outArgument(pvar);
      VariantInit(&out);
      if (connection_) {
        out.vt = VT_DISPATCH;
        out.pdispVal = connection_.get();
        // The reference is added for the caller's VARIANT, which the caller releases when it
        // clears it.
        out.pdispVal->AddRef();
      }
    });
  }
  HRESULT STDMETHODCALLTYPE put_ActiveConnection(VARIANT pvar) override {
    return guard([&] {
      requireClosed();
      connection_ = connectionFrom(pvar);
    });
  }
  HRESULT STDMETHODCALLTYPE putref_ActiveConnection(IDispatch* pvar) override {
    return guard([&] {
      requireClosed();
      connection_ = connectionFrom(_variant_t(pvar));
    });
  }

  HRESULT STDMETHODCALLTYPE raw_Open(VARIANT Source, VARIANT ActiveConnection, CursorTypeEnum CursorType,
                                     LockTypeEnum LockType, long Options) override {
    return guard([&] {
      requireClosed();
      // An unspecified cursor or lock type keeps the current setting.
      if (CursorType != adOpenUnspecified) cursorType_ = CursorType;
      if (LockType != adLockUnspecified) lockType_ = LockType;
      // A connection argument replaces the stored connection only when connectionFrom yields one.
      if (com::Ref<_Connection> given = connectionFrom(ActiveConnection)) connection_ = given;
      // Any cursor type except forward-only asks the session for scrollable rows.
      const bool scrollable = cursorType_ != adOpenForwardOnly;

      _variant_t source;
      // VariantCopyInd also dereferences a VARIANT passed by reference.
      if (FAILED(VariantCopyInd(&source, &Source))) throwAdoError(adErrInvalidArgument);
      if (source.vt == VT_DISPATCH || source.vt == VT_UNKNOWN) {
        _Command* command = nullptr;
        if (!source.punkVal ||
            FAILED(source.punkVal->QueryInterface(__uuidof(_Command), reinterpret_cast<void**>(&command))))
          throwAdoError(adErrInvalidArgument);
        // Adopting takes over the reference that QueryInterface added.
        const com::Ref<_Command> owned = com::Ref<_Command>::adopt(command);
        // A Command runs on its own connection and text, and these become the recordset's. If it
        // returns no rows, the result is adErrObjectClosed, unlike the text path below.
        CommandRun run = runCommand(command, nullptr, scrollable);
        if (!run.result.rows) throwAdoError(adErrObjectClosed);
        openOn(std::move(run.result.rows), run.connection.get(), cursorType_, lockType_, run.text);
        return;
      }
      if (source.vt != VT_BSTR) throwAdoError(adErrInvalidArgument);
      if (!connection_) throwAdoError(adErrInvalidConnection);
      const std::wstring text = commandTextFor({source.bstrVal, SysStringLen(source.bstrVal)}, Options);
      Session::Result result = sessionOf(connection_.get())->execute(text, {}, scrollable);
      // A statement that returns no rows leaves the recordset closed, as ADO does.
      if (!result.rows) return;
      openOn(std::move(result.rows), connection_.get(), cursorType_, lockType_, text);
    });
  }

  HRESULT STDMETHODCALLTYPE raw_Close() override {
    return guard([&] {
      // Closing an already closed recordset throws adErrObjectClosed from openState.
      openState()->close();
      state_.reset();
    });
  }
  HRESULT STDMETHODCALLTYPE raw_MoveFirst() override {
    return guard([&] { cursor().moveFirst(); });
  }
  HRESULT STDMETHODCALLTYPE raw_MoveNext() override {
    return guard([&] { cursor().moveNext(); });
  }
  HRESULT STDMETHODCALLTYPE raw_MovePrevious() override {
    return guard([&] { cursor().movePrevious(); });
  }
  HRESULT STDMETHODCALLTYPE raw_MoveLast() override {
    return guard([&] { cursor().moveLast(); });
  }
  HRESULT STDMETHODCALLTYPE raw_Move(long NumRecords, VARIANT) override {
    return guard([&] {
      Cursor& rows = cursor();
      // The cursor moves one row at a time: Move(3) is three MoveNext calls and Move(-2) two
      // MovePrevious calls. The bookmark start argument is ignored.
      for (; NumRecords > 0; --NumRecords) rows.moveNext();
      for (; NumRecords < 0; ++NumRecords) rows.movePrevious();
    });
  }
  HRESULT STDMETHODCALLTYPE raw_Requery(long) override {
    return guard([&] {
      openState();
      // The source and connection are copied first. The query runs before the old state is closed,
      // so a failing requery leaves the old rows open.
      const std::wstring text = source_;
      com::Ref<_Connection> connection = connection_;
      Session::Result result = sessionOf(connection.get())->execute(text, {}, cursorType_ != adOpenForwardOnly);
      state_->close();
      state_.reset();
      // If the new run returns no rows, the recordset ends up closed.
      openOn(std::move(result.rows), connection.get(), cursorType_, lockType_, text);
    });
  }

 private:
  std::shared_ptr<RecordsetState> openState() const {
    if (!state_ || !state_->open()) throwAdoError(adErrObjectClosed);
    return state_;
  }
  Cursor& cursor() const { return openState()->cursor(); }
  void requireClosed() const {
    if (state_ && state_->open()) throwAdoError(adErrObjectOpen);
  }

  std::shared_ptr<RecordsetState> state_;
  com::Ref<_Connection> connection_;
  CursorTypeEnum cursorType_ = adOpenForwardOnly;
  LockTypeEnum lockType_ = adLockReadOnly;
  std::wstring source_;
};

}  // namespace

// This gives a closed recordset that is opened later through Open.
com::Ref<_Recordset> makeRecordset() { return com::Ref<_Recordset>::adopt(com::make<RecordsetObject>().detach()); }

com::Ref<_Recordset> makeOpenRecordset(std::unique_ptr<Cursor> rows, _Connection* connection, CursorTypeEnum cursorType,
                                       LockTypeEnum lockType, const std::wstring& source) {
  com::Ref<RecordsetObject> recordset = com::make<RecordsetObject>();
  // This opens the recordset directly on the given rows, without the closed-state check that Open
  // makes.
  recordset->openOn(std::move(rows), connection, cursorType, lockType, source);
  return com::Ref<_Recordset>::adopt(recordset.detach());
}

}  // namespace duvrak::ado
