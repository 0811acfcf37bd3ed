// CFileDialog on the input stream: the file chosen with @file or taken from the initial name,
// the default extension, and the choices an open or save dialog refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "afxdlgs.h"

namespace {

using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// Before each test, puts pianta.dxf and the empty folder Vecchi in the prefix's drive_c/Dati,
// which the expected paths show as C:\Dati.
class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogTest() {
    prefix_.writeFile("drive_c/Dati/pianta.dxf", "x");
    prefix_.makeFolder("drive_c/Dati/Vecchi");
  }
  duvrak::test::TempPrefix prefix_;
};

TEST_F(FileDialogTest, OpenTakesAnExistingFileWithTheDefaultExtension) {
  // Names without a folder resolve against the initial name's folder C:\Dati and get the default
  // extension dxf. "manca" fails OFN_FILEMUSTEXIST, "Vecchi" is refused as a folder, and "PIANTA"
  // matches pianta.dxf.
  ScriptedInput input{L"@file manca", L"@file Vecchi", L"@file PIANTA"};
  CFileDialog dialog(TRUE, L"dxf", L"C:\\Dati\\altro.dxf", OFN_FILEMUSTEXIST, L"Disegni (*.dxf)|*.dxf||");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), CString(L"C:\\Dati\\pianta.dxf"));
  EXPECT_EQ(dialog.GetFileName(), CString(L"pianta.dxf"));
  EXPECT_EQ(dialog.GetFileTitle(), CString(L"pianta"));
  EXPECT_EQ(dialog.GetFileExt(), CString(L"dxf"));
  EXPECT_EQ(dialog.GetFolderPath(), CString(L"C:\\Dati"));
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"Tipi di file: Disegni (*.dxf)"));
  EXPECT_THAT(shown, HasSubstr(L"** File non trovato: C:\\Dati\\manca.dxf"));
  EXPECT_THAT(shown, HasSubstr(L"** C:\\Dati\\Vecchi è una cartella"));
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndOkTakesTheInitialName) {
  // pianta.dxf exists, so saving over it asks first. "no" refuses it and @ok then takes the
  // initial name nuova.dxf.
  ScriptedInput input{L"@file pianta", L"@answer no", L"@ok"};
  CFileDialog dialog(FALSE, L"dxf", L"C:\\Dati\\nuova.dxf");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), CString(L"C:\\Dati\\nuova.dxf"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"C:\\Dati\\pianta.dxf esiste già."));
}

TEST_F(FileDialogTest, CancelAndTheEndOfInputChooseNothing) {
  {
    ScriptedInput input{L"@cancel"};
    CFileDialog dialog(TRUE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // After Cancel the path name is empty.
    EXPECT_EQ(dialog.GetPathName(), CString());
  }
  // With no scripted lines, end of input answers Cancel even though an initial name was given.
  ScriptedInput input{};
  CFileDialog dialog(TRUE, nullptr, L"C:\\Dati\\pianta.dxf");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Risposta: Annulla (fine dell'input)"));
}

}  // namespace
