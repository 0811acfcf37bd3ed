// Connection: the provider, its properties, opening the database file, statements, transactions
// and schema rowsets.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "AdoObjects.h"
#include "ConnectionProperties.h"
#include "ConnectionString.h"
#include "JetSql.h"
#include "duvrak/PathMapping.h"

namespace duvrak::ado {

namespace {

using namespace ADODB;

// This is the only provider name raw_Open accepts, compared through sameName. The default
// provider_ does not match it, so a connection string or put_Provider must name it before Open.
constexpr std::wstring_view kJetProvider = L"Microsoft.Jet.OLEDB.4.0";

// A COM Connection that holds settings until raw_Open creates a Session. A non-null session_ is
// the open state, and the setters that shape the connection (ConnectionString, Provider, Mode)
// refuse with adErrObjectOpen while it is set. values_ is shared with every Properties collection
// handed out, so edits made through a collection show up here and in the connection string.
class ConnectionObject final : public AdoObject<_Connection> {
 public:
  ConnectionObject() : AdoObject(kConnectionSource), values_(std::make_shared<PropertyValues>()) {}

  // Hands out the shared Session used by statements, schema rowsets and sessionOf. When the
  // connection is closed it throws adErrObjectClosed instead of returning null, so callers need no
  // null check.
  std::shared_ptr<Session> session() const {
    if (!session_) throwAdoError(adErrObjectClosed);
    return session_;
  }

  HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR* pbstr) override {
    return guard([&] { copyText(connectionString(), pbstr); });
  }
  HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR pbstr) override {
    return guard([&] {
      if (session_) throwAdoError(adErrObjectOpen);
      // The text is parsed before apply runs, so a malformed string throws and leaves the
      // provider, the properties and the stored string unchanged.
      apply(parseConnectionString(textOf(pbstr)));
    });
  }
  HRESULT STDMETHODCALLTYPE get_Provider(BSTR* pbstr) override {
    return guard([&] { copyText(provider_, pbstr); });
  }
  HRESULT STDMETHODCALLTYPE put_Provider(BSTR pbstr) override {
    return guard([&] {
      if (session_) throwAdoError(adErrObjectOpen);
      provider_ = textOf(pbstr);
    });
  }
  HRESULT STDMETHODCALLTYPE get_State(long* plObjState) override {
    return guard([&] { outArgument(plObjState) = session_ ? adStateOpen : adStateClosed; });
  }
  HRESULT STDMETHODCALLTYPE get_Properties(ADODB::Properties** ppvObject) override {
    // Each call builds a new collection over the same values_, so a collection fetched earlier
    // still sees later changes.
    return guard([&] { shareOut(makeProperties(values_), ppvObject); });
  }
  HRESULT STDMETHODCALLTYPE get_CommandTimeout(long* plTimeout) override {
    return guard([&] { outArgument(plTimeout) = commandTimeout_; });
  }
  HRESULT STDMETHODCALLTYPE put_CommandTimeout(long plTimeout) override {
    // A negative timeout throws adErrInvalidArgument and keeps the old value; zero is accepted.
    return guard([&] { commandTimeout_ = nonNegative(plTimeout); });
  }
  HRESULT STDMETHODCALLTYPE get_ConnectionTimeout(long* plTimeout) override {
    return guard([&] { outArgument(plTimeout) = connectionTimeout_; });
  }
  HRESULT STDMETHODCALLTYPE put_ConnectionTimeout(long plTimeout) override {
    return guard([&] { connectionTimeout_ = nonNegative(plTimeout); });
  }
  HRESULT STDMETHODCALLTYPE get_Version(BSTR* pbstr) override {
    return guard([&] { copyText(L"2.8", pbstr); });
  }
  HRESULT STDMETHODCALLTYPE get_CursorLocation(CursorLocationEnum* plCursorLoc) override {
    return guard([&] { outArgument(plCursorLoc) = cursorLocation_; });
  }
  HRESULT STDMETHODCALLTYPE put_CursorLocation(CursorLocationEnum plCursorLoc) override {
    return guard([&] {
      // Only these two cursor locations are kept. Any other enum value, including the obsolete
      // ones, is refused.
      if (plCursorLoc != adUseServer && plCursorLoc != adUseClient) throwAdoError(adErrInvalidArgument);
      cursorLocation_ = plCursorLoc;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Mode(ConnectModeEnum* plMode) override {
    return guard([&] { outArgument(plMode) = mode_; });
  }
  HRESULT STDMETHODCALLTYPE put_Mode(ConnectModeEnum plMode) override {
    return guard([&] {
      if (session_) throwAdoError(adErrObjectOpen);
      mode_ = plMode;
    });
  }

  HRESULT STDMETHODCALLTYPE raw_Close() override {
    return guard([&] {
      if (!session_) throwAdoError(adErrObjectClosed);
      // Dropping the reference makes State report closed and session() throw, so a second Close
      // fails with adErrObjectClosed.
      session_.reset();
    });
  }

  HRESULT STDMETHODCALLTYPE raw_Execute(BSTR CommandText, VARIANT* RecordsAffected, long Options,
                                        _Recordset** ppiRset) override {
    // The out pointer is cleared before guard runs, so a caller that gets an error HRESULT never
    // reads a stale recordset.
    if (ppiRset) *ppiRset = nullptr;
    return guard([&] {
      const std::wstring text = commandTextFor(textOf(CommandText), Options);
      // adOptionUnspecified has every bit set, so it is ruled out before the bit test; otherwise
      // it would count as adExecuteNoRecords. Even with that flag, the statement still runs.
      const bool noRecords = Options != adOptionUnspecified && (Options & adExecuteNoRecords);
      Session::Result result = session()->execute(text, {}, false);
      // The count is reported as VT_I4 whatever its width in Session::Result. The old variant is
      // cleared first so that any string or object it held is released.
      if (RecordsAffected) {
        VariantClear(RecordsAffected);
        RecordsAffected->vt = VT_I4;
        RecordsAffected->lVal = static_cast<LONG>(result.recordsAffected);
      }
      // With adExecuteNoRecords, or with no out pointer, the rows are dropped and *ppiRset stays
      // null.
      if (noRecords || !ppiRset) return;
      *ppiRset = makeOpenRecordset(std::move(result.rows), this, adOpenForwardOnly, adLockReadOnly, text).detach();
    });
  }

  HRESULT STDMETHODCALLTYPE raw_BeginTrans(long* TransactionLevel) override {
    return guard([&] {
      // The session returns the new nesting level, which is passed on only if the caller asked for
      // it.
      const long level = session()->beginTransaction();
      if (TransactionLevel) *TransactionLevel = level;
    });
  }
  HRESULT STDMETHODCALLTYPE raw_CommitTrans() override {
    return guard([&] { session()->commitTransaction(); });
  }
  HRESULT STDMETHODCALLTYPE raw_RollbackTrans() override {
    return guard([&] { session()->rollbackTransaction(); });
  }

  // The connection string is applied first, then a non-empty UserID or Password overrides the
  // value it set. The provider is checked after that, so a provider named in the string counts.
  // The options argument is ignored.
  HRESULT STDMETHODCALLTYPE raw_Open(BSTR ConnectionString, BSTR UserID, BSTR Password, long) override {
    return guard([&] {
      if (session_) throwAdoError(adErrObjectOpen);
      if (SysStringLen(ConnectionString) > 0) apply(parseConnectionString(textOf(ConnectionString)));
      if (SysStringLen(UserID) > 0) values_->setText(kUserId, textOf(UserID));
      if (SysStringLen(Password) > 0) values_->setText(kPassword, textOf(Password));
      if (!sameName(provider_, kJetProvider)) throwAdoError(adErrProviderNotFound);
      const std::wstring dataSource = values_->text(kDataSource);
      // toNativePath maps the data source to a local file path. An empty optional, like an empty
      // data source, is reported as a file that cannot be found.
      const std::optional<std::filesystem::path> file = toNativePath(dataSource);
      if (dataSource.empty() || !file) throwProviderError(E_FAIL, L"Could not find file '" + dataSource + L"'.");
      // The Session gets both the native path and the data source as the caller wrote it.
      session_ = Session::open(*file, dataSource, values_->text(kDatabasePassword));
      // The password is not kept where others can read it back unless asked to.
      if (!values_->flag(kPersistSecurityInfo)) values_->setText(kDatabasePassword, L"");
    });
  }

  // Only adSchemaTables is served. Restrictions follow ADO's order for it (catalog, schema, table
  // name, table type), and only the last two reach Session::tables. The schema ID argument is
  // ignored.
  HRESULT STDMETHODCALLTYPE raw_OpenSchema(SchemaEnum Schema, VARIANT Restrictions, VARIANT,
                                           _Recordset** pprset) override {
    if (pprset) *pprset = nullptr;
    return guard([&] {
      if (Schema != adSchemaTables) throwAdoError(adErrFeatureNotAvailable);
      const std::vector<std::wstring> restrictions = restrictionsOf(Restrictions);
      std::unique_ptr<Cursor> rows = session()->tables(restrictions[2], restrictions[3]);
      outArgument(pprset) = makeOpenRecordset(std::move(rows), this, adOpenStatic, adLockReadOnly, L"").detach();
    });
  }

 private:
  // The length comes from SysStringLen rather than a terminator, so embedded nulls are kept, and a
  // null BSTR gives an empty string.
  static std::wstring textOf(BSTR text) { return std::wstring(text ? text : L"", SysStringLen(text)); }

  static long nonNegative(long value) {
    if (value < 0) throwAdoError(adErrInvalidArgument);
    return value;
  }

  // Restrictions: an array of up to four values; the empty and omitted ones restrict nothing.
  static std::vector<std::wstring> restrictionsOf(const VARIANT& given) {
    // There are always four slots, so raw_OpenSchema can index 2 and 3 even when fewer values were
    // given.
    std::vector<std::wstring> restrictions(4);
    VARIANT value;
    VariantInit(&value);
    // VariantCopyInd follows a by-reference variant, so an array passed by reference is read as
    // well.
    VariantCopyInd(&value, &given);
    if (value.vt == (VT_ARRAY | VT_VARIANT) && value.parray && value.parray->cDims == 1) {
      LONG lower = 0, upper = -1;
      SafeArrayGetLBound(value.parray, 1, &lower);
      SafeArrayGetUBound(value.parray, 1, &upper);
      // At most four elements are read, whatever the lower bound. For example, bounds 1 to 6 fill
      // slots 0 to 3 from elements 1 to 4.
      for (LONG i = lower; i <= upper && i - lower < 4; ++i) {
        _variant_t element;
        SafeArrayGetElement(value.parray, &i, static_cast<VARIANT*>(&element));
        // Elements that are not strings, such as Empty or Null, leave their slot empty, which
        // restricts nothing.
        if (element.vt == VT_BSTR) restrictions[static_cast<size_t>(i - lower)] = textOf(element.bstrVal);
      }
    } else if (value.vt != VT_EMPTY && value.vt != VT_ERROR && value.vt != VT_NULL) {
      VariantClear(&value);
      throwAdoError(adErrInvalidArgument);
    }
    VariantClear(&value);
    return restrictions;
  }

  // The Provider key goes to provider_. Keys that values_ knows are converted to that property's
  // type through set, which throws adErrInvalidArgument when conversion fails. Unknown keys set no
  // property but stay in connectionString_. If a conversion throws partway through, the keys
  // before it are applied and connectionString_ is left as it was.
  void apply(const ConnectionSettings& settings) {
    for (const auto& [key, value] : settings) {
      if (sameName(key, L"Provider")) {
        provider_ = value;
      } else if (NamedProperty* property = values_->find(key)) {
        values_->set(*property, _variant_t(value.c_str()));
      }
    }
    // The stored string is rebuilt from these settings alone. It replaces any earlier string
    // rather than merging with it, and its quoting is normalised.
    connectionString_ = formatConnectionString(settings);
  }

  // The settings as the connection uses them, the password only when it may be shown.
  std::wstring connectionString() const {
    // While closed, the string last given is returned, with passwords stripped unless Persist
    // Security Info is set. While open, the string is rebuilt from the provider and the current
    // property values.
    if (!session_) return withoutPassword(connectionString_);
    ConnectionSettings settings{{L"Provider", provider_}};
    for (const NamedProperty& property : values_->all()) {
      // In the open form, both passwords are left out even when Persist Security Info is set.
      if (property.name == kDatabasePassword || property.name == kPassword) continue;
      _variant_t text;
      // VARIANT_ALPHABOOL makes booleans come out as words rather than numbers. A value that
      // cannot be turned into text is skipped.
      if (FAILED(VariantChangeType(&text, &property.value, VARIANT_ALPHABOOL, VT_BSTR))) continue;
      settings.emplace_back(property.name, textOf(text.bstrVal));
    }
    return formatConnectionString(settings);
  }

  std::wstring withoutPassword(const std::wstring& text) const {
    if (values_->flag(kPersistSecurityInfo)) return text;
    ConnectionSettings settings = parseConnectionString(text);
    std::erase_if(settings, [](const auto& setting) {
      return sameName(setting.first, kDatabasePassword) || sameName(setting.first, kPassword);
    });
    return formatConnectionString(settings);
  }

  std::shared_ptr<PropertyValues> values_;
  std::wstring provider_ = L"MSDASQL";
  std::wstring connectionString_;
  std::shared_ptr<Session> session_;
  long commandTimeout_ = 30;
  long connectionTimeout_ = 15;
  CursorLocationEnum cursorLocation_ = adUseServer;
  ConnectModeEnum mode_ = adModeUnknown;
};

}  // namespace

// com::make returns a Ref to the concrete class. Detaching it and adopting the pointer hands that
// one reference to a Ref of the interface type.
com::Ref<_Connection> makeConnection() { return com::Ref<_Connection>::adopt(com::make<ConnectionObject>().detach()); }

// dynamic_cast rejects connection objects from any other implementation with
// adErrInvalidConnection. One of ours that is closed throws adErrObjectClosed through session().
std::shared_ptr<Session> sessionOf(_Connection* connection) {
  const auto* object = dynamic_cast<const ConnectionObject*>(connection);
  if (!object) throwAdoError(adErrInvalidConnection);
  return object->session();
}

// Reads an ActiveConnection-style argument. An object must answer QueryInterface for _Connection,
// and a non-empty string opens a new connection. A null object, an empty string or any other type
// gives a null Ref.
com::Ref<_Connection> connectionFrom(const VARIANT& given) {
  _variant_t value;
  if (FAILED(VariantCopyInd(&value, &given))) throwAdoError(adErrInvalidArgument);
  if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
    if (!value.punkVal) return nullptr;
    _Connection* connection = nullptr;
    if (FAILED(value.punkVal->QueryInterface(__uuidof(_Connection), reinterpret_cast<void**>(&connection))))
      throwAdoError(adErrInvalidConnection);
    return com::Ref<_Connection>::adopt(connection);
  }
  if (value.vt == VT_BSTR && SysStringLen(value.bstrVal) > 0) {
    com::Ref<_Connection> connection = makeConnection();
    // The raw_ method returns an HRESULT instead of throwing, so the error record it left is
    // fetched with GetErrorInfo and rethrown as AdoFailure, keeping its description and source.
    const HRESULT hr = connection->raw_Open(value.bstrVal, nullptr, nullptr, adConnectUnspecified);
    if (FAILED(hr)) {
      IErrorInfo* record = nullptr;
      GetErrorInfo(0, &record);
      _com_error error(hr, record);
      const _bstr_t description = error.Description();
      const wchar_t* text = description;
      const _bstr_t source = error.Source();
      const wchar_t* sourceText = source;
      throw AdoFailure{hr, text ? text : L"", sourceText ? sourceText : L""};
    }
    return connection;
  }
  return nullptr;
}

// adCmdUnspecified has every bit set, so it is ruled out before the flag test. Table commands
// become "SELECT * FROM " followed by bracketedName(text); anything else passes through unchanged.
std::wstring commandTextFor(std::wstring_view text, long options) {
  if (options != adCmdUnspecified && (options & (adCmdTable | adCmdTableDirect)))
    return L"SELECT * FROM " + bracketedName(text);
  return std::wstring(text);
}

}  // namespace duvrak::ado
