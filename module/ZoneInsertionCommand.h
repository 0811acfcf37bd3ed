// The command Zavotrek_InserZona (alias IZ): opens the zone database, raises the host's hatch
// limit "MaxHatch" to the module's setting for as long as the zone chooser is open, and runs the
// chooser in insert mode, where every insertion happens.
#pragma once

#include <afxstr.h>
#include <windows.h>

// The handler of both command names.
void InserZona();

// The hatch limit given to the host for the setting's text: the text itself when the integer it
// begins with (after blanks and a sign; none counts as 0) lies in 1000..2000000, whatever follows
// the number; otherwise "10000".
CString zoneHatchLimit(LPCTSTR setting);
