// Names inside the host's wildcard patterns: a selection filter matches block and layer names as
// patterns, so a name taken from the drawing must be escaped to stand for itself alone.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>

// The name with a back-quote before each character the wildcard grammar gives a meaning to
// (# @ . * ? ~ [ ] - , and the back-quote itself): "PALO.1" becomes "PALO`.1", a pattern that
// matches "PALO.1" and not "PALO_1".
CString DvWcEscape(LPCTSTR name);

// The names, each escaped, joined by "," (alternatives of one pattern).
CString DvWcEscapeList(const CStringArray& names);
