// Drawing files that cannot be read or written as they stand: something other than a regular file
// in the drawing's place (opening a FIFO would wait for a writer), a read-only drawing, a save
// that runs out of memory or of disk. Each is refused with the system's own text and the file left alone.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "DxfTestDrawing.h"
#include "dbents.h"
#include "dbmain.h"
#include "duvrak/DrawingFiles.h"

namespace {

namespace fs = std::filesystem;

using duvrak::readDrawingFile;
using duvrak::saveDrawingFile;
using duvrak::test::appendToModelSpace;
using duvrak::test::readFile;
using duvrak::test::TempFolder;
using ::testing::HasSubstr;

class DrawingFileRefusal : public ::testing::Test {
 protected:
  DrawingFileRefusal() { appendToModelSpace(drawing, new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0))); }

  AcDbDatabase drawing;
  TempFolder folder;
};

TEST_F(DrawingFileRefusal, AFifoIsNoDrawingToRead) {
  ASSERT_EQ(::mkfifo(folder.path("tavola.dxf").c_str(), 0644), 0);
  for (const int shareMode : {_SH_DENYWR, _SH_DENYNO, _SH_DENYRW}) {
    AcDbDatabase side(false, true);
    std::wstring reason;
    EXPECT_EQ(readDrawingFile(side, folder.widePath("tavola.dxf").c_str(), shareMode, &reason), Acad::eFileNotFound);
    EXPECT_THAT(reason, HasSubstr(L"no such drawing"));
  }
  EXPECT_TRUE(fs::is_fifo(folder.path("tavola.dxf")));
}

TEST_F(DrawingFileRefusal, WhatIsNoRegularFileIsNotSavedOver) {
  ASSERT_EQ(::mkfifo(folder.path("tubo.dxf").c_str(), 0644), 0);
  fs::create_directory(folder.path("cartella.dxf"));
  for (const char* name : {"tubo.dxf", "cartella.dxf"}) {
    const fs::file_type before = fs::status(folder.path(name)).type();
    std::wstring reason;
    EXPECT_EQ(saveDrawingFile(drawing, folder.widePath(name).c_str(), &reason), Acad::eFileAccessErr) << name;
    EXPECT_THAT(reason, HasSubstr(L"Accesso negato.")) << name;
    EXPECT_EQ(fs::status(folder.path(name)).type(), before) << name;
  }
}

// The read-only attribute binds whoever runs the program (root too), as on Windows.
TEST_F(DrawingFileRefusal, AReadOnlyDrawingIsNotReplaced) {
  ASSERT_EQ(saveDrawingFile(drawing, folder.widePath("tavola.dxf").c_str()), Acad::eOk);
  const std::string before = readFile(folder.path("tavola.dxf"));
  fs::permissions(folder.path("tavola.dxf"), fs::perms(0444));
  AcDbDatabase empty;
  std::wstring reason;
  EXPECT_EQ(saveDrawingFile(empty, folder.widePath("tavola.dxf").c_str(), &reason), Acad::eFileAccessErr);
  EXPECT_THAT(reason, HasSubstr(L"Accesso negato."));
  EXPECT_EQ(readFile(folder.path("tavola.dxf")), before);
  EXPECT_EQ(fs::status(folder.path("tavola.dxf")).permissions(), fs::perms(0444));
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceCanBeLimited = false;  // the sanitizers reserve huge address ranges
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kAddressSpaceCanBeLimited = false;
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

// The address space the process holds now, in bytes.
rlim_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `save` in a child, whose limits and fate do not touch the test program; true when it
// returned true and the child ended normally.
bool trueInChild(const std::function<bool()>& save) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) ::_exit(save() ? 0 : 1);
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A drawing large enough to be written in many chunks.
void addLines(AcDbDatabase& drawing) {
  for (int i = 0; i < 100000; ++i) {
    appendToModelSpace(drawing, new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
  }
}

TEST_F(DrawingFileRefusal, ASaveThatRunsOutOfMemorySaysSo) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
  ASSERT_EQ(saveDrawingFile(drawing, folder.widePath("tavola.dxf").c_str()), Acad::eOk);
  const std::string before = readFile(folder.path("tavola.dxf"));
  addLines(drawing);
  EXPECT_TRUE(trueInChild([&] {
    // The save holds no more than a chunk of the file's text (about 1 MiB) at a time. Blocks that
    // large come straight from the system, not from heap the process already has, so that with
    // less room than a chunk beyond what is in use the save runs out of memory.
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    const rlim_t limit = addressSpaceInUse() + (512u << 10);
    const rlimit space{limit, limit};
    ::setrlimit(RLIMIT_AS, &space);
    std::wstring reason;
    const Acad::ErrorStatus status = saveDrawingFile(drawing, folder.widePath("tavola.dxf").c_str(), &reason);
    return status == Acad::eOutOfMemory && reason.find(L"Memoria insufficiente") != std::wstring::npos;
  }));
  EXPECT_EQ(readFile(folder.path("tavola.dxf")), before);
  EXPECT_EQ(namesIn(folder.path(".")), std::set<std::string>{"tavola.dxf"});
}

// The text goes to the disk as it is made; a disk that fills up part way (here a file-size limit,
// which the platform takes for a full disk) ends the save with the system's text, the drawing
// as it was and nothing of the new one left.
TEST_F(DrawingFileRefusal, ADiskThatFillsUpDuringTheSaveLeavesTheDrawingAsItWas) {
  ASSERT_EQ(saveDrawingFile(drawing, folder.widePath("tavola.dxf").c_str()), Acad::eOk);
  const std::string before = readFile(folder.path("tavola.dxf"));
  addLines(drawing);
  EXPECT_TRUE(trueInChild([&] {
    const rlimit size{4u << 20, 4u << 20};
    ::setrlimit(RLIMIT_FSIZE, &size);
    std::wstring reason;
    const Acad::ErrorStatus status = saveDrawingFile(drawing, folder.widePath("tavola.dxf").c_str(), &reason);
    return status == Acad::eFileAccessErr && reason.find(L"Spazio insufficiente sul disco.") != std::wstring::npos;
  }));
  EXPECT_EQ(readFile(folder.path("tavola.dxf")), before);
  EXPECT_EQ(namesIn(folder.path(".")), std::set<std::string>{"tavola.dxf"});
}

}  // namespace
