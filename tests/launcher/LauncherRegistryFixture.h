// A machine of the tests' own for the launcher's host steps: a temporary prefix with a fresh
// registry and no pending failures, the current folder kept, and short helpers for the registry
// values, folders and files the tests set up and look at afterwards.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "CurrentDirectoryGuard.h"
#include "TempPrefix.h"
#include "duvrak/PathMapping.h"
#include "duvrak/RegistryHooks.h"
#include "duvrak/Utf.h"

namespace duvrak::test {

class LauncherRegistryFixture : public ::testing::Test {
 protected:
  LauncherRegistryFixture() {
    resetRegistryCache();
    clearRegistryFailures();
  }
  ~LauncherRegistryFixture() override {
    clearRegistryFailures();
    resetRegistryCache();
  }

  static void setValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text,
                       DWORD type = REG_SZ) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS)
        << "creating the key";
    const LONG status = RegSetValueExW(opened, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                       static_cast<DWORD>((text.size() + 1) * 2));
    RegCloseKey(opened);
    ASSERT_EQ(status, ERROR_SUCCESS) << "writing the value";
  }

  static void makeKey(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(opened);
  }

  struct StoredValue {
    std::wstring text;
    DWORD type = REG_NONE;
  };

  // A value's text (up to its first NUL) and type; nothing when the key or value is missing.
  static std::optional<StoredValue> value(HKEY root, const std::wstring& key, const wchar_t* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
    DWORD size = 0;
    StoredValue stored;
    LONG status = RegQueryValueExW(opened, name, nullptr, &stored.type, nullptr, &size);
    std::wstring text(size / 2 + 1, L'\0');
    if (status == ERROR_SUCCESS) {
      status = RegQueryValueExW(opened, name, nullptr, &stored.type, reinterpret_cast<BYTE*>(text.data()), &size);
    }
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS) return std::nullopt;
    stored.text = text.c_str();
    return stored;
  }

  static std::wstring text(HKEY root, const std::wstring& key, const wchar_t* name) {
    const std::optional<StoredValue> stored = value(root, key, name);
    return stored ? stored->text : L"<missing>";
  }

  static bool keyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
  }

  // The folder (and its parents) at a Windows path on drive C.
  void makeFolder(const std::wstring& windowsPath) const {
    std::filesystem::create_directories(nativeOnDriveC(windowsPath));
  }
  void makeFile(const std::wstring& windowsPath, std::string_view content = {}) const {
    const std::filesystem::path native = nativeOnDriveC(windowsPath);
    prefix_.writeFile(std::filesystem::relative(native, prefix_.dir()), content);
  }

  // Stands for a user without administrator rights.
  void makeMachineKeysReadOnly() const {
    prefix_.writeFile("registry/readonly.txt", "HKEY_LOCAL_MACHINE\n");
    resetRegistryCache();
  }

  std::filesystem::path nativeOnDriveC(const std::wstring& windowsPath) const {
    std::wstring relative = windowsPath.substr(3);  // after "C:\"
    for (wchar_t& c : relative) {
      if (c == L'\\') c = L'/';
    }
    return prefix_.driveC() / toUtf8(relative);
  }

  TempPrefix prefix_;
  CurrentDirectoryGuard currentDirectory_;
};

}  // namespace duvrak::test
