/*
 * Reads and writes a dialog's named string and number values in the registry key described in the
 * header. The constructor only builds the key path. Each call then opens the key afresh, for
 * reading or created for writing, does one query or set, and closes the key when it returns. Reads
 * give nothing on any failure or when the value has the wrong type; writes report success as a
 * bool.
 */
#include "DialogStore.h"

#include <vector>

#include "duvrak/HostServices.h"
#include "duvrak/ScopedRegKey.h"
#include "winreg.h"

namespace duvrak::ui {

namespace {

// The dialog's key below HKEY_CURRENT_USER, opened for reading or created for writing; closed
// when that fails.
class OpenKey : public ScopedRegKey {
 public:
  OpenKey(const std::wstring& path, bool forWriting) {
    if (forWriting) {
      RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, out(), nullptr);
    } else {
      RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, out());
    }
  }
};

}  // namespace

DialogStore::DialogStore(std::wstring_view dialogName) {
  const HostServices* host = hostServices();
  const std::wstring profile = host != nullptr ? host->profileRegistryKey() : std::wstring();
  // An empty key_ turns every call below into a no-op that returns nothing or false. As an
  // example, dialog name Layers under profile key P gives P\Dialogs\Layers.
  if (!profile.empty() && !dialogName.empty()) key_ = profile + L"\\Dialogs\\" + std::wstring(dialogName);
}

std::optional<std::wstring> DialogStore::text(std::wstring_view valueName) const {
  if (key_.empty()) return std::nullopt;
  const OpenKey key(key_, false);
  if (key.get() == nullptr) return std::nullopt;
  const std::wstring name(valueName);
  DWORD type = 0;
  DWORD bytes = 0;
  // This first query asks only for the type and size, so a value that is not a string is rejected
  // before any buffer is made.
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ) {
    return std::nullopt;
  }
  // String sizes are UTF-16 byte counts: two per character.
  std::vector<wchar_t> buffer(bytes / 2 + 1, L'\0');
  // The extra zeroed character ends the string even when the stored data lacks a terminator; the
  // size passed covers the whole buffer in bytes.
  bytes = static_cast<DWORD>(buffer.size() * 2);
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(buffer.data());
}

std::optional<DWORD> DialogStore::number(std::wstring_view valueName) const {
  if (key_.empty()) return std::nullopt;
  const OpenKey key(key_, false);
  if (key.get() == nullptr) return std::nullopt;
  DWORD type = 0;
  DWORD value = 0;
  // A stored value larger than four bytes makes the query fail instead of being cut short.
  DWORD bytes = sizeof value;
  const std::wstring name(valueName);
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&value), &bytes) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return value;
}

bool DialogStore::setText(std::wstring_view valueName, std::wstring_view text) const {
  if (key_.empty()) return false;
  const OpenKey key(key_, true);
  if (key.get() == nullptr) return false;
  const std::wstring name(valueName);
  const std::wstring value(text);
  // The byte count includes the terminating null, so "abc" is written as 8 bytes.
  return RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * 2)) == ERROR_SUCCESS;
}

bool DialogStore::setNumber(std::wstring_view valueName, DWORD number) const {
  if (key_.empty()) return false;
  const OpenKey key(key_, true);
  if (key.get() == nullptr) return false;
  const std::wstring name(valueName);
  return RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number) ==
         ERROR_SUCCESS;
}

}  // namespace duvrak::ui
