// What the platform asks of the host program: who it is (its install key and folder), the current
// profile's support path and environment values, and its module loader. The host installs its
// services at start; a test can install its own. The platform never depends on the host's code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AdAChar.h"

namespace duvrak {

// The install key a host uses when it registers itself as "AutoCAD 2012" (below HKEY_LOCAL_MACHINE).
inline constexpr std::wstring_view kDefaultProductKey = L"SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:409";

class HostServices {
 public:
  virtual ~HostServices() = default;

  // The host's install key below HKEY_LOCAL_MACHINE; stays valid while the services are installed.
  virtual const std::wstring& productKey() const = 0;
  // The host's own folder, in Windows form, without a trailing backslash.
  virtual std::wstring hostFolder() const = 0;

  // The folders of the current profile's support path, in order, as written there.
  virtual std::vector<std::wstring> supportPath() const = 0;
  // An environment value of the current profile; nothing when it is not set.
  virtual std::optional<std::wstring> environmentValue(std::wstring_view name) const = 0;
  // False when the value cannot be stored.
  virtual bool setEnvironmentValue(std::wstring_view name, std::wstring_view value) = 0;
  // The current profile's key below HKEY_CURRENT_USER (dialogs keep their persistence under its
  // "Dialogs" key); empty when the host keeps no profile.
  virtual std::wstring profileRegistryKey() const { return {}; }

  // Loads a module as the ARX command does (a name without extension gets ".arx"); true when the
  // module is loaded afterwards. `printIt` reports the outcome on the command line.
  virtual bool loadModule(std::wstring_view name, bool printIt) = 0;
  // Unloads a loaded module by file name; false when it is not loaded or refuses.
  virtual bool unloadModule(std::wstring_view name) = 0;

  // Runs the command `typed` names ("_", "." and "-" marks as typed) as if typed at the command
  // prompt: the host's own commands, then the modules'. False, said on the command line, when no
  // command has that name. A host without commands keeps this default.
  virtual bool runCommand(std::wstring_view typed) {
    static_cast<void>(typed);
    return false;
  }
};

// Installs the host's services (null: none) and returns the ones installed before.
HostServices* installHostServices(HostServices* services);
// The installed services; null when no host installed any.
HostServices* hostServices();

}  // namespace duvrak

// The host's module loader as the runtime offers it to modules (acrxDynamicLinker's loadModule and
// unloadModule). Both return false when there is no host, or the module is not (un)loaded.
bool acrxLoadModule(const ACHAR* moduleName, bool printIt, bool asCommand = false);
bool acrxUnloadModule(const ACHAR* moduleName, bool asCommand = false);
