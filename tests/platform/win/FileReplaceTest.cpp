// Replacing a file's content (duvrak/AtomicFile.h) and reading files named from outside: what
// stands in a file's place is respected, leftovers of interrupted writes are cleaned, a file-size
// limit is a full disk, and the failures read as the system's own texts.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>
#include <winprofile.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "FileContent.h"
#include "TempPrefix.h"
#include "duvrak/AtomicFile.h"
#include "duvrak/InputStream.h"
#include "duvrak/SystemErrorText.h"

namespace duvrak::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class FileReplace : public ::testing::Test {
 protected:
  fs::path folder() const { return prefix_.driveC() / "Dati"; }
  fs::path file(const char* name) const { return folder() / name; }

  TempPrefix prefix_;
};

TEST_F(FileReplace, ARegularFileIsReplacedAndKeepsItsMode) {
  const fs::path target = prefix_.writeFile("drive_c/Dati/a.ini", "old");
  fs::permissions(target, fs::perms(0640));
  ASSERT_FALSE(replaceFileContent(target, "new"));
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  EXPECT_EQ(namesIn(folder()), std::set<std::string>{"a.ini"});
}

TEST_F(FileReplace, ContentInPiecesIsWrittenInTheirOrder) {
  const fs::path target = prefix_.writeFile("drive_c/Dati/b.dxf", "old");
  const std::string large(3 << 20, 'x');
  const std::string_view pieces[] = {"head|", large, "", "|tail"};
  ASSERT_FALSE(replaceFileContent(target, pieces));
  EXPECT_TRUE(readFile(target) == "head|" + large + "|tail");
  EXPECT_EQ(namesIn(folder()), std::set<std::string>{"b.dxf"});
}

// What stands in the target's place; each is refused and left as it is.
enum class Occupant { ReadOnlyFile, Fifo, Folder };

struct RefusedReplaceCase {
  const char* name;
  Occupant occupant;
  std::errc error;
};

void PrintTo(const RefusedReplaceCase& c, std::ostream* out) { *out << c.name; }

class RefusedReplace : public FileReplace, public ::testing::WithParamInterface<RefusedReplaceCase> {};

TEST_P(RefusedReplace, LeavesTheOccupantAsItIs) {
  const RefusedReplaceCase& c = GetParam();
  const fs::path target = file("a.ini");
  fs::create_directories(folder());
  switch (c.occupant) {
    case Occupant::ReadOnlyFile:
      prefix_.writeFile("drive_c/Dati/a.ini", "old");
      fs::permissions(target, fs::perms(0444));
      break;
    case Occupant::Fifo: ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0); break;
    case Occupant::Folder: fs::create_directory(target); break;
  }
  const fs::file_status before = fs::status(target);
  EXPECT_EQ(replaceFileContent(target, "new"), std::make_error_code(c.error));
  EXPECT_EQ(fs::status(target).type(), before.type());
  EXPECT_EQ(fs::status(target).permissions(), before.permissions());
  if (c.occupant == Occupant::ReadOnlyFile) {
    EXPECT_EQ(readFile(target), "old");
  }
  EXPECT_EQ(namesIn(folder()), std::set<std::string>{"a.ini"});
}

INSTANTIATE_TEST_SUITE_P(Occupants, RefusedReplace,
                         ::testing::Values(RefusedReplaceCase{"readOnlyFile", Occupant::ReadOnlyFile,
                                                              std::errc::permission_denied},
                                           RefusedReplaceCase{"fifo", Occupant::Fifo, std::errc::permission_denied},
                                           RefusedReplaceCase{"folder", Occupant::Folder, std::errc::is_a_directory}),
                         [](const auto& info) { return std::string(info.param.name); });

