#include "DvTextStyles.h"

#include <memory>
#include <new>

#include "DvSymbolTables.h"
#include "acedads.h"
#include "acutads.h"

namespace {

// The longest font name taken before the extension is added.
constexpr int kMaxFontName = 255;

bool isEmpty(LPCTSTR text) { return text == nullptr || *text == L'\0'; }

// Gives the style its font: the TrueType typeface named like the style when no font file is
// given, else (or when that fails) the font file, which must be found as "<name>.shx".
Acad::ErrorStatus setFont(AcDbTextStyleTableRecord& style, LPCTSTR name, LPCTSTR fontFile) {
  if (isEmpty(fontFile) && style.setFont(name, false, false, 0, 0) == Acad::eOk) return Acad::eOk;
  const CString fontName = isEmpty(fontFile) ? CString(name) : CString(fontFile);
  CString searched = fontName.Left(kMaxFontName);
  searched += L".shx";
  ACHAR found[MAX_PATH];
  if (acedFindFile(searched, found, MAX_PATH) != RTNORM) return Acad::eFileNotFound;
  return style.setFileName(fontName);
}

// Name, font, width factor and obliquing angle of the new style; the first failure.
Acad::ErrorStatus describeStyle(AcDbTextStyleTableRecord& style, LPCTSTR name, LPCTSTR fontFile, double widthFactor,
                                double obliquingAngle) {
  Acad::ErrorStatus status = style.setName(name);
  if (status == Acad::eOk) status = setFont(style, name, fontFile);
  if (status == Acad::eOk) status = style.setXScale(widthFactor);
  if (status == Acad::eOk) status = style.setObliquingAngle(obliquingAngle);
  return status;
}

}  // namespace

Acad::ErrorStatus DvNewTextStyle(LPCTSTR name, LPCTSTR fontFile, double widthFactor, double obliquingAngle) {
  if (isEmpty(name)) {
    acutPrintf(L"*** DvNewTextStyle(): invalid name\n");
    return Acad::eInvalidInput;
  }
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbTextStyleTable* table = nullptr;
  Acad::ErrorStatus status = database->getTextStyleTable(table, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  if (!table->has(name)) {
    AcDbObjectId id;
    status = DvAddTextStyle(name, fontFile, widthFactor, obliquingAngle, table, id);
  }
  table->close();
  return status;
}

Acad::ErrorStatus DvAddTextStyle(LPCTSTR name, LPCTSTR fontFile, double widthFactor, double obliquingAngle,
                                 AcDbTextStyleTable* table, AcDbObjectId& id) {
  Acad::ErrorStatus status = table->upgradeOpen();
  if (status != Acad::eOk) return status;

  std::unique_ptr<AcDbTextStyleTableRecord> style(new (std::nothrow) AcDbTextStyleTableRecord());
  if (!style) {
    status = Acad::eOutOfMemory;
  } else if ((status = describeStyle(*style, name, fontFile, widthFactor, obliquingAngle)) == Acad::eOk &&
             (status = table->add(id, style.get())) == Acad::eOk) {
    style.release()->close();  // the database's now
  }
  table->downgradeOpen();
  return status;
}
