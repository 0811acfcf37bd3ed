// The stand-in Excel as its callers meet it: registered through its own DllRegisterServer, created
// by ProgID (COM loads the library from the path its class registers), put into the running-object
// table by OleRun, and its workbooks written as .xlsx files, read back with openpyxl.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "CurrentDirectoryGuard.h"
#include "FileContent.h"
#include "TempPrefix.h"
#include "ServerLibrary.h"
#include "XlsxReader.h"
#include "duvrak/PathMapping.h"
#include "duvrak/RegistryHooks.h"
#include "duvrak/Transcript.h"
#include "duvrak/UniqueFd.h"
#include "duvrak/Utf.h"
#include "excel.h"
#include "ole2.h"
#include "windows.h"

namespace duvrak::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Converts transcript text to UTF-8 for googletest messages and printf.
std::string narrow(const std::wstring& text) { return toUtf8(text); }

// While the server is registered, CLSIDFromProgID maps this ProgID to Excel::CLSID_Application.
constexpr const wchar_t* kProgId = L"Excel.Application";

// Each test gets a fresh prefix and C:\Fogli as its current directory, loads the server library,
// and registers it. The members are destroyed in reverse order of declaration, so excel_ goes
// first and prefix_ last.
class ExcelStandIn : public testing::Test {
 protected:
  ExcelStandIn() {
    resetRegistryCache();
    prefix_.makeFolder("drive_c/Fogli");
    // Workbooks saved without a path land here. The tests look for C:\Fogli\Cartel1.xlsx at
    // folder(), which is prefix/drive_c/Fogli.
    SetCurrentDirectoryW(L"C:\\Fogli");
    EXPECT_TRUE(excel_.loaded());
    // Every test starts with the class registered. The first test checks that DllUnregisterServer
    // undoes this.
    EXPECT_EQ(callServer("DllRegisterServer"), S_OK);
  }
  ~ExcelStandIn() override { resetRegistryCache(); }

  HRESULT callServer(const char* name) const { return excel_.call(name); }

  // Uses EXPECT rather than ASSERT because ASSERT cannot return from a function with a value. A
  // failed creation yields a null pointer, and calling through it with -> raises a _com_error.
  static Excel::_ApplicationPtr newApplication() {
    Excel::_ApplicationPtr application;
    EXPECT_EQ(application.CreateInstance(kProgId, nullptr, CLSCTX_SERVER), S_OK);
    return application;
  }

  static Excel::_WorksheetPtr firstSheet(const Excel::_WorkbookPtr& workbook) {
    // Sheets are counted from 1. The returned IDispatch is queried for _Worksheet by the smart
    // pointer.
    return Excel::_WorksheetPtr(workbook->Sheets->GetItem(_variant_t(1L)));
  }

  static Excel::RangePtr column(const Excel::_WorksheetPtr& sheet, long number) {
    // The item variant holds a reference to the column until the RangePtr has queried pdispVal for
    // Range and taken its own.
    const _variant_t item = sheet->Columns->GetItem(_variant_t(number));
    return Excel::RangePtr(item.pdispVal);
  }

  fs::path folder() const { return prefix_.dir() / "drive_c" / "Fogli"; }

  // Each test depends on these being declared and built in this order: prefix, current directory,
  // transcript, then the server library.
  TempPrefix prefix_;
  CurrentDirectoryGuard currentDirectory_;
  TranscriptCapture transcript_;
  ServerLibrary excel_{DUVRAK_EXCEL_DLL};
};

TEST_F(ExcelStandIn, RegisteredUnderItsProgIdAndFoundRunningOnceRun) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);
  EXPECT_EQ(clsid, Excel::CLSID_Application);

  IUnknownPtr created;
  ASSERT_EQ(created.CreateInstance(clsid, nullptr, CLSCTX_SERVER), S_OK);
  // OleRun puts the object into the running-object table. From then on GetActiveObject returns
  // that same object, which the pointer comparison confirms.
  ASSERT_EQ(OleRun(created), S_OK);
  IUnknownPtr running;
  ASSERT_EQ(running.GetActiveObject(clsid), S_OK);
  EXPECT_EQ(running.GetInterfacePtr(), created.GetInterfacePtr());
  Excel::_ApplicationPtr application(running);
  ASSERT_TRUE(application);
  EXPECT_EQ(application->GetVisible(), VARIANT_FALSE);
  // Visible is set through one pointer and read through a second one from GetActiveObject. Both
  // reach the same object, so the change shows.
  application->Visible = VARIANT_TRUE;
  Excel::_ApplicationPtr again;
  ASSERT_EQ(again.GetActiveObject(clsid), S_OK);
  EXPECT_EQ(again->GetVisible(), VARIANT_TRUE);

  // After unregistering, both the ProgID lookup and creation by ProgID fail with
  // REGDB_E_CLASSNOTREG.
  ASSERT_EQ(callServer("DllUnregisterServer"), S_OK);
  EXPECT_EQ(CLSIDFromProgID(kProgId, &clsid), REGDB_E_CLASSNOTREG);
  Excel::_ApplicationPtr refused;
  EXPECT_EQ(refused.CreateInstance(kProgId, nullptr, CLSCTX_SERVER), REGDB_E_CLASSNOTREG);
}

