// _com_error: the message of an HRESULT, and the description and source of the failing object's
// error record.
#include <comdef.h>
#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"
#include "FakeObjects.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;

// An HRESULT paired with the exact text that _com_error::ErrorMessage must return for it.
struct MessageCase {
  HRESULT hr;
  const wchar_t* message;
};

class ComErrorMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(ComErrorMessage, IsTheSystemTextOrTheRuntimeFallback) {
  EXPECT_STREQ(_com_error(GetParam().hr).ErrorMessage(), GetParam().message);
}

// Codes with system text give that text in the process's language. Codes without it fall back to
// the runtime's "IDispatch error #n" or "Unknown error 0x…" forms, exactly as listed.
INSTANTIATE_TEST_SUITE_P(
    Table, ComErrorMessage,
    testing::Values(MessageCase{E_FAIL, L"Errore non specificato."}, MessageCase{E_POINTER, L"Puntatore non valido."},
                    MessageCase{HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), L"Impossibile trovare il file specificato."},
                    MessageCase{static_cast<HRESULT>(0x80040E4D), L"IDispatch error #3149"},
                    MessageCase{static_cast<HRESULT>(0x80040E14), L"IDispatch error #3092"},
                    MessageCase{static_cast<HRESULT>(0x800A0CC1), L"Unknown error 0x800A0CC1"}));

// An object that leaves error records for IGreeter only.
class Reporter final : public com::Object<IGreeter, ISupportErrorInfo> {
 public:
  int STDMETHODCALLTYPE Greet() override { return 0; }
  // Only IGreeter claims error-record support, so _com_issue_errorex takes the thread's record
  // only when the failing interface is IGreeter.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == __uuidof(IGreeter) ? S_OK : S_FALSE;
  }
};

// SetErrorInfo with 0 makes the record the thread's current one until someone takes it. The ASSERT
// returns early from this void helper if creation fails.
void leaveRecord(const wchar_t* description, const wchar_t* source) {
  ICreateErrorInfoPtr record;
  ASSERT_EQ(CreateErrorInfo(&record), S_OK);
  record->SetDescription(const_cast<LPOLESTR>(description));
  record->SetSource(const_cast<LPOLESTR>(source));
  SetErrorInfo(0, IErrorInfoPtr(record));
}

// Turns the thrown _com_error into a return value. S_OK means nothing was thrown, which the
// callers' expectations then report.
_com_error raised(HRESULT hr, IUnknown* object, REFIID iid) {
  try {
    _com_issue_errorex(hr, object, iid);
  } catch (const _com_error& error) {
    return error;
  }
  return _com_error(S_OK);
}

TEST(ComErrorRecord, CarriesTheDescriptionAndSourceTheObjectLeft) {
  auto reporter = com::make<Reporter>();
  leaveRecord(L"Item cannot be found.", L"ADODB.Recordset");
  const _com_error error =
      raised(static_cast<HRESULT>(0x800A0CC1), static_cast<IGreeter*>(reporter.get()), __uuidof(IGreeter));
  EXPECT_EQ(error.Error(), static_cast<HRESULT>(0x800A0CC1));
  EXPECT_TRUE(error.Description() == L"Item cannot be found.");
  EXPECT_TRUE(error.Source() == L"ADODB.Recordset");
  const _com_error copy = error;
  EXPECT_TRUE(copy.Description() == L"Item cannot be found.");

  IErrorInfo* left = nullptr;
  EXPECT_EQ(GetErrorInfo(0, &left), S_FALSE);  // the record was taken
}

// Asked about IDispatch, the object denies describing it, so the error carries no description or
// source. ErrorMessage still falls back to the system text.
TEST(ComErrorRecord, IsNotTakenForAnInterfaceTheObjectDoesNotDescribe) {
  auto reporter = com::make<Reporter>();
  leaveRecord(L"stale", L"elsewhere");
  const _com_error error = raised(E_FAIL, static_cast<IGreeter*>(reporter.get()), __uuidof(IDispatch));
  EXPECT_TRUE(!error.Description());
  EXPECT_TRUE(!error.Source());
  EXPECT_STREQ(error.ErrorMessage(), L"Errore non specificato.");
  IErrorInfo* left = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &left), S_OK);  // still there for whoever it belongs to
  // GetErrorInfo hands over a reference and clears the slot, so it must be released here.
  left->Release();
}

TEST(ComErrorRecord, PlainIssueHasNoRecord) {
  try {
    _com_issue_error(E_UNEXPECTED);
    FAIL() << "no error raised";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_UNEXPECTED);
    // Without an object there is no record to take, and no dispatch code.
    EXPECT_EQ(error.ErrorInfo(), nullptr);
    EXPECT_EQ(error.WCode(), 0);
  }
}

}  // namespace
}  // namespace duvrak::test
