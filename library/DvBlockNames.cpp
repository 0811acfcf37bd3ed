/*
 * Builds a block name from a file name one character at a time: copying stops at a final ".dwg",
 * and any character outside the kept set becomes '_'.
 */
#include "DvBlockNames.h"

#include <windows.h>

#include "acutstr.h"

namespace {

constexpr wchar_t kDrawingExtension[] = L"dwg";

bool isBlockNameCharacter(wchar_t character) {
  return acutIsAlNum(character) != 0 || character == L'$' || character == L'-' || character == L'_';
}

}  // namespace

bool DvMakeBlockName(CString& blockName, LPCTSTR fileName) {
  blockName.Empty();
  bool replaced = false;
  for (LPCTSTR character = fileName; character != nullptr && *character != L'\0'; ++character) {
    // The test compares the whole rest of the string, so only a final extension stops the copy.
    // For example, "a.dwg.bak" gives "a_dwg_bak".
    if (*character == L'.' && _wcsicmp(character + 1, kDrawingExtension) == 0) {
      break;
    }
    if (isBlockNameCharacter(*character)) {
      blockName += *character;
    } else {
      blockName += L'_';
      replaced = true;
    }
  }
  return replaced;
}
