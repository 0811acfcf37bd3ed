// Registration services: a module registers its application name with the host (acrxRegisterApp)
// and the reasons for which the host loads it.
#pragma once

#include "AdAChar.h"
#include "acadstrc.h"
#include "rxdict.h"

namespace AcadApp {

enum LoadReasons {
  kOnProxyDetection = 0x01,
  kOnAutoCADStartup = 0x02,
  kOnCommandInvocation = 0x04,
  kOnLoadRequest = 0x08,
  kLoadDisabled = 0x10,
  kTransparentlyLoadable = 0x20,
  kOnIdleLoad = 0x40,
};

}  // namespace AcadApp

// Registers the application name for the given load reasons, with the file of the module the host
// is talking to; registering a name again replaces its reasons. eInvalidInput for a null or empty
// name.
Acad::ErrorStatus acrxRegisterApp(AcadApp::LoadReasons reasons, const ACHAR* logicalName, bool asCommand = false);

// Forgets the application name; eKeyNotFound when it was not registered.
Acad::ErrorStatus acrxUnregisterApp(const ACHAR* logicalName, bool asCommand = false);

// The host's install key below HKEY_LOCAL_MACHINE ("SOFTWARE\Autodesk\AutoCAD\R18.2\ACAD-A001:409").
const ACHAR* acrxProductKey();
