// A theme comes from drawing data and names files of the export: it must name a file inside the
// chosen folder and nothing else. Refused: the empty name, a device name of the system (also before
// a dot: "CON.txt"), path separators, drive colons, "..", characters a file
// name cannot hold, and characters outside the ANSI code page (which the library's names are in).
#pragma once

#include <afxstr.h>

// Why the theme cannot name the export's files in the folder (a text for the error list), or an
// empty text when it can.
CString ShapeThemeFault(LPCTSTR folder, LPCTSTR theme);

// The form in which two themes' file names are compared: equal forms would name the same files
// on a file system that ignores case.
CString ShapeThemeFileKey(LPCTSTR theme);
