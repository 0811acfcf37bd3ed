// The module's two message boxes: formatted with numbered inserts and captioned with the module's
// name, or printf-style with an icon by kind.
#pragma once

#include <windows.h>

#include <cstdarg>

// FormatMessage inserts "%1", "%2", ... (text unless the format says otherwise); the caption is
// string 57344 of the module's resources. Returns the button pressed (IDOK, IDYES, ...).
int DvMessageBox(UINT type, LPCTSTR format, ...);
int DvMessageBoxV(UINT type, LPCTSTR format, va_list* inserts);

enum DvAlertKind { DvAlertInfo = 0, DvAlertError = 1, DvAlertWarning = 2 };

// printf-style text in the host's standard message box; the icon by kind (none for another kind).
void DvAlert(int kind, LPCTSTR format, ...);
