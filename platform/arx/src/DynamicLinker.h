// The dynamic linker of the system registry, over the host's list of loaded modules.
#pragma once

#include "duvrak/ArxApplications.h"
#include "rxdlinkr.h"

namespace duvrak::arx {

class DynamicLinker final : public AcRxDynamicLinker {
 public:
  bool lockApplication(void* appId) const override;
  bool unlockApplication(void* appId) const override;
  bool registerAppMDIAware(void* appId) const override;
  bool registerAppNotMDIAware(void* appId) const override;
  bool isApplicationLocked(const ACHAR* appName) const override;
  bool isAppMDIAware(const ACHAR* appName) const override;
};

}  // namespace duvrak::arx
