// A host program for tests: the host's folder and support path it is given, no environment values
// and no modules. Tests derive from it to answer what they need (runCommand, loadModule, ...).
// Installing it is the test's business (installHostServices, or a fixture that does).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "duvrak/HostServices.h"

namespace duvrak::test {

class FakeHostServices : public HostServices {
 public:
  explicit FakeHostServices(std::wstring hostFolder = L"C:\\Host", std::vector<std::wstring> supportPath = {})
      : mHostFolder(std::move(hostFolder)), mSupportPath(std::move(supportPath)) {}

  const std::wstring& productKey() const override { return mProductKey; }
  std::wstring hostFolder() const override { return mHostFolder; }
  std::vector<std::wstring> supportPath() const override { return mSupportPath; }
  std::optional<std::wstring> environmentValue(std::wstring_view) const override { return std::nullopt; }
  bool setEnvironmentValue(std::wstring_view, std::wstring_view) override { return false; }
  bool loadModule(std::wstring_view, bool) override { return false; }
  bool unloadModule(std::wstring_view) override { return false; }

 private:
  std::wstring mProductKey{kDefaultProductKey};
  std::wstring mHostFolder;
  std::vector<std::wstring> mSupportPath;
};

// Installs a host for the length of a scope and puts the one before back.
class InstalledHost {
 public:
  explicit InstalledHost(HostServices& host) : mPrevious(installHostServices(&host)) {}
  ~InstalledHost() { installHostServices(mPrevious); }
  InstalledHost(const InstalledHost&) = delete;
  InstalledHost& operator=(const InstalledHost&) = delete;

 private:
  HostServices* mPrevious;
};

}  // namespace duvrak::test
