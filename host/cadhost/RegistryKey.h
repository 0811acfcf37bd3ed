// An open registry key that closes itself, with the few reads and writes the host needs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvrak::host {

class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey();
  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // ERROR_SUCCESS, or the registry's error with the key left closed.
  LONG open(HKEY root, const std::wstring& path, REGSAM access = KEY_READ);
  // Opens the key for reading and writing, creating every missing level.
  LONG create(HKEY root, const std::wstring& path);
  bool isOpen() const { return key_ != nullptr; }

  // A REG_SZ or REG_EXPAND_SZ value as stored (final NULs dropped); nothing for a missing value or
  // one of another type. An empty name is the default value.
  std::optional<std::wstring> readString(const std::wstring& name) const;
  LONG writeString(const std::wstring& name, std::wstring_view value);
  // The subkeys' names, in the registry's order.
  std::vector<std::wstring> subkeyNames() const;

 private:
  void close();

  HKEY key_ = nullptr;
};

}  // namespace duvrak::host
