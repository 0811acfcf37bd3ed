// Texts in drawing files: the characters of the code page a saved drawing declares are written as
// its bytes, so that any reader shows them; an escape of no character ("\U+0000") keeps what
// follows it; and what a file holds comes back as it was read.
#include <gtest/gtest.h>

#include <stdio.h>

#include <array>
#include <cstdlib>
#include <string>

#include "dbents.h"
#include "dbmtext.h"
#include "dbsymtb.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfUnknownObjects.h"
#include "DxfTestDrawing.h"

namespace {

using duvrak::test::appendToModelSpace;
using duvrak::test::readFile;
using duvrak::test::idOfHandle;
using duvrak::test::TempFolder;
using duvrak::test::writeText;

// "àèìòù €" in the model, in Windows-1252 and as escapes.
const std::wstring kAccents = L"\u00E0\u00E8\u00EC\u00F2\u00F9 \u20AC";
const std::string kAccentsUtf8 = "\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2\xC3\xB9 \xE2\x82\xAC";
const std::string kAccents1252 = "\xE0\xE8\xEC\xF2\xF9 \x80";

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class DxfTextFile : public ::testing::Test {
 protected:
  void read(const std::string& name, AcDbDatabase& database) {
    std::wstring message;
    ASSERT_EQ(duvrak::readDxfFile(&database, folder.widePath(name).c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
  }

  std::string save(const AcDbDatabase& database, const std::string& name) {
    std::wstring message;
    EXPECT_EQ(duvrak::writeDxfFile(&database, folder.widePath(name).c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
    return readFile(folder.path(name));
  }

  // The text of the entity of `handle`, as `value` of its class gives it.
  template <class Text>
  static std::wstring valueOf(AcDbDatabase& database, AcDbHandle handle, const ACHAR* (Text::*value)() const) {
    Text* text = nullptr;
    if (acdbOpenObject(text, idOfHandle(database, handle), AcDb::kForRead) != Acad::eOk) return L"<none>";
    std::wstring shown = (text->*value)();
    text->close();
    return shown;
  }
  static std::wstring textOf(AcDbDatabase& database, AcDbHandle handle) {
    return valueOf(database, handle, &AcDbText::textStringConst);
  }
  static std::wstring contentsOf(AcDbDatabase& database, AcDbHandle handle) {
    return valueOf(database, handle, &AcDbMText::contentsConst);
  }

  // A drawing with the accented text in a TEXT and an MTEXT, both on a layer with accents.
  std::string saveAccentedDrawing(const std::string& name) {
    AcDbDatabase database(true, true);
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(database.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName((L"Zona " + kAccents.substr(0, 5)).c_str());
    AcDbObjectId layerId;
    EXPECT_EQ(layers->add(layerId, layer), Acad::eOk);
    layer->close();
    layers->close();
    auto* text = new AcDbText(AcGePoint3d(0, 0, 0), kAccents.c_str(), AcDbObjectId::kNull, 2.0);
    text->setLayer(layerId);
    appendToModelSpace(database, text);
    auto* paragraph = new AcDbMText();
    paragraph->setContents(kAccents.c_str());
    paragraph->setLayer(layerId);
    appendToModelSpace(database, paragraph);
    return save(database, name);
  }

  TempFolder folder;
};

// An entity of each kind with "\U+0000" between two words: a text, a paragraph text and an entity
// the drawing does not model, whose groups come back byte for byte.
const std::string kNulEscapes =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nTEXT\n5\n30\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n2.5\n1\nprima\\U+0000dopo\n"
    "0\nMTEXT\n5\n31\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n2.5\n1\nprima\\U+0000dopo\n"
    "0\nSPLINE\n5\n32\n8\n0\n1\nprima\\U+0000dopo \\U+00E0\n"
    "0\nENDSEC\n0\nEOF\n";

TEST_F(DxfTextFile, AnEscapeOfNoCharacterKeepsWhatFollowsIt) {
  writeText(folder.path("nul.dxf"), kNulEscapes);
  AcDbDatabase database(false, true);
  read("nul.dxf", database);
  EXPECT_EQ(textOf(database, AcDbHandle(0x30)), L"prima\\U+0000dopo");
  EXPECT_EQ(contentsOf(database, AcDbHandle(0x31)), L"prima\\U+0000dopo");

  const std::string written = save(database, "saved.dxf");
  EXPECT_EQ(occurrences(written, "prima\\U+0000dopo\r\n"), 2u) << written;
  EXPECT_EQ(occurrences(written, "prima\\U+0000dopo \\U+00E0\r\n"), 1u) << "the unknown entity's group as read";
  AcDbDatabase again(false, true);
  read("saved.dxf", again);
  EXPECT_EQ(textOf(again, AcDbHandle(0x30)), L"prima\\U+0000dopo");
  EXPECT_EQ(contentsOf(again, AcDbHandle(0x31)), L"prima\\U+0000dopo");
}

TEST_F(DxfTextFile, CharactersOfTheDeclaredCodePageAreWrittenAsItsBytes) {
  const std::string written = saveAccentedDrawing("accents.dxf");
  EXPECT_NE(written.find("$DWGCODEPAGE\r\n  3\r\nANSI_1252\r\n"), std::string::npos);
  EXPECT_EQ(occurrences(written, kAccents1252), 2u);
  EXPECT_EQ(occurrences(written, "Zona " + kAccents1252.substr(0, 5) + "\r\n"), 3u) << "the layer and its uses";
  EXPECT_EQ(written.find("\\U+"), std::string::npos);

  AcDbDatabase database(false, true);
  read("accents.dxf", database);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, database.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const std::vector<AcDbObjectId> entities = space->entityIds();
  space->close();
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(textOf(database, entities[0].handle()), kAccents);
  EXPECT_EQ(contentsOf(database, entities[1].handle()), kAccents);
}

// A file in UTF-8 or with escapes keeps its texts through a read and a save.
TEST_F(DxfTextFile, TextsReadFromAFileComeBackAfterASave) {
  writeText(folder.path("utf8.dxf"),
            "0\nSECTION\n2\nENTITIES\n"
            "0\nTEXT\n5\n30\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n2.5\n1\n" +
                kAccentsUtf8 +
                " \xD0\x96\n"
                "0\nTEXT\n5\n31\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n2.5\n1\n\\U+00E0\\U+20AC\n"
                "0\nENDSEC\n0\nEOF\n");
  AcDbDatabase database(false, true);
  read("utf8.dxf", database);
  const std::string written = save(database, "saved.dxf");
  EXPECT_NE(written.find(kAccents1252 + " \\U+0416\r\n"), std::string::npos) << "a character beyond the code page";
  AcDbDatabase again(false, true);
  read("saved.dxf", again);
  EXPECT_EQ(textOf(again, AcDbHandle(0x30)), kAccents + L" \u0416");
  EXPECT_EQ(textOf(again, AcDbHandle(0x31)), L"\u00E0\u20AC");
}

// GDAL's reader (ogrinfo, Debian package gdal-bin) shows the texts as they were written. (It reads
// a drawing of code page ANSI_1252 as Latin-1, so the euro sign, byte 0x80, is not among them.)
TEST_F(DxfTextFile, OgrinfoShowsTheAccentedTexts) {
  if (std::system("command -v ogrinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
  saveAccentedDrawing("accents.dxf");
  const std::string command = "ogrinfo -ro -al -q '" + folder.path("accents.dxf").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string shown;
  std::array<char, 4096> buffer{};
  for (std::size_t got; (got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) shown.append(buffer.data(), got);
  ASSERT_EQ(pclose(pipe), 0) << shown;
  EXPECT_EQ(occurrences(shown, "Text (String) = " + kAccentsUtf8.substr(0, 11)), 2u) << shown;
  EXPECT_NE(shown.find("Layer (String) = Zona " + kAccentsUtf8.substr(0, 10) + "\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("\\U+"), std::string::npos) << shown;
}

}  // namespace
