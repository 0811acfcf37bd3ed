/*
 * Translates between registry path text, predefined root handles and locations inside the three
 * hives. parseRegistryPath matches a long or short root name, ignoring ASCII case, and keeps the
 * rest as text. splitKeyPath cuts that text into key names. parseKeyLocation combines both through
 * predefinedKeyLocation, which places HKEY_CLASSES_ROOT at SOFTWARE\Classes in the LocalMachine
 * hive.
 */
#include "registry/RootKeys.h"

#include <array>

#include "duvrak/RegistryPath.h"

namespace duvrak {

namespace {

struct RootName {
  HKEY root;
  std::wstring_view longName;
  std::wstring_view shortName;
};

const std::array<RootName, 4>& rootNames() {
  static const std::array<RootName, 4> names{{
      {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT", L"HKCR"},
      {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER", L"HKCU"},
      {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE", L"HKLM"},
      {HKEY_USERS, L"HKEY_USERS", L"HKU"},
  }};
  return names;
}

bool equalsAsciiNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  // Only a to z are folded; every other character must match exactly.
  auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<RegistryPath> parseRegistryPath(std::wstring_view fullPath) {
  const size_t separator = fullPath.find(L'\\');
  // The root is the text before the first backslash, or all of it when there is none.
  // "HKCU\Software" gives HKEY_CURRENT_USER with "Software", and "HKLM" gives an empty subkey.
  const std::wstring_view rootText = fullPath.substr(0, separator);
  for (const RootName& name : rootNames()) {
    if (equalsAsciiNoCase(rootText, name.longName) || equalsAsciiNoCase(rootText, name.shortName)) {
      const std::wstring_view rest = separator == std::wstring_view::npos ? L"" : fullPath.substr(separator + 1);
      return RegistryPath{name.root, std::wstring(rest)};
    }
  }
  return std::nullopt;
}

std::wstring_view rootKeyName(HKEY root) {
  for (const RootName& name : rootNames()) {
    if (name.root == root) return name.longName;
  }
  // An unknown handle gives an empty name.
  return {};
}

}  // namespace duvrak

namespace duvrak::registry {

// HKEY_CLASSES_ROOT has no hive of its own, so it has no case here.
std::wstring_view hiveRootName(Hive hive) {
  switch (hive) {
    case Hive::LocalMachine: return L"HKEY_LOCAL_MACHINE";
    case Hive::CurrentUser: return L"HKEY_CURRENT_USER";
    case Hive::Users: return L"HKEY_USERS";
  }
  return {};
}

const char* hiveFileName(Hive hive) {
  switch (hive) {
    case Hive::LocalMachine: return "HKLM.reg";
    case Hive::CurrentUser: return "HKCU.reg";
    case Hive::Users: return "HKU.reg";
  }
  return "";
}

std::optional<KeyLocation> predefinedKeyLocation(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) return KeyLocation{Hive::LocalMachine, {}};
  if (root == HKEY_CURRENT_USER) return KeyLocation{Hive::CurrentUser, {}};
  if (root == HKEY_USERS) return KeyLocation{Hive::Users, {}};
  if (root == HKEY_CLASSES_ROOT) return KeyLocation{Hive::LocalMachine, {L"SOFTWARE", L"Classes"}};
  return std::nullopt;
}

std::optional<std::vector<std::wstring>> splitKeyPath(std::wstring_view path) {
  std::vector<std::wstring> names;
  // One trailing backslash is dropped, so "A\B\" splits like "A\B". An empty path yields no names
  // rather than failing.
  if (!path.empty() && path.back() == L'\\') path.remove_suffix(1);
  if (path.empty()) return names;
  size_t start = 0;
  while (true) {
    const size_t end = path.find(L'\\', start);
    const std::wstring_view name =
        path.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
    // An empty name, from a leading or doubled backslash, fails the whole path.
    if (name.empty()) return std::nullopt;
    names.emplace_back(name);
    if (end == std::wstring_view::npos) return names;
    start = end + 1;
  }
}

std::optional<KeyLocation> parseKeyLocation(std::wstring_view fullPath) {
  const std::optional<RegistryPath> parsed = parseRegistryPath(fullPath);
  if (!parsed) return std::nullopt;
  std::optional<KeyLocation> location = predefinedKeyLocation(parsed->root);
  std::optional<std::vector<std::wstring>> names = splitKeyPath(parsed->subKey);
  // Fails when the root is unknown or a name is empty. "HKCR\Foo" gives the LocalMachine hive with
  // {SOFTWARE, Classes, Foo}.
  if (!location || !names) return std::nullopt;
  location->path.insert(location->path.end(), std::make_move_iterator(names->begin()),
                        std::make_move_iterator(names->end()));
  return location;
}

}  // namespace duvrak::registry
