// One run of the host: its identity in the registry, its user profile, its drawings and its
// modules. While it lives it is the platform's host (duvrak::hostServices(), acrxProductKey(),
// acedFindFile, acedGetEnv) and its title captions the alert boxes.
#pragma once

#include <optional>
#include <string>

#include "cadhost/Documents.h"
#include "cadhost/InstallIdentity.h"
#include "cadhost/ModuleLoader.h"
#include "cadhost/Profile.h"
#include "duvrak/HostServices.h"

namespace duvrak::host {

struct HostSetup {
  std::wstring hostFolder;              // Windows form
  std::optional<std::wstring> profile;  // "/p NAME"
};

class Host final : public HostServices {
 public:
  // Establishes the identity (saying so when it stays in memory), opens the profile and installs
  // the host's services; no drawing is open yet. Every drawing opened or made later is announced
  // to the loaded modules (the load-drawing message).
  explicit Host(HostSetup setup);
  // Unloads the modules, closes the drawings and uninstalls the services.
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  const InstallIdentity& identity() const { return identity_; }
  Profile& profile() { return profile_; }
  Documents& documents() { return documents_; }
  ModuleLoader& modules() { return modules_; }

  // QUIT asks the command loop to end.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // HostServices
  const std::wstring& productKey() const override { return identity_.productKey; }
  std::wstring hostFolder() const override { return hostFolder_; }
  std::vector<std::wstring> supportPath() const override { return profile_.supportPath(); }
  std::optional<std::wstring> environmentValue(std::wstring_view name) const override;
  bool setEnvironmentValue(std::wstring_view name, std::wstring_view value) override;
  std::wstring profileRegistryKey() const override { return profile_.registryKey(); }
  bool loadModule(std::wstring_view name, bool printIt) override;
  bool unloadModule(std::wstring_view name) override;
  bool runCommand(std::wstring_view typed) override;

 private:
  std::wstring hostFolder_;
  InstallIdentity identity_;
  Profile profile_;
  std::wstring previousTitle_;
  HostServices* previousServices_;
  Documents documents_;
  ModuleLoader modules_;  // unloaded first: modules may still use the drawings
  bool quitRequested_ = false;
};

}  // namespace duvrak::host
