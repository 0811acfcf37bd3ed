/*
 * Sets up a host session by building the folder, identity, profile, host services and documents in
 * order in the constructor. The destructor unloads the modules and then restores the services and
 * window title found at start. Environment, module and command calls are passed on to the profile,
 * the module loader and the command runner.
 */
#include "cadhost/Host.h"

#include <utility>

#include "cadhost/CommandLineIo.h"
#include "cadhost/CommandLoop.h"
#include "duvrak/HostIdentity.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

std::wstring withoutTrailingSeparator(std::wstring folder) {
  // Keeps at least three characters, so a root such as "C:\" stays whole while "C:\Host\\" becomes
  // "C:\Host".
  while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) {
    folder.pop_back();
  }
  return folder;
}

InstallIdentity identityFor(const std::wstring& hostFolder) {
  InstallIdentity identity = establishIdentity(hostFolder);
  // When the registry refuses the registration, the identity lives only in memory; the host says
  // so and goes on.
  if (identity.origin == InstallIdentity::Origin::InMemory) {
    printLine(
        formatWideV(L"Il registro di sistema non accetta la registrazione di %s (errore %ld): "
                    L"l'identità %s vale solo per questa sessione.",
                    identity.productName.c_str(), identity.writeError, identity.productKey.c_str()));
  }
  return identity;
}

}  // namespace

Host::Host(HostSetup setup)
    : hostFolder_(withoutTrailingSeparator(std::move(setup.hostFolder))),
      identity_(identityFor(hostFolder_)),
      profile_(Profile::open(identity_, hostFolder_, setup.profile)),
      previousTitle_(hostTitle()),
      previousServices_(installHostServices(this)),
      documents_([this] { modules_.announceDrawing(); }) {
  setHostTitle(identity_.productName);
}

Host::~Host() {
  // Modules are unloaded before the earlier services and title are put back.
  modules_.unloadAllAtExit();
  installHostServices(previousServices_);
  setHostTitle(previousTitle_);
}

std::optional<std::wstring> Host::environmentValue(std::wstring_view name) const {
  return profile_.environmentValue(name);
}

bool Host::setEnvironmentValue(std::wstring_view name, std::wstring_view value) {
  return profile_.setEnvironmentValue(name, value);
}

bool Host::loadModule(std::wstring_view name, bool printIt) {
  const ModuleLoader::LoadResult result = modules_.load(name, printIt);
  // A module that was already loaded also counts as success.
  return result == ModuleLoader::LoadResult::Loaded || result == ModuleLoader::LoadResult::AlreadyLoaded;
}

bool Host::unloadModule(std::wstring_view name) {
  return modules_.unload(name, false) == ModuleLoader::UnloadResult::Unloaded;
}

bool Host::runCommand(std::wstring_view typed) {
  return runTypedCommand(*this, typed, CommandContext::AtCommandPrompt);
}

}  // namespace duvrak::host
