/*
 * Owns one HKEY handle and wraps the few Win32 registry calls the host uses. open and create close
 * any handle already held, so one object can be reused, and moves hand the handle over and null
 * the source so that only one destructor closes it.
 */
#include "cadhost/RegistryKey.h"

#include <utility>

namespace duvrak::host {

RegistryKey::~RegistryKey() { close(); }

RegistryKey::RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  if (this != &other) {
    close();
    key_ = std::exchange(other.key_, nullptr);
  }
  return *this;
}

void RegistryKey::close() {
  if (key_ != nullptr) {
    RegCloseKey(key_);
    key_ = nullptr;
  }
}

LONG RegistryKey::open(HKEY root, const std::wstring& path, REGSAM access) {
  close();
  return RegOpenKeyExW(root, path.c_str(), 0, access, &key_);
}

LONG RegistryKey::create(HKEY root, const std::wstring& path) {
  close();
  return RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key_,
                         nullptr);
}

std::optional<std::wstring> RegistryKey::readString(const std::wstring& name) const {
  DWORD type = REG_NONE;
  DWORD bytes = 0;
  if (key_ == nullptr || RegQueryValueExW(key_, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  // String sizes are UTF-16 byte counts: two per character.
  std::wstring text(bytes / 2 + 1, L'\0');
  // One spare character holds a terminator missing from the stored data: "AB" stored with its NUL
  // is 6 bytes, giving 4 characters and a buffer of 8 bytes; the read returns 6, resize keeps 3
  // and the loop drops the NUL.
  bytes = static_cast<DWORD>(text.size() * 2);
  if (RegQueryValueExW(key_, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &bytes) !=
      ERROR_SUCCESS) {
    // Also taken when the value grew between the two queries, since the buffer is then too small.
    return std::nullopt;
  }
  text.resize(bytes / 2);
  while (!text.empty() && text.back() == L'\0') {
    text.pop_back();
  }
  return text;
}

LONG RegistryKey::writeString(const std::wstring& name, std::wstring_view value) {
  if (key_ == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  const std::wstring terminated(value);
  // The size in bytes includes the terminating NUL, which c_str of the copy supplies.
  return RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(terminated.c_str()),
                        static_cast<DWORD>((terminated.size() + 1) * 2));
}

std::vector<std::wstring> RegistryKey::subkeyNames() const {
  std::vector<std::wstring> names;
  if (key_ == nullptr) {
    return names;
  }
  // Key names are at most 255 characters.
  WCHAR name[256];
  for (DWORD index = 0;; ++index) {
    // Reset on each pass, as the call writes back the length it used.
    DWORD length = static_cast<DWORD>(std::size(name));
    const LONG status = RegEnumKeyExW(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_SUCCESS) {
      names.emplace_back(name, length);
    } else if (status != ERROR_MORE_DATA) {
      break;  // past the last one, or the key cannot be read
    }
  }
  return names;
}

}  // namespace duvrak::host
