/*
 * Keeps one process-wide HostServices pointer that the other entry points read through
 * hostServices(), and routes module loading to it.
 */
#include "duvrak/HostServices.h"

namespace duvrak {

namespace {

HostServices*& installedServices() {
  static HostServices* services = nullptr;
  return services;
}

}  // namespace

HostServices* installHostServices(HostServices* services) {
  // Returns the previous pointer so a caller can restore it. Only the pointer is stored, and
  // nothing here deletes it.
  HostServices* previous = installedServices();
  installedServices() = services;
  return previous;
}

HostServices* hostServices() { return installedServices(); }

}  // namespace duvrak

bool acrxLoadModule(const ACHAR* moduleName, bool printIt, bool) {
  duvrak::HostServices* host = duvrak::hostServices();
  return host != nullptr && moduleName != nullptr && *moduleName != L'\0' && host->loadModule(moduleName, printIt);
}

bool acrxUnloadModule(const ACHAR* moduleName, bool) {
  duvrak::HostServices* host = duvrak::hostServices();
  return host != nullptr && moduleName != nullptr && *moduleName != L'\0' && host->unloadModule(moduleName);
}
