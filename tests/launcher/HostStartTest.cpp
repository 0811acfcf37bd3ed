// Starting the hosts: the recording program, installed under each host's executable name, tells
// the command line and the current folder it got.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CasePrinter.h"
#include "HostStart.h"
#include "LauncherRegistryFixture.h"
#include "ProcessRecord.h"
#include "ScriptedInput.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr wchar_t kFamily[] = L"C:\\Progs\\Suite\\Duvrak";
constexpr wchar_t kModuleFolder[] = L"C:\\Progs\\Suite\\Selvix";

enum class Host { AutoCad, AutoCadLt, Bricscad, Zwcad };

void start(Host host, const AcadInfo& info, LPCWSTR appName, LPCWSTR appPath, LPCWSTR extraArgs, BOOL defaultMode) {
  switch (host) {
    case Host::AutoCad: subStartAcad(info, appName, appPath, extraArgs, defaultMode, FALSE); return;
    case Host::AutoCadLt: subStartAcad(info, appName, appPath, extraArgs, defaultMode, TRUE); return;
    case Host::Bricscad: subStartBricscad(info, appName, appPath, extraArgs, defaultMode); return;
    case Host::Zwcad: subStartZwcad(info, appName, appPath, extraArgs, defaultMode); return;
  }
}

class HostStart : public LauncherRegistryFixture {
 protected:
  HostStart() {
    for (const char* executable : {"ACAD.exe", "ACADLT.exe", "Bricscad.exe", "ZWCAD.exe"}) {
      makeFolder(L"C:\\Host Folder");
      fs::copy_file(DUVRAK_RECORD_PROCESS, nativeOnDriveC(L"C:\\Host Folder") / executable);
    }
    makeFolder(kFamily);
    makeFile(L"C:\\Progs\\Suite\\Selvix\\Selvix.scr");
    makeFolder(L"C:\\Progs\\Suite\\Nimbro");
    ::setenv("RECORD_PROCESS_LOG", log().c_str(), 1);
    info_.location = L"C:\\Host Folder";
    info_.profile = L"<<Unnamed Profile>>";
  }
  ~HostStart() override { ::unsetenv("RECORD_PROCESS_LOG"); }

  fs::path log() const { return prefix_.dir() / "record.log"; }

  // The host runs on by itself: wait (a while at most) for its record.
  std::vector<ProcessRecord> awaitRecords() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<ProcessRecord> records = readProcessRecords(log());
    while (records.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      records = readProcessRecords(log());
    }
    return records;
  }

  AcadInfo info_;
};

struct StartCase {
  const char* name;
  Host host;
  const wchar_t* profile;
  const wchar_t* appName;
  const wchar_t* appPath;
  BOOL defaultMode;
  const wchar_t* extraArgs;
  std::vector<std::string> arguments;  // after the program word
};

class HostCommandLines : public HostStart, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HostCommandLines, StartTheHostInTheFamilysFolder) {
  const StartCase& c = GetParam();
  info_.profile = c.profile;
  ScriptedInput input{};
  start(c.host, info_, c.appName, c.appPath, c.extraArgs, c.defaultMode);
  const std::vector<ProcessRecord> records = awaitRecords();
  ASSERT_EQ(records.size(), 1u);
  const char* executable = c.host == Host::AutoCad     ? "ACAD.exe"
                           : c.host == Host::AutoCadLt ? "ACADLT.exe"
                           : c.host == Host::Bricscad  ? "Bricscad.exe"
                                                       : "ZWCAD.exe";
  std::vector<std::string> expected{std::string("C:\\Host Folder\\") + executable};
  expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
  EXPECT_THAT(records[0].arguments, ElementsAreArray(expected));
  EXPECT_EQ(fs::path(records[0].currentFolder), fs::canonical(nativeOnDriveC(c.appPath)));
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"---")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Launcher, HostCommandLines,
    ::testing::Values(
        StartCase{"AutoCad", Host::AutoCad, L"<<Unnamed Profile>>", L"Duvrak", kFamily, TRUE, L"a.dxf /x",
                  {"/p", "<<Unnamed Profile>>", "/b", "DVRK.scr", "a.dxf", "/x"}},
        StartCase{"AutoCadWithoutProfile", Host::AutoCad, L"", L"Duvrak", kFamily, TRUE, L"",
                  {"/p", "", "/b", "DVRK.scr"}},
        StartCase{"AutoCadModuleWithScript", Host::AutoCad, L"P", L"Selvix", kModuleFolder, FALSE, L"",
                  {"/p", "P", "/b", "Selvix.scr"}},
        StartCase{"AutoCadModuleWithoutScript", Host::AutoCad, L"P", L"Nimbro", L"C:\\Progs\\Suite\\Nimbro", FALSE,
                  L"x", {"/p", "P", "x"}},
        StartCase{"AutoCadLtGetsNoProfileNorScript", Host::AutoCadLt, L"P", L"Duvrak", kFamily, TRUE, L"x y",
                  {"x", "y"}},
        StartCase{"AutoCadLtAlone", Host::AutoCadLt, L"P", L"Selvix", kModuleFolder, FALSE, L"", {}},
        StartCase{"Bricscad", Host::Bricscad, L"", L"Duvrak", kFamily, TRUE, L"", {"/b", "DVRK.scr"}},
        StartCase{"BricscadModuleWithScript", Host::Bricscad, L"", L"Selvix", kModuleFolder, FALSE, L"z",
                  {"/b", "Selvix.scr", "z"}},
        StartCase{"Zwcad", Host::Zwcad, L"", L"Duvrak", kFamily, TRUE, L"z", {"/b", "DVRK.scr", "z"}},
        StartCase{"ZwcadModuleWithoutScript", Host::Zwcad, L"", L"Nimbro", L"C:\\Progs\\Suite\\Nimbro", FALSE, L"",
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HostStart, AHostThatCannotStartIsReportedWithItsCommandLine) {
  info_.location = L"C:\\Nowhere";
  ScriptedInput input{L"@ok"};
  subStartZwcad(info_, L"Duvrak", kFamily, L"a b", TRUE);
  EXPECT_THAT(input.transcript(),
              HasSubstr(L"Impossibile eseguire il programma:\n\"C:\\Nowhere\\ZWCAD.exe\" /b \"DVRK.scr\" a b\n\n"
                        L"Errore 3: "));
  EXPECT_TRUE(readProcessRecords(log()).empty());
}

TEST_F(HostStart, AMissingFamilyFolderIsReported) {
  ScriptedInput input{L"@ok"};
  subStartAcad(info_, L"Duvrak", L"C:\\Gone", L"", TRUE, TRUE);
  EXPECT_THAT(input.transcript(),
              HasSubstr(L"Impossibile eseguire il programma:\n\"C:\\Host Folder\\ACADLT.exe\"\n\nErrore 267: "));
}

}  // namespace
}  // namespace duvrak::test
