// The process's registry: the hive files, the read-only subtrees and the open key handles. Every
// operation is atomic with respect to the other threads of the process; changes reach the hive file
// before the operation returns.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "registry/HiveFile.h"
#include "registry/ReadOnlySubtrees.h"
#include "registry/RegistryKey.h"
#include "registry/RootKeys.h"
#include "winreg.h"

namespace duvrak::registry {

struct KeyInfo {
  DWORD subkeys = 0;
  DWORD maxSubkeyNameLength = 0;  // characters, without the final NUL
  DWORD values = 0;
  DWORD maxValueNameLength = 0;  // characters, without the final NUL
  DWORD maxValueSize = 0;        // bytes
  FILETIME lastWriteTime{0, 0};
};

class Registry {
 public:
  static Registry& instance();

  // `access` is the sam of RegOpenKeyExW; MAXIMUM_ALLOWED grants writing where it is allowed.
  LONG openKey(HKEY parent, std::wstring_view subKey, REGSAM access, HKEY& result);
  LONG createKey(HKEY parent, std::wstring_view subKey, REGSAM access, HKEY& result, bool& created);
  LONG closeKey(HKEY key);
  LONG checkKey(HKEY key);

  LONG queryValue(HKEY key, std::wstring_view name, RegistryValue& value);
  LONG setValue(HKEY key, std::wstring_view name, DWORD type, std::vector<uint8_t> data);
  LONG deleteValue(HKEY key, std::wstring_view name);
  LONG deleteKey(HKEY parent, std::wstring_view subKey);

  LONG subkeyName(HKEY key, DWORD index, std::wstring& name);
  LONG valueAt(HKEY key, DWORD index, RegistryValue& value);
  LONG keyInfo(HKEY key, KeyInfo& info);

  void forgetCache();

 private:
  struct OpenKey {
    KeyLocation location;
    REGSAM access;
    bool predefined;
  };

  std::optional<OpenKey> lookup(HKEY key) const;
  HiveFile& hiveFile(Hive hive) { return hives_[static_cast<size_t>(hive)]; }
  // The key an open handle names, when it holds `right`. A predefined key missing from its hive
  // reads as empty.
  LONG readKey(const OpenKey& open, REGSAM right, const RegistryKey*& key);
  bool writeAllowed(const KeyLocation& location);
  // Resolves MAXIMUM_ALLOWED and refuses write rights where writing is not allowed.
  LONG grantedAccess(const KeyLocation& location, REGSAM requested, REGSAM& granted);
  HKEY addHandle(OpenKey open);
  // Checks a handle for changing its values and applies `change` to its key in the hive.
  LONG changeValues(HKEY key, std::wstring_view name, const std::function<LONG(RegistryKey&, bool&)>& change);

  std::mutex mutex_;
  std::array<HiveFile, 3> hives_{HiveFile(Hive::LocalMachine), HiveFile(Hive::CurrentUser), HiveFile(Hive::Users)};
  ReadOnlySubtrees readOnly_;
  std::unordered_map<uintptr_t, OpenKey> handles_;
  uintptr_t nextHandle_ = 0x1000;
};

}  // namespace duvrak::registry