TEST_F(ExcelStandIn, AReleasedWorkbookIsWrittenWithItsValueTypesAndColumnFormats) {
  if (!xlsxReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
  {
    // The workbook is written only when every reference is released at the closing brace. Until
    // then no file exists, as checked before the brace; afterwards the transcript names the path.
    Excel::_ApplicationPtr application = newApplication();
    Excel::_WorkbookPtr workbook = application->Workbooks->Add();
    EXPECT_EQ(std::wstring(workbook->GetName()), L"Cartel1");
    Excel::_WorksheetPtr sheet = firstSheet(workbook);
    EXPECT_EQ(std::wstring(sheet->GetName()), L"Foglio1");
    Excel::RangePtr cells = sheet->Cells;
    // Column 1 is formatted as text "@" before the values go in. "001", "=1+1" and "1-2" therefore
    // stay strings, type "s" in the table, and are not read as a number, a formula or a date.
    column(sheet, 1)->NumberFormat = L"@";
    cells->PutItem(_variant_t(1L), _variant_t(1L), _variant_t(L"Zona"));
    cells->PutItem(_variant_t(2L), _variant_t(1L), _variant_t(L"001"));
    cells->PutItem(_variant_t(3L), _variant_t(1L), _variant_t(L"=1+1"));
    cells->PutItem(_variant_t(4L), _variant_t(1L), _variant_t(L"1-2"));
    cells->PutItem(_variant_t(2L), _variant_t(4L), _variant_t(1234.56789));
    cells->PutItem(_variant_t(3L), _variant_t(4L), _variant_t(7L));
    cells->PutItem(_variant_t(2L), _variant_t(5L), _variant_t(true));
    cells->PutItem(_variant_t(3L), _variant_t(5L), _variant_t(L"cancellato"));
    // Putting an empty variant clears the text just written, so cell (3,5) is missing from the
    // file.
    cells->PutItem(_variant_t(3L), _variant_t(5L), _variant_t());
    // The format is set after the values are in, yet it still reaches (2,4) and (3,4), which the
    // file shows as "0.000".
    column(sheet, 4)->NumberFormat = L"0.000";
    // Read back in memory before the file exists.
    Excel::RangePtr cell(cells->GetItem(_variant_t(2L), _variant_t(4L)).pdispVal);
    // Compared exactly because the double is kept as given, not rounded to the three decimals of
    // its format.
    EXPECT_EQ(static_cast<double>(cell->GetValue()), 1234.56789);
    EXPECT_EQ(std::wstring(_bstr_t(cell->GetNumberFormat())), L"0.000");
    EXPECT_EQ(cell->GetRow(), 2);
    EXPECT_EQ(cell->GetColumn(), 4);
    EXPECT_FALSE(fs::exists(folder() / "Cartel1.xlsx"));
  }
  EXPECT_THAT(transcript_.text(), HasSubstr(L"C:\\Fogli\\Cartel1.xlsx"));
  const XlsxSheet sheet = readXlsxSheet(folder() / "Cartel1.xlsx");
  ASSERT_TRUE(sheet.readable);
  EXPECT_EQ(sheet.name, "Foglio1");
  struct Expected {
    int row, column;
    const char* type;
    const char* format;
    const char* value;
  };
  // The 7 written as a long comes back from openpyxl as "7.0". The bool is type "b" and keeps the
  // General format.
  for (const Expected& expected :
       {Expected{1, 1, "s", "@", "Zona"}, Expected{2, 1, "s", "@", "001"}, Expected{3, 1, "s", "@", "=1+1"},
        Expected{4, 1, "s", "@", "1-2"}, Expected{2, 4, "n", "0.000", "1234.56789"},
        Expected{3, 4, "n", "0.000", "7.0"}, Expected{2, 5, "b", "General", "True"}}) {
    const XlsxCell* cell = sheet.find(expected.row, expected.column);
    ASSERT_NE(cell, nullptr) << expected.row << "," << expected.column;
    EXPECT_EQ(cell->type, expected.type) << expected.row << "," << expected.column;
    EXPECT_EQ(cell->format, expected.format) << expected.row << "," << expected.column;
    EXPECT_EQ(cell->value, expected.value) << expected.row << "," << expected.column;
  }
  EXPECT_EQ(sheet.find(3, 5), nullptr);
}

TEST_F(ExcelStandIn, ATakenNameGetsANumberAndAWorkbookWrittenAgainReplacesItsOwnFile) {
  if (!xlsxReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
  // A foreign file already takes the default name, so saving must pick the next free one.
  std::ofstream(folder() / "Cartel1.xlsx") << "someone else's";
  // The application outlives both blocks, so the workbook written in the first block is still item
  // 1 in the second.
  Excel::_ApplicationPtr application = newApplication();
  {
    Excel::_WorkbookPtr workbook = application->Workbooks->Add();
    firstSheet(workbook)->Cells->PutItem(_variant_t(1L), _variant_t(1L), _variant_t(L"prima"));
  }
  EXPECT_THAT(transcript_.text(), HasSubstr(L"C:\\Fogli\\Cartel1 (2).xlsx"));
  {
    Excel::_WorkbookPtr workbook = application->Workbooks->GetItem(_variant_t(1L));
    // Once saved, the workbook's name becomes the file name it took, extension included. A second
    // release writes that same file again rather than picking "(3)".
    EXPECT_EQ(std::wstring(workbook->GetName()), L"Cartel1 (2).xlsx");
    EXPECT_EQ(std::wstring(workbook->GetFullName()), L"C:\\Fogli\\Cartel1 (2).xlsx");
    firstSheet(workbook)->Cells->PutItem(_variant_t(1L), _variant_t(1L), _variant_t(L"dopo"));
  }
  EXPECT_EQ(readFile(folder() / "Cartel1.xlsx"), "someone else's");
  EXPECT_FALSE(fs::exists(folder() / "Cartel1 (3).xlsx"));
  const XlsxSheet sheet = readXlsxSheet(folder() / "Cartel1 (2).xlsx");
  ASSERT_TRUE(sheet.readable);
  ASSERT_NE(sheet.find(1, 1), nullptr);
  EXPECT_EQ(sheet.find(1, 1)->value, "dopo");
}

TEST_F(ExcelStandIn, AClosedWorkbookLeavesTheApplicationAndIsWrittenOnlyWhenItsChangesAreKept) {
  Excel::_ApplicationPtr application = newApplication();
  {
    Excel::_WorkbookPtr dropped = application->Workbooks->Add();
    Excel::_WorkbookPtr kept = application->Workbooks->Add();
    firstSheet(dropped)->Cells->PutItem(_variant_t(1L), _variant_t(1L), _variant_t(L"scartata"));
    firstSheet(kept)->Cells->PutItem(_variant_t(1L), _variant_t(1L), _variant_t(L"tenuta"));
    // Close(false) drops the workbook's changes. It leaves the collection and is never written, so
    // no Cartel1 appears on disk or in the transcript.
    EXPECT_EQ(dropped->Close(_variant_t(false)), S_OK);
    EXPECT_EQ(application->Workbooks->GetCount(), 1);
    // The remaining workbook keeps the name Cartel2. Closing another workbook does not renumber
    // it.
    EXPECT_EQ(std::wstring(application->Workbooks->GetItem(_variant_t(1L))->GetName()), L"Cartel2");
    // Close with no argument keeps the changes and writes the file at once, before any release.
    EXPECT_EQ(kept->Close(), S_OK);
    EXPECT_TRUE(fs::exists(folder() / "Cartel2.xlsx")) << "written at its closing";
    EXPECT_EQ(application->Workbooks->GetCount(), 0);
    // The closed workbook's pointer still works. Putting a value into it raises nothing and writes
    // nothing.
    firstSheet(dropped)->Cells->PutItem(_variant_t(2L), _variant_t(1L), _variant_t(L"dopo la chiusura"));
  }
  EXPECT_FALSE(fs::exists(folder() / "Cartel1.xlsx"));
  EXPECT_THAT(transcript_.text(), Not(HasSubstr(L"Cartel1")));
}

TEST_F(ExcelStandIn, AWorkbookFileHasTheModeOfANewFileAndLeftoversOfDeadRunsGo) {
  // Three files share the .~xlsx- prefix. Only the unlocked one is expected to be removed; the
  // locked one and the .txt file remain.
  std::ofstream(folder() / ".~xlsx-a1B2c3") << "left by a run that died";
  std::ofstream(folder() / ".~xlsx-d4E5f6") << "being written by a run";
  std::ofstream(folder() / ".~xlsx-notes.txt") << "someone's own file";
  // The exclusive flock is held on this read-only descriptor until the test ends. While it is
  // held, the server leaves that file alone.
  const UniqueFd writing(::open((folder() / ".~xlsx-d4E5f6").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(writing.get(), LOCK_EX), 0);
  // With umask 027, a new file gets 0666 & ~027 = 0640. Seeing 0640 shows the workbook is created
  // under the process umask. The old umask is restored right after the release.
  const mode_t previous = ::umask(027);
  {
    Excel::_ApplicationPtr application = newApplication();
    application->Workbooks->Add();
  }
  ::umask(previous);
  struct stat status {};
  ASSERT_EQ(::stat((folder() / "Cartel1.xlsx").c_str(), &status), 0) << narrow(transcript_.text());
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder())) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"Cartel1.xlsx", ".~xlsx-d4E5f6", ".~xlsx-notes.txt"}));
}

