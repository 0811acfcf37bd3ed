#include "StaleDbx.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "LauncherTestSupport.h"
#include "ScriptedInput.h"

namespace {

using duvrak::test::LauncherPrefix;
using duvrak::test::ScriptedInput;
using duvrak::test::ShownBox;
using duvrak::test::shownBoxes;

class DeleteStaleDbx : public LauncherPrefix {
 protected:
  // The location that a file written through prefix_ as "drive_c/..." ends up at.
  std::filesystem::path staleFile() const {
    return prefix_.driveC() / "Program Files" / "Common Files" / "Autodesk Shared" / "DvDbPolyline.dbx";
  }
};

TEST_F(DeleteStaleDbx, RemovesTheFileAndShowsNothing) {
  prefix_.writeFile("drive_c/Program Files/Common Files/Autodesk Shared/DvDbPolyline.dbx", "old");
  prefix_.writeFile("drive_c/Program Files/Common Files/Autodesk Shared/Other.dbx", "keep");
  ScriptedInput input{};
  subDeleteStaleDbx();
  EXPECT_FALSE(std::filesystem::exists(staleFile()));
  EXPECT_TRUE(std::filesystem::exists(staleFile().parent_path() / "Other.dbx"));
  EXPECT_EQ(input.transcript(), L"");
}

// Runs first with no folder and then with an empty folder; neither run shows a box.
TEST_F(DeleteStaleDbx, MissingFileOrFolderIsNoError) {
  ScriptedInput input{};
  subDeleteStaleDbx();
  prefix_.makeFolder("drive_c/Program Files/Common Files/Autodesk Shared");
  subDeleteStaleDbx();
  EXPECT_EQ(input.transcript(), L"");
}

TEST_F(DeleteStaleDbx, FileThatCannotBeDeletedIsReportedAndKept) {
  const auto path = prefix_.writeFile("drive_c/Program Files/Common Files/Autodesk Shared/DvDbPolyline.dbx", "old");
  // Dropping write permission makes the delete fail, so the file stays.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  ScriptedInput input{};
  subDeleteStaleDbx();
  EXPECT_TRUE(std::filesystem::exists(path));
  const std::vector<ShownBox> boxes = shownBoxes(input.transcript());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, L"errore");
  // Only the start and the end are fixed; the system text after "Errore 5: " is not compared.
  EXPECT_THAT(boxes[0].text,
              ::testing::StartsWith(L"Impossibile cancellare il file:\n"
                                    L"C:\\Program Files\\Common Files\\Autodesk Shared\\DvDbPolyline.dbx\n\n"
                                    L"Errore 5: "));
  EXPECT_THAT(boxes[0].text,
              ::testing::EndsWith(L"\n\nSi raccomanda di cancellare il file manualmente prima di procedere."));
}

}  // namespace
