// Block names made from drawing file names.
#pragma once

#include <afxstr.h>

// Makes a block name from a file name: a final ".dwg" (without case) is dropped; letters, digits
// (acutIsAlNum), '$', '-' and '_' are kept; every other character, other dots included, becomes
// '_'. True when a character had to be replaced.
bool DvMakeBlockName(CString& blockName, LPCTSTR fileName);
