// A host started in-process on the installed prefix for each test: DUVRAK_PREFIX names the prefix
// and the zone database password variable is unset, so that only what the setup installed opens
// the database. Both variables are put back as they were after the test.
#pragma once

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "InstalledPrefix.h"
#include "cadhost/Host.h"
#include "duvrak/RegistryHooks.h"

namespace duvrak::e2e {

inline constexpr wchar_t kInstalledHostFolder[] = L"C:\\Program Files\\CADHost 2012";

class InProcessHost : public Cadhost {
 protected:
  void SetUp() override {
    if (const char* prefix = std::getenv("DUVRAK_PREFIX")) previousPrefix_ = prefix;
    if (const char* password = std::getenv("ZAVOTREK_DB_PASSWORD")) previousPassword_ = password;
    ::setenv("DUVRAK_PREFIX", prefix_.c_str(), 1);
    ::unsetenv("ZAVOTREK_DB_PASSWORD");
    resetRegistryCache();
    host_ = std::make_unique<host::Host>(host::HostSetup{kInstalledHostFolder, std::nullopt});
  }
  void TearDown() override {
    host_.reset();
    restore("DUVRAK_PREFIX", previousPrefix_);
    restore("ZAVOTREK_DB_PASSWORD", previousPassword_);
    resetRegistryCache();
  }

  std::unique_ptr<host::Host> host_;

 private:
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::optional<std::string> previousPrefix_;
  std::optional<std::string> previousPassword_;
};

}  // namespace duvrak::e2e
