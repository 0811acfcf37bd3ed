// A small host module for the host's tests. It says on the command line what the host does with it
// (its DllMain calls and the messages it gets), unlocks itself and registers four commands in a
// group named after its file. Built in variants:
//   HOSTTEST_REFUSES_INIT   registers its commands, then answers kInitAppMsg with kRetError;
//   HOSTTEST_API_VERSION    the API version it claims (the platform's by default).
#include <stdexcept>
#include <string>

#include "acdocman.h"
#include "aced.h"
#include "rxdlinkr.h"
#include "windows.h"

#define HOSTTEST_WIDEN2(text) L## #text
#define HOSTTEST_WIDEN(text) HOSTTEST_WIDEN2(text)

#ifndef HOSTTEST_API_VERSION
#define HOSTTEST_API_VERSION ACRX_API_VERSION
#endif

namespace {

const ACHAR* const kName = HOSTTEST_WIDEN(HOSTTEST_NAME);

// The module's file name, as the host names the module it talks to: copies of one module under
// other names tell themselves apart.
std::wstring& fileName() {
  static std::wstring name;
  return name;
}

void rememberFileName() {
  const std::wstring path = acedGetAppName();
  fileName() = path.substr(path.find_last_of(L"\\/") + 1);
}

void hello() { acutPrintf(L"%s: ciao\n", fileName().c_str()); }

void status() { acutPrintf(L"%s: stato\n", fileName().c_str()); }

void alert() { acedAlert(L"Avviso del modulo di prova"); }

void fails() { throw std::runtime_error("guasto simulato"); }

void registerCommands() {
  AcEdCommandStack* commands = acedRegCmds;
  const ACHAR* group = fileName().c_str();
  commands->addCommand(group, L"HostTest_Hello", L"HostTest_Ciao", ACRX_CMD_MODAL, hello);
  commands->addCommand(group, L"HostTest_Status", L"HostTest_Stato", ACRX_CMD_TRANSPARENT, status);
  commands->addCommand(group, L"HostTest_Fail", L"HostTest_Guasto", ACRX_CMD_MODAL, fails);
  commands->addCommand(group, L"HostTest_Alert", L"HostTest_Avviso", ACRX_CMD_MODAL, alert);
}

}  // namespace

extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) acutPrintf(L"%s: attach\n", kName);
  if (reason == DLL_PROCESS_DETACH) acutPrintf(L"%s: detach\n", kName);
  return TRUE;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      rememberFileName();
      acutPrintf(L"%s: init\n", fileName().c_str());
      acrxDynamicLinker->unlockApplication(appId);
      acrxDynamicLinker->registerAppMDIAware(appId);
      registerCommands();
#ifdef HOSTTEST_REFUSES_INIT
      return AcRx::kRetError;
#else
      return AcRx::kRetOK;
#endif
    case AcRx::kLoadDwgMsg:
      acutPrintf(L"%s: loaddwg %s\n", fileName().c_str(), acDocManager->curDocument()->docTitle());
      return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
      acutPrintf(L"%s: unload\n", fileName().c_str());
      acedRegCmds->removeGroup(fileName().c_str());
      return AcRx::kRetOK;
    default: return AcRx::kRetOK;
  }
}

extern "C" int acrxGetApiVersion() { return HOSTTEST_API_VERSION; }
