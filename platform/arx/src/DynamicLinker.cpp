/*
 * Carries out the dynamic linker's per-application flags over the host's list of loaded ARX
 * applications. The setters find the application by its id and give false when no application has
 * it. The queries find it by name and give false for a null name or an unknown application.
 */
#include "DynamicLinker.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

namespace duvrak::arx {

namespace {

// The result tells whether the application was found, not whether the flag changed; setting a flag
// it already has still gives true.
template <typename Change>
bool changeApplication(void* appId, Change change) {
  ArxApplication* application = arxApplications().find(appId);
  if (application == nullptr) {
    return false;
  }
  change(*application);
  return true;
}

// A null name gives null without a lookup.
ArxApplication* applicationNamed(const ACHAR* appName) {
  return appName != nullptr ? arxApplications().findByName(appName) : nullptr;
}

}  // namespace

bool DynamicLinker::lockApplication(void* appId) const {
  return changeApplication(appId, [](ArxApplication& application) { application.setLocked(true); });
}

bool DynamicLinker::unlockApplication(void* appId) const {
  return changeApplication(appId, [](ArxApplication& application) { application.setLocked(false); });
}

bool DynamicLinker::registerAppMDIAware(void* appId) const {
  return changeApplication(appId, [](ArxApplication& application) {
    application.setMdiAwareness(ArxApplication::MdiAwareness::Aware);
  });
}

bool DynamicLinker::registerAppNotMDIAware(void* appId) const {
  return changeApplication(appId, [](ArxApplication& application) {
    application.setMdiAwareness(ArxApplication::MdiAwareness::NotAware);
  });
}

bool DynamicLinker::isApplicationLocked(const ACHAR* appName) const {
  const ArxApplication* application = applicationNamed(appName);
  return application != nullptr && application->isLocked();
}

// Any awareness other than Aware answers false, including awareness never registered.
bool DynamicLinker::isAppMDIAware(const ACHAR* appName) const {
  const ArxApplication* application = applicationNamed(appName);
  return application != nullptr && application->mdiAwareness() == ArxApplication::MdiAwareness::Aware;
}

}  // namespace duvrak::arx
