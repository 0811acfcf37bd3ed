// The library's entity picks: one entity asked for on the command line, plain, with keywords, or
// of a given type (and block name); the picked entity is left highlighted.
#include <windows.h>

#include "DvCommandLine.h"
#include "DvMessageBox.h"
#include "acutads.h"
#include "acutstr.h"
#include "dbents.h"
#include "dbmain.h"
#include "dbsymtb.h"
#include "rxclass.h"

namespace {

constexpr wchar_t kNothingPicked[] = L"ATTENZIONE: Non è stato selezionato nulla!";
constexpr wchar_t kWrongType[] = L"ERRORE: Si deve selezionare un %s!";
constexpr wchar_t kWrongBlock[] = L"ERRORE: Si deve selezionare un %s di nome %s!";

CString pickPrompt(LPCTSTR prompt) {
  CString shown;
  shown.Format(L"\n%s: ", prompt != nullptr ? prompt : L"");
  return shown;
}

// The pick loop of DvEntSel and DvEntSelKw: RTERROR (nothing picked) asks again with the warning
// when `retryOnEmpty`; RTNORM, RTCAN and RTKWORD end it, anything else asks again.
int pickWithWarning(LPCTSTR prompt, LPCTSTR keywords, ads_name entity, ads_point point, BOOL retryOnEmpty) {
  const CString shown = pickPrompt(prompt);
  for (;;) {
    if (keywords != nullptr) acedInitGet(0, keywords);
    const int status = acedEntSel(shown, entity, point);
    if (status == RTNORM) {
      acedRedraw(entity, 3);
      return status;
    }
    if (status == RTCAN || status == RTKWORD) return status;
    if (status == RTERROR) {
      if (!retryOnEmpty) return status;
      MessageBeep(MB_ICONERROR);
      acutPrintf(L"\n%s\n", kNothingPicked);
    }
  }
}

// The name of the block a reference shows; empty when it cannot be read.
CString blockNameOf(const AcDbEntity& entity) {
  const AcDbBlockReference* reference = AcDbBlockReference::cast(&entity);
  CString name;
  AcDbBlockTableRecord* block = nullptr;
  if (reference != nullptr && acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
    const ACHAR* text = nullptr;
    if (block->getName(text) == Acad::eOk) name = text;
    block->close();
  }
  return name;
}

// Whether the picked entity is of the type (and block) asked for; says why not in an error box.
bool isOfType(const AcDbEntity& entity, LPCTSTR typeWildcard, LPCTSTR blockWildcard, LPCTSTR errorFormat) {
  const ACHAR* dxfName = entity.isA()->dxfName();
  if (acutWcMatch(dxfName != nullptr ? dxfName : L"", typeWildcard) != RTNORM) {
    DvAlert(DvAlertError, errorFormat != nullptr ? errorFormat : kWrongType, typeWildcard);
    return false;
  }
  if (_wcsicmp(typeWildcard, L"INSERT") == 0 && blockWildcard != nullptr &&
      acutWcMatchEx(blockNameOf(entity), blockWildcard, true) != RTNORM) {
    DvAlert(DvAlertError, errorFormat != nullptr ? errorFormat : kWrongBlock, typeWildcard, blockWildcard);
    return false;
  }
  return true;
}

}  // namespace

int DvEntSel(LPCTSTR prompt, ads_name entity, ads_point point, BOOL retryOnEmpty) {
  return pickWithWarning(prompt, nullptr, entity, point, retryOnEmpty);
}

int DvEntSelKw(LPCTSTR prompt, LPTSTR keyword, LPCTSTR keywords, ads_name entity, ads_point point, BOOL retryOnEmpty) {
  const int status = pickWithWarning(prompt, keywords != nullptr ? keywords : L"", entity, point, retryOnEmpty);
  if (status == RTKWORD && keyword != nullptr) {
    keyword[0] = L'\0';
    acedGetInput(keyword);
  }
  return status;
}

int DvEntSelOfType(LPCTSTR prompt, ads_name entity, ads_point point, LPCTSTR typeWildcard, LPCTSTR blockWildcard,
                   LPCTSTR errorFormat, BOOL retryOnEmpty) {
  const CString shown = pickPrompt(prompt);
  LPCTSTR type = typeWildcard != nullptr ? typeWildcard : L"*";
  for (;;) {
    const int status = acedEntSel(shown, entity, point);
    if (status == RTCAN) return status;
    if (status == RTERROR) {
      if (!retryOnEmpty) return status;
      acutPrintf(L"\n%s\n", kNothingPicked);
      continue;
    }
    if (status != RTNORM) continue;
    AcDbObjectId id;
    AcDbEntity* picked = nullptr;
    Acad::ErrorStatus es = acdbGetObjectId(id, entity);
    if (es == Acad::eOk) es = acdbOpenObject(picked, id, AcDb::kForRead);
    if (es != Acad::eOk) {
      acutPrintf(L"*** Error acdbOpenObject () fails! es=%d (%s)\n", static_cast<int>(es), acadErrorStatusText(es));
      return RTERROR;
    }
    const bool wanted = isOfType(*picked, type, blockWildcard, errorFormat);
    if (wanted) acedRedraw(entity, 3);
    picked->close();
    if (wanted) return RTNORM;
  }
}
