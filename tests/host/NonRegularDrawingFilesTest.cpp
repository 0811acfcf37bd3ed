// Drawing files the host must not touch as they stand: a FIFO (or any file that is not a regular
// one) named as a drawing is never opened, since opening it would wait for a writer; a read-only
// drawing is not replaced by SAVE. Each is refused with the host's message and left alone.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileContent.h"
#include "HostFixture.h"
#include "ScriptedInput.h"
#include "cadhost/CommandLoop.h"
#include "cadhost/Documents.h"

namespace duvrak::test {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::Not;

class NonRegularDrawingFiles : public HostFixture {
 protected:
  NonRegularDrawingFiles() {
    startHost();
    EXPECT_EQ(::mkfifo(lavori("Tubo.dxf").c_str(), 0644), 0);
  }
  ~NonRegularDrawingFiles() override { EXPECT_TRUE(fs::is_fifo(lavori("Tubo.dxf"))); }

  std::wstring run(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    while (inputStream().peekLine()) {
      const Answer answer = inputStream().readCommand(L"Comando: ");
      if (answer.kind == Answer::Kind::Text) {
        host::runTypedCommand(*host_, answer.text, host::CommandContext::AtCommandPrompt);
      }
    }
    return input.transcript();
  }

  fs::path lavori(const std::string& name) const { return prefix_.driveC() / "Lavori" / name; }
};

TEST_F(NonRegularDrawingFiles, AFifoIsOpenedNeitherByOpenNorFromTheCommandLine) {
  EXPECT_THAT(run({L"OPEN", L"Tubo"}), HasSubstr(L"Impossibile trovare il disegno \"C:\\Lavori\\Tubo.dxf\"."));
  // The drawing named on the command line takes the same road.
  ScriptedInput input{};
  EXPECT_EQ(host_->documents().openDrawing(L"C:\\Lavori\\Tubo.dxf"), nullptr);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Impossibile trovare il disegno \"C:\\Lavori\\Tubo.dxf\"."));
  EXPECT_EQ(acDocManager->documentCount(), 1);
}

TEST_F(NonRegularDrawingFiles, AFifoIsNotSavedOverNorOfferedForReplacement) {
  const std::wstring transcript = run({L"SAVEAS", L"Tubo"});
  EXPECT_THAT(transcript,
              HasSubstr(
                  L"Impossibile salvare il disegno \"C:\\Lavori\\Tubo.dxf\" (C:\\Lavori\\Tubo.dxf: Accesso negato.)."));
  EXPECT_THAT(transcript, Not(HasSubstr(L"Sostituirlo?")));
  EXPECT_STREQ(acDocManager->curDocument()->docTitle(), L"Drawing1.dxf");
}

TEST_F(NonRegularDrawingFiles, AReadOnlyDrawingIsNotReplacedBySave) {
  run({L"SAVEAS", L"Tavola", L"LINE", L"0,0", L"5,5", L""});
  const std::string before = readFile(lavori("Tavola.dxf"));
  fs::permissions(lavori("Tavola.dxf"), fs::perms(0444));
  run({L"LINE", L"1,1", L"2,2", L""});
  EXPECT_THAT(run({L"SAVE"}), HasSubstr(L"Impossibile salvare il disegno \"C:\\Lavori\\Tavola.dxf\" "
                                        L"(C:\\Lavori\\Tavola.dxf: Accesso negato.)."));
  EXPECT_EQ(readFile(lavori("Tavola.dxf")), before);
}

}  // namespace
}  // namespace duvrak::test
