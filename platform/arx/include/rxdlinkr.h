// AcRxDynamicLinker: what the host knows of the modules it has loaded. A module is locked (cannot
// be unloaded) until it unlocks itself, and tells whether it works with several open drawings.
// Modules name themselves by the application id the host passed with its messages.
#pragma once

#include "rxdict.h"

class AcRxDynamicLinker : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

  // Each returns false for an id that is no loaded module's.
  virtual bool lockApplication(void* appId) const = 0;
  virtual bool unlockApplication(void* appId) const = 0;
  virtual bool registerAppMDIAware(void* appId) const = 0;
  virtual bool registerAppNotMDIAware(void* appId) const = 0;

  // By the module's file name, with or without its folder and extension, without case; false for
  // a module that is not loaded.
  virtual bool isApplicationLocked(const ACHAR* appName) const = 0;
  virtual bool isAppMDIAware(const ACHAR* appName) const = 0;
};

#define acrxDynamicLinker AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))