// Runs `run` in a child process (its limits and removals stay there); true when it returned true.
bool trueInChild(const std::function<bool()>& run) {
  // If fork fails, the result counts as false.
  const pid_t child = ::fork();
  if (child < 0) return false;
  // The child leaves through _exit, so the test process's exit handlers and static destructors do
  // not run twice.
  if (child == 0) ::_exit(run() ? 0 : 1);
  int status = 0;
  // Succeeds only on a normal exit with status 0. A child killed by a signal counts as false.
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ExcelStandIn, AWorkbookThatCannotBeWrittenSaysWhyInTheSystemsWordsNamingTheFile) {
  struct Refusal {
    const char* name;
    std::function<void()> prepare;
    const wchar_t* reason;
  };
  // Each case is prepared and run in a child, so the removed folder and the file-size limit never
  // reach the test process.
  const Refusal refusals[] = {
      {"the folder is gone", [this] { fs::remove_all(folder()); }, L"Impossibile trovare il"},
      {"the disk is full",
       [] {
         // Caps at 2048 bytes every file the child writes.
         const rlimit size{2048, 2048};
         ::setrlimit(RLIMIT_FSIZE, &size);
       },
       L"Spazio insufficiente sul disco."},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    EXPECT_TRUE(trueInChild([&] {
      // What reaches the terminal: nothing in English beside the line.
      std::FILE* diagnostics = std::tmpfile();
      if (diagnostics == nullptr || ::dup2(::fileno(diagnostics), STDERR_FILENO) < 0) return false;
      refusal.prepare();
      {
        Excel::_ApplicationPtr application = newApplication();
        Excel::RangePtr cells = firstSheet(application->Workbooks->Add())->Cells;
        for (long row = 1; row <= 200; ++row) {
          cells->PutItem(_variant_t(row), _variant_t(1L), _variant_t(L"una riga della cartella di lavoro"));
        }
      }
      const std::wstring shown = transcript_.text();
      // The transcript must carry the quoted Windows path followed by the system's reason, and
      // must never contain "salvata".
      const bool said =
          shown.find(std::wstring(L"\"C:\\Fogli\\Cartel1.xlsx\": ") + refusal.reason) != std::wstring::npos &&
          shown.find(L"salvata") == std::wstring::npos;
      struct stat written {};
      const bool quiet = ::fstat(::fileno(diagnostics), &written) == 0 && written.st_size == 0;
      // On failure the transcript is printed from the child so that it shows up in the test
      // output.
      if (!said || !quiet) std::printf("%s\n", narrow(shown).c_str());
      return said && quiet;
    }));
    // The folder is recreated after the case that removed it. The folder must then be empty: no
    // partial workbook or temporary file is left.
    fs::create_directories(folder());
    EXPECT_TRUE(fs::is_empty(folder())) << "nothing is left behind";
  }
}

