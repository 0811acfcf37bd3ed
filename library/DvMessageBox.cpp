/*
 * Shows the module's message boxes. DvMessageBox gathers its variable arguments and hands them to
 * DvMessageBoxV, which expands the numbered inserts with FormatMessage and takes the caption from
 * the current resource instance. DvAlert formats printf-style instead and picks the icon from the
 * kind.
 */
#include "DvMessageBox.h"

#include <afxwin.h>
#include <tchar.h>

#include "DvModuleResources.h"
#include "resource.h"

namespace {

constexpr DWORD kTextSize = 999;

}  // namespace

int DvMessageBoxV(UINT type, LPCTSTR format, va_list* inserts) {
  // The text is cut to its buffer of 999 characters: a longer one is shown cut, never as an empty box.
  TCHAR text[kTextSize + 1] = _T("");
  LPTSTR whole = nullptr;
  // FormatMessage allocates the expanded text itself; it is copied, cut at 999 characters, and
  // freed. A failed expansion leaves an empty text.
  if (FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, format, 0, 0,
                    reinterpret_cast<LPTSTR>(&whole), 0, inserts) != 0) {
    _tcsncpy_s(text, whole, _TRUNCATE);
    LocalFree(whole);
  }
  TCHAR caption[256];
  // The caption comes from the language library when one is loaded, else from the module;
  // "Message" when the string is missing.
  if (LoadString(DvResourceInstance(), IDS_MODULE_NAME, caption, _countof(caption)) == 0) {
    _tcscpy_s(caption, _T("Message"));
  }
  return MessageBox(GetActiveWindow(), text, caption, type);
}

int DvMessageBox(UINT type, LPCTSTR format, ...) {
  va_list inserts;
  va_start(inserts, format);
  const int result = DvMessageBoxV(type, format, &inserts);
  va_end(inserts);
  return result;
}

void DvAlert(int kind, LPCTSTR format, ...) {
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  UINT icon = 0;
  switch (kind) {
    case DvAlertInfo: icon = MB_ICONINFORMATION; break;
    case DvAlertError: icon = MB_ICONERROR; break;
    case DvAlertWarning: icon = MB_ICONWARNING; break;
    default: break;
  }
  AfxMessageBox(text, MB_OK | icon);
}