// An interrupted write leaves "<name>.XXXXXX"; the next write to the same file removes such
// leftovers, and nothing else: not another file's, not other names, not one a write still holds.
TEST_F(FileReplace, TheNextWriteRemovesLeftoversOfItsOwnInterruptedWrites) {
  const fs::path target = prefix_.writeFile("drive_c/Dati/a.ini", "old");
  for (const char* name : {"a.ini.Ab3xQ9", "a.ini.000000", "a.ini.Ab3xQ", "a.ini.Ab3xQ9z", "a.ini.Ab-xQ9",
                           "b.ini.Ab3xQ9", "xa.ini.Ab3xQ9", "a.ini.Held01"}) {
    prefix_.writeFile(fs::path("drive_c/Dati") / name, "leftover");
  }
  fs::create_directory(file("a.ini.Dir001"));
  const int held = ::open(file("a.ini.Held01").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a write in progress elsewhere

  ASSERT_FALSE(replaceFileContent(target, "new"));
  ::close(held);
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(namesIn(folder()),
            (std::set<std::string>{"a.ini", "a.ini.Ab3xQ", "a.ini.Ab3xQ9z", "a.ini.Ab-xQ9", "b.ini.Ab3xQ9",
                                   "xa.ini.Ab3xQ9", "a.ini.Held01", "a.ini.Dir001"}));
}

// A write past the process's file-size limit fails as on a full disk; the process goes on. Run in
// a child, whose limit and fate do not touch the test program.
TEST_F(FileReplace, AFileSizeLimitIsAFullDisk) {
  const fs::path target = prefix_.writeFile("drive_c/Dati/a.dxf", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::error_code error = replaceFileContent(target, std::string(100000, 'x'));
    ::_exit(error == std::errc::file_too_large && systemErrorText(error) == L"Spazio insufficiente sul disco." ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(namesIn(folder()), std::set<std::string>{"a.dxf"});
}

struct ErrnoTextCase {
  int error;
  const wchar_t* text;
};

TEST(SystemErrorText, NativeFailuresReadAsTheSystemsOwnTexts) {
  for (const ErrnoTextCase& c :
       {ErrnoTextCase{ENOSPC, L"Spazio insufficiente sul disco."},
        ErrnoTextCase{EFBIG, L"Spazio insufficiente sul disco."}, ErrnoTextCase{EACCES, L"Accesso negato."},
        ErrnoTextCase{EROFS, L"Il supporto è protetto da scrittura."},
        ErrnoTextCase{ENOENT, L"Impossibile trovare il file specificato."},
        ErrnoTextCase{ENOMEM, L"Memoria insufficiente per eseguire il comando."}}) {
    EXPECT_EQ(systemErrorText(std::error_code(c.error, std::generic_category())), c.text) << c.error;
  }
  EXPECT_EQ(systemErrorText(DWORD{99999}), L"Errore 99999.");
}

// Readers of files named from outside: a FIFO in the file's place is refused at once (opening it
// for reading would wait for a writer) and stays a FIFO.
class SpecialFileReaders : public FileReplace {
 protected:
  SpecialFileReaders() {
    fs::create_directories(folder());
    EXPECT_EQ(::mkfifo(fifo_.c_str(), 0644), 0);
  }
  ~SpecialFileReaders() override { EXPECT_TRUE(fs::is_fifo(fifo_)); }

  const fs::path fifo_ = file("pipe.ini");
};

TEST_F(SpecialFileReaders, TheSettingsFunctionsReadTheDefaultAndRefuseToWrite) {
  wchar_t buffer[64] = {};
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetPrivateProfileStringW(L"Main", L"Key", L"predefinito", buffer, 64, L"C:\\Dati\\pipe.ini"), 11u);
  EXPECT_STREQ(buffer, L"predefinito");
  EXPECT_EQ(GetPrivateProfileIntW(L"Main", L"Key", 7, L"C:\\Dati\\pipe.ini"), 7u);
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(WritePrivateProfileStringW(L"Main", L"Key", L"x", L"C:\\Dati\\pipe.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(SpecialFileReaders, AScriptIsRefused) {
  EXPECT_EQ(inputStream().setScriptFile(fifo_), std::errc::permission_denied);
}

}  // namespace
}  // namespace duvrak::test
