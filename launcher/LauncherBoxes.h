// The launcher's message boxes: printf-style text (Windows rules), caption = application name.
#pragma once

#include <windows.h>

// OK button, error icon. Also the report function given to the version reader.
int subErrorBox(LPCWSTR pszFormat, ...);
// OK button, information icon.
int subInfoBox(LPCWSTR pszFormat, ...);
// Yes and No buttons with the framework's question icon; returns IDYES or IDNO.
int subYesNoBox(LPCWSTR pszFormat, ...);
