/*
 * Carries out dvreg's add, query and delete against the Win32 registry functions. Each command
 * first parses the key text through keyPath, which reports a bad root itself, and then opens keys
 * through ScopedRegKey. Query prints the key name and its values in the layout of the reg tool,
 * and printKey recurses into subkeys when asked. Delete removes a whole subtree depth-first, all
 * values of a key, or one value. Every failure is written to stderr and makes the command return
 * 1; success returns 0.
 */
#include "dvreg/Commands.h"

#include <cstdio>
#include <string>

#include "duvrak/RegistryPath.h"
#include "duvrak/ScopedRegKey.h"
#include "duvrak/Utf.h"
#include "dvreg/ValueText.h"

namespace dvreg {

namespace {

constexpr DWORD kMaxKeyNameChars = 256;      // 255 and the final NUL
constexpr DWORD kMaxValueNameChars = 16384;  // 16383 and the final NUL

// Turns a registry status into a short message; any status not listed is shown by its number.
std::string describe(LONG status) {
  switch (status) {
    case ERROR_FILE_NOT_FOUND: return "the key or value does not exist";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_BADDB:
    case ERROR_REGISTRY_CORRUPT: return "the registry file is not valid .reg text";
    case ERROR_CANTREAD: return "the registry file cannot be read";
    case ERROR_BAD_PATHNAME: return "the key path is not valid";
    case ERROR_INVALID_PARAMETER: return "a name is not valid";
    default: return "error " + std::to_string(status);
  }
}

int fail(const std::string& message) {
  std::fprintf(stderr, "dvreg: %s\n", message.c_str());
  return 1;
}

int fail(LONG status, const std::wstring& what) { return fail(describe(status) + ": " + duvrak::toUtf8(what)); }

void print(const std::wstring& text) { std::fputs(duvrak::toUtf8(text).c_str(), stdout); }

// An empty name is the key's default value, shown as "(Default)".
std::wstring valueLabel(const std::wstring& name) { return name.empty() ? L"(Default)" : name; }

// Example: with root name R, subKey "Software\X" and /ve, the result is "R\Software\X
// [(Default)]"; with no value name it has no bracket.
std::wstring fullName(const Arguments& arguments, const duvrak::RegistryPath& path) {
  std::wstring text(duvrak::rootKeyName(path.root));
  if (!path.subKey.empty()) text += L'\\' + path.subKey;
  if (arguments.valueName) text += L" [" + valueLabel(*arguments.valueName) + L']';
  return text;
}

void printValue(const std::wstring& name, const Value& value) {
  print(L"    " + valueLabel(name) + L"    " + typeName(value.type) + L"    " + displayText(value) + L'\n');
}

// Prints the path, then one line per value, then a blank line, then the subkeys. Without recursion
// each subkey appears as a path line only. With recursion each subkey is opened and printed as a
// full block. The first failing call stops the walk, and its status is returned.
LONG printKey(HKEY key, const std::wstring& path, bool recursive) {
  print(path + L'\n');
  std::vector<wchar_t> name(kMaxValueNameChars);
  for (DWORD index = 0;; ++index) {
    // The length is reset on each pass because RegEnumValueW replaces it with the length of the
    // name it found.
    DWORD length = kMaxValueNameChars;
    LONG status = RegEnumValueW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    Value value;
    if (status == ERROR_SUCCESS) status = readValue(key, std::wstring(name.data(), length), value);
    if (status != ERROR_SUCCESS) return status;
    printValue(std::wstring(name.data(), length), value);
  }
  print(L"\n");
  for (DWORD index = 0;; ++index) {
    wchar_t subkey[kMaxKeyNameChars];
    const LONG status = RegEnumKeyW(key, index, subkey, kMaxKeyNameChars);
    if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    const std::wstring subkeyPath = path + L'\\' + subkey;
    if (!recursive) {
      print(subkeyPath + L'\n');
      continue;
    }
    // The child key is closed when each iteration ends, so only one handle per level of depth
    // stays open.
    duvrak::ScopedRegKey child;
    if (const LONG opened = RegOpenKeyExW(key, subkey, 0, KEY_READ, child.out()); opened != ERROR_SUCCESS)
      return opened;
    if (const LONG printed = printKey(child.get(), subkeyPath, true); printed != ERROR_SUCCESS) return printed;
  }
}

// Deletes parent\name with everything below it.
LONG deleteTree(HKEY parent, const std::wstring& name) {
  {
    duvrak::ScopedRegKey key;
    if (const LONG status = RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, key.out()); status != ERROR_SUCCESS) {
      return status;
    }
    wchar_t subkey[kMaxKeyNameChars];
    LONG status;
    while ((status = RegEnumKeyW(key.get(), 0, subkey, kMaxKeyNameChars)) == ERROR_SUCCESS) {
      if (const LONG deleted = deleteTree(key.get(), subkey); deleted != ERROR_SUCCESS) return deleted;
    }
    if (status != ERROR_NO_MORE_ITEMS) return status;
  }
  return RegDeleteKeyW(parent, name.c_str());
}

// Like deleteTree, this always reads index 0, because each deletion shifts the remaining values
// down.
LONG deleteAllValues(HKEY key) {
  std::vector<wchar_t> name(kMaxValueNameChars);
  while (true) {
    DWORD length = kMaxValueNameChars;
    const LONG status = RegEnumValueW(key, 0, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    if (const LONG deleted = RegDeleteValueW(key, name.data()); deleted != ERROR_SUCCESS) return deleted;
  }
}

// The message is printed here, so callers only return 1 when no path comes back.
std::optional<duvrak::RegistryPath> keyPath(const Arguments& arguments) {
  std::optional<duvrak::RegistryPath> path = duvrak::parseRegistryPath(arguments.key);
  if (!path) fail("\"" + duvrak::toUtf8(arguments.key) + "\" does not start with HKLM, HKCU, HKCR or HKU");
  return path;
}

}  // namespace

// The value is built from /t, /d and /s before the registry is touched, so bad data fails without
// any change.
int runAdd(const Arguments& arguments) {
  const std::optional<duvrak::RegistryPath> path = keyPath(arguments);
  if (!path) return 1;
  std::optional<Value> wanted;
  if (arguments.valueName) {
    std::string error;
    wanted = valueFromData(arguments.type, arguments.data, arguments.separator, error);
    if (!wanted) return fail(error);
  }

  // What is already there needs no write access, so running a setup again changes nothing.
  {
    duvrak::ScopedRegKey existing;
    // If the key cannot be opened for reading, this step is skipped and the key is created below.
    // A key given without a value name counts as done once it exists.
    if (RegOpenKeyExW(path->root, path->subKey.c_str(), 0, KEY_READ, existing.out()) == ERROR_SUCCESS) {
      if (!wanted) return 0;
      Value current;
      const LONG status = readValue(existing.get(), *arguments.valueName, current);
      if (status == ERROR_SUCCESS && current == *wanted) return 0;
      // A value that is missing or unreadable falls through to the write. A value with different
      // data is overwritten only with /f.
      if (status == ERROR_SUCCESS && !arguments.force) {
        return fail("the value exists with other data (add /f to overwrite it): " +
                    duvrak::toUtf8(fullName(arguments, *path)));
      }
    }
  }
  duvrak::ScopedRegKey key;
  // RegCreateKeyExW opens the key if it exists and creates it, along with any missing parents, if
  // it does not.
  if (const LONG status = RegCreateKeyExW(path->root, path->subKey.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                          nullptr, key.out(), nullptr);
      status != ERROR_SUCCESS) {
    return fail(status, fullName(arguments, *path));
  }
  if (wanted) {
    if (const LONG status = writeValue(key.get(), *arguments.valueName, *wanted); status != ERROR_SUCCESS) {
      return fail(status, fullName(arguments, *path));
    }
  }
  return 0;
}

int runQuery(const Arguments& arguments) {
  const std::optional<duvrak::RegistryPath> path = keyPath(arguments);
  if (!path) return 1;
  duvrak::ScopedRegKey key;
  if (const LONG status = RegOpenKeyExW(path->root, path->subKey.c_str(), 0, KEY_READ, key.out());
      status != ERROR_SUCCESS) {
    return fail(status, fullName(arguments, *path));
  }
  std::wstring keyText(duvrak::rootKeyName(path->root));
  if (!path->subKey.empty()) keyText += L'\\' + path->subKey;
  // For a single value, the key line is printed only after the value has been read, so a failure
  // prints nothing on stdout.
  if (arguments.valueName) {
    Value value;
    if (const LONG status = readValue(key.get(), *arguments.valueName, value); status != ERROR_SUCCESS) {
      return fail(status, fullName(arguments, *path));
    }
    print(keyText + L'\n');
    printValue(*arguments.valueName, value);
    return 0;
  }
  if (const LONG status = printKey(key.get(), keyText, arguments.recursive); status != ERROR_SUCCESS) {
    return fail(status, keyText);
  }
  return 0;
}

int runDelete(const Arguments& arguments) {
  const std::optional<duvrak::RegistryPath> path = keyPath(arguments);
  if (!path) return 1;
  // Every delete needs /f; without it nothing is opened.
  if (!arguments.force) return fail("nothing deleted: add /f to delete " + duvrak::toUtf8(fullName(arguments, *path)));

  if (!arguments.valueName && !arguments.allValues) {
    // Example: "Software\A\B" gives parent "Software\A" and name "B"; "Software" has no backslash,
    // so the parent is the root itself and the name is "Software".
    const size_t split = path->subKey.find_last_of(L'\\');
    if (path->subKey.empty()) return fail("a root key cannot be deleted");
    duvrak::ScopedRegKey parent;
    const std::wstring parentPath = split == std::wstring::npos ? L"" : path->subKey.substr(0, split);
    LONG status = RegOpenKeyExW(path->root, parentPath.c_str(), 0, KEY_READ, parent.out());
    if (status == ERROR_SUCCESS)
      status = deleteTree(parent.get(), path->subKey.substr(split == std::wstring::npos ? 0 : split + 1));
    return status == ERROR_SUCCESS ? 0 : fail(status, fullName(arguments, *path));
  }
  duvrak::ScopedRegKey key;
  LONG status = RegOpenKeyExW(path->root, path->subKey.c_str(), 0, KEY_READ | KEY_WRITE, key.out());
  if (status == ERROR_SUCCESS) {
    // /va removes every value but keeps the key and its subkeys; /v or /ve removes one value.
    status =
        arguments.allValues ? deleteAllValues(key.get()) : RegDeleteValueW(key.get(), arguments.valueName->c_str());
  }
  return status == ERROR_SUCCESS ? 0 : fail(status, fullName(arguments, *path));
}

}  // namespace dvreg
