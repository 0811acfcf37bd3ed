/*
 * Each box formats its arguments with CString::FormatV and shows the text with AfxMessageBox. The
 * three boxes differ only in their button and icon flags.
 */
#include "LauncherBoxes.h"

#include <afxwin.h>

#include <cstdarg>

namespace {

// The va_list is used once; each caller brackets the call with va_start and va_end.
int showFormatted(UINT nType, LPCWSTR pszFormat, va_list args) {
  CString text;
  text.FormatV(pszFormat, args);
  return AfxMessageBox(text, nType);
}

}  // namespace

int subErrorBox(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int result = showFormatted(MB_OK | MB_ICONERROR, pszFormat, args);
  va_end(args);
  return result;
}

int subInfoBox(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int result = showFormatted(MB_OK | MB_ICONINFORMATION, pszFormat, args);
  va_end(args);
  return result;
}

int subYesNoBox(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int result = showFormatted(MB_YESNO, pszFormat, args);
  va_end(args);
  return result;
}
