// A fixture for the readers that search the host's support path: a throw-away prefix and a host
// whose support path is its one folder C:\Support (drive_c/Support in the prefix), installed for
// the test's lifetime.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TempPrefix.h"
#include "duvrak/HostServices.h"

namespace duvrak::test {

class SupportFolderHost : public HostServices {
 public:
  const std::wstring& productKey() const override { return mKey; }
  std::wstring hostFolder() const override { return L"C:\\NoHost"; }
  std::vector<std::wstring> supportPath() const override { return {L"C:\\Support"}; }
  std::optional<std::wstring> environmentValue(std::wstring_view) const override { return std::nullopt; }
  bool setEnvironmentValue(std::wstring_view, std::wstring_view) override { return false; }
  bool loadModule(std::wstring_view, bool) override { return false; }
  bool unloadModule(std::wstring_view) override { return false; }

 private:
  std::wstring mKey = L"SOFTWARE\\Test";
};

class SupportFolderTest : public ::testing::Test {
 protected:
  SupportFolderTest() : mPrevious(installHostServices(&mHost)) {}
  ~SupportFolderTest() override { installHostServices(mPrevious); }

  TempPrefix mPrefix;
  SupportFolderHost mHost;
  HostServices* mPrevious;
};

}  // namespace duvrak::test