struct RefusedCall {
  const char* name;
  HRESULT expected;
  std::function<void(const Excel::_WorkbookPtr&)> call;
};

void PrintTo(const RefusedCall& refused, std::ostream* out) { *out << refused.name; }

// Inherits the fixture, so each refused call starts with a freshly registered server in its own
// prefix.
class ExcelRefusals : public ExcelStandIn, public testing::WithParamInterface<RefusedCall> {};

// Each call must raise a _com_error with source "Excel", the expected HRESULT and a non-empty
// description, and must leave cell A1 empty.
TEST_P(ExcelRefusals, AreRaisedWithADescriptionAndChangeNothing) {
  Excel::_ApplicationPtr application = newApplication();
  Excel::_WorkbookPtr workbook = application->Workbooks->Add();
  try {
    GetParam().call(workbook);
    ADD_FAILURE() << "no error raised";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), GetParam().expected);
    EXPECT_EQ(std::wstring(error.Source()), L"Excel");
    EXPECT_GT(error.Description().length(), 0u);
  }
  Excel::RangePtr first(firstSheet(workbook)->Cells->GetItem(_variant_t(1L), _variant_t(1L)).pdispVal);
  EXPECT_EQ(first->GetValue().vt, VT_EMPTY);
}

void putFirstCell(const Excel::_WorkbookPtr& workbook, const _variant_t& value) {
  Excel::_WorksheetPtr sheet(workbook->Sheets->GetItem(_variant_t(1L)));
  sheet->Cells->PutItem(_variant_t(1L), _variant_t(1L), value);
}

