// The launcher's command line: switches and the words passed on to the CAD host.
#pragma once

#include <afx.h>
#include <windows.h>

struct DrevantOptions {
  CString appName = L"Duvrak";  // the family, or the module named by "/APP:"
  CString extraArgs;            // words that are no switch, joined by single blanks
  BOOL install = TRUE;          // FALSE after "/U" or "/UNINST"
  BOOL alwaysList = FALSE;      // TRUE after "/LIST"
  BOOL defaultMode = TRUE;      // FALSE after "/APP:"
  BOOL showUsage = FALSE;       // "/?" was given: the words after it are not read
};

// Splits pszCmdLine in place at blanks and applies its words to `options`, in order. Switches are
// compared without case: "/U", "/UNINST", "/LIST", "/APP:<name>" (the last one wins), "/?".
// pszCmdLine may be NULL.
void subParseCommandLine(LPWSTR pszCmdLine, DrevantOptions& options);
