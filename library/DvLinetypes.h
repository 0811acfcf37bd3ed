// Loading a linetype into the working drawing from the linetype files the module relies on.
#pragma once

#include <afxstr.h>

#include "acadstrc.h"

// Loads the linetype from the first of "Zavotrek.lin", "ACAD.lin" and "ACADISO.lin" (found on
// the host's support path) that has it: eOk as soon as one load succeeds, else the status of the
// last attempt (eNoDatabase without a working drawing).
Acad::ErrorStatus DvLoadLinetype(LPCTSTR name);