// Rows count from 1, so row 0 is refused. 16385 is one past 16384 columns, and 32768 characters is
// one past 32767. NaN is not finite, and an object pointer is no cell value. A new workbook has
// only one sheet, so sheet 2 is past the last. The template case creates its own application and
// ignores the workbook it is given.
INSTANTIATE_TEST_SUITE_P(
    Calls, ExcelRefusals,
    testing::Values(RefusedCall{"RowZero", E_INVALIDARG,
                                [](const Excel::_WorkbookPtr& workbook) {
                                  Excel::_WorksheetPtr sheet(workbook->Sheets->GetItem(_variant_t(1L)));
                                  sheet->Cells->PutItem(_variant_t(0L), _variant_t(1L), _variant_t(L"x"));
                                }},
                    RefusedCall{"ColumnPastTheSheet", E_INVALIDARG,
                                [](const Excel::_WorkbookPtr& workbook) {
                                  Excel::_WorksheetPtr sheet(workbook->Sheets->GetItem(_variant_t(1L)));
                                  sheet->Cells->PutItem(_variant_t(1L), _variant_t(16385L), _variant_t(L"x"));
                                }},
                    RefusedCall{"TextLongerThanACell", E_INVALIDARG,
                                [](const Excel::_WorkbookPtr& workbook) {
                                  putFirstCell(workbook, _variant_t(std::wstring(32768, L'a').c_str()));
                                }},
                    RefusedCall{"NumberNotFinite", E_INVALIDARG,
                                [](const Excel::_WorkbookPtr& workbook) {
                                  putFirstCell(workbook, _variant_t(std::numeric_limits<double>::quiet_NaN()));
                                }},
                    RefusedCall{"ObjectAsValue", DISP_E_TYPEMISMATCH,
                                [](const Excel::_WorkbookPtr& workbook) {
                                  putFirstCell(workbook,
                                               _variant_t(static_cast<IDispatch*>(workbook.GetInterfacePtr())));
                                }},
                    RefusedCall{"ValueOfAWholeColumn", E_NOTIMPL,
                                [](const Excel::_WorkbookPtr& workbook) {
                                  Excel::_WorksheetPtr sheet(workbook->Sheets->GetItem(_variant_t(1L)));
                                  Excel::RangePtr column(sheet->Columns->GetItem(_variant_t(1L)).pdispVal);
                                  column->Value = _variant_t(1.0);
                                }},
                    RefusedCall{"SheetPastTheLast", DISP_E_BADINDEX,
                                [](const Excel::_WorkbookPtr& workbook) { workbook->Sheets->GetItem(_variant_t(2L)); }},
                    RefusedCall{"WorkbookFromATemplate", E_INVALIDARG,
                                [](const Excel::_WorkbookPtr&) {
                                  Excel::_ApplicationPtr application;
                                  application.CreateInstance(kProgId, nullptr, CLSCTX_SERVER);
                                  application->Workbooks->Add(_variant_t(L"C:\\Modelli\\Zone.xltx"));
                                }}),
    [](const testing::TestParamInfo<RefusedCall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duvrak::test
