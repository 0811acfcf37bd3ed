// Editor functions of the ADS interface that talk to the person: the command line and the alert
// box, and the name of the module the host is talking to.
#pragma once

#include "AdAChar.h"
#include "acdbutil.h"
#include "acstatusbar.h"
#include "adscodes.h"
#include "windef.h"

extern "C" {

// Prints the text on the command line as it is. RTNORM; RTERROR for a null text.
int acedPrompt(const ACHAR* text);

// Shows the text in the host's alert box (an OK box with the exclamation icon, captioned with the
// host's title) and waits for it to be closed. RTNORM; RTERROR for a null text.
int acedAlert(const ACHAR* text);

// The file path of the module the host is sending a message to or running a command of; empty
// when there is none.
const ACHAR* acedGetAppName();

// The host's own resources.
HINSTANCE acedGetAcadResourceInstance();

// Finds a file: as given when the name is a full path; else in the current drawing's folder, the
// folders of the support path in order, then the host's own folder (names matched without case).
// A "<name>.dwg" that is not found is satisfied by "<name>.dxf" beside it. The path found is
// written to `result` (Windows form, bufferLength characters). RTNORM; RTERROR when nothing is
// found, or the path does not fit.
int acedFindFile(const ACHAR* fileName, ACHAR* result, size_t bufferLength);

// The environment values of the host's current profile ("ACAD" is the support path). RTNORM;
// RTERROR for a value that is not set, a null argument, a value that does not fit, or one that
// cannot be stored.
int acedGetEnv(const ACHAR* name, ACHAR* value, size_t bufferLength);
int acedSetEnv(const ACHAR* name, const ACHAR* value);

}  // extern "C"
