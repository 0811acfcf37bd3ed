// A host of the tests' own: a temporary prefix with a fresh registry, the host's folder
// "C:\Program Files\CADHost 2012", the current folder C:\Lavori, and helpers for the registry
// values and files the tests set up.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "CurrentDirectoryGuard.h"
#include "TempPrefix.h"
#include "cadhost/Host.h"
#include "cadhost/RegistryKey.h"
#include "duvrak/PathMapping.h"
#include "duvrak/RegistryHooks.h"

namespace duvrak::test {

inline constexpr wchar_t kHostFolder[] = L"C:\\Program Files\\CADHost 2012";
inline constexpr wchar_t kOwnProductKey[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:409";

// The folder the test modules are built in, in Windows form.
inline std::wstring testModulesFolder() { return toWindowsPath(DUVRAK_HOST_TEST_MODULES); }

class HostFixture : public ::testing::Test {
 protected:
  HostFixture() {
    resetRegistryCache();
    clearRegistryFailures();
    prefix_.makeFolder("drive_c/Program Files/CADHost 2012");
    prefix_.makeFolder("drive_c/Lavori");
    SetCurrentDirectoryW(L"C:\\Lavori");
  }
  ~HostFixture() override { resetRegistryCache(); }

  // Starts the host (with the profile `profile` when given) and opens a new drawing.
  host::Host& startHost(std::optional<std::wstring> profile = std::nullopt) {
    host_ = std::make_unique<host::Host>(host::HostSetup{kHostFolder, std::move(profile)});
    host_->documents().newDrawing();
    return *host_;
  }
  void stopHost() { host_.reset(); }

  static void setString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
    host::RegistryKey opened;
    ASSERT_EQ(opened.create(root, key), ERROR_SUCCESS) << "creating the key";
    ASSERT_EQ(opened.writeString(name, value), ERROR_SUCCESS) << "writing the value";
  }
  static std::optional<std::wstring> readString(HKEY root, const std::wstring& key, const std::wstring& name) {
    host::RegistryKey opened;
    if (opened.open(root, key) != ERROR_SUCCESS) return std::nullopt;
    return opened.readString(name);
  }

  // Stands for a user without administrator rights.
  void makeMachineKeysReadOnly() {
    prefix_.writeFile("registry/readonly.txt", "HKEY_LOCAL_MACHINE\n");
    resetRegistryCache();
  }

  TempPrefix prefix_;
  CurrentDirectoryGuard currentDirectory_;
  std::unique_ptr<host::Host> host_;
};

}  // namespace duvrak::test
