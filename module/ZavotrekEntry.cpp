// The module's entry points: the DLL entry called by the loader, and the host's entry point.
#include <windows.h>
#include <tchar.h>

#include "CommandTable.h"
#include "DrawingLoad.h"
#include "DvModuleResources.h"
#include "HostDetection.h"
#include "aced.h"
#include "rxdlinkr.h"
#include "rxregsvc.h"

namespace {

bool initApp() {
  acrxRegisterApp(AcadApp::kOnLoadRequest, ZAVOTREK_APP_NAME, false);
  // The host is detected before its release is checked; on an unknown release nothing is
  // registered and the load fails.
  detectHost();
  if (hostReleaseCode(hostFlags()) == HOST_RELEASE_UNKNOWN) {
    acedAlert(_T("Zavotrek non è compatibile con questa versione di AutoCAD."));
    return false;
  }
  registerCommands(gZavotrekCommands);
  // The load's result is that of the resource DLL, loaded after the commands are already
  // registered.
  return DvLoadResourceDll(ZAVOTREK_APP_NAME, 0) != 0;
}

void unloadApp() {
  // Unloading undoes initApp: the command group is removed, then the resource DLL freed.
  acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP);
  DvFreeResourceDll();
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DvModuleAttach(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    DvModuleDetach();
  }
  return TRUE;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      for (int i = 0; i < 2; ++i) {
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
      }
      return initApp() ? AcRx::kRetOK : AcRx::kRetError;
    case AcRx::kUnloadAppMsg: unloadApp(); return AcRx::kRetOK;
    // kLoadDwgMsg arrives for each drawing opened while the module is loaded.
    case AcRx::kLoadDwgMsg: loadDwg(); return AcRx::kRetOK;
    default: return AcRx::kRetOK;
  }
}

// Tells the host the ObjectARX API version the module was built against.
extern "C" int acrxGetApiVersion() { return ACRX_API_VERSION; }
