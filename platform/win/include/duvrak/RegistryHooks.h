// Test hooks on the registry: failures on demand and a forced re-read of the hive files.
#pragma once

#include "windef.h"

namespace duvrak {

// The registry functions a hook can make fail.
enum class RegistryFunction {
  RegOpenKeyExW,
  RegOpenKeyW,
  RegCreateKeyExW,
  RegCreateKeyW,
  RegQueryValueExW,
  RegSetValueExW,
  RegEnumKeyW,
  RegEnumKeyExW,
  RegEnumValueW,
  RegQueryInfoKeyW,
  RegDeleteValueW,
  RegDeleteKeyW,
  RegFlushKey,
};

// After `skip` further calls of `function` that run normally, the next `count` calls return `error`
// without doing anything. A later call for the same function replaces the earlier request.
void failRegistryCalls(RegistryFunction function, LONG error, unsigned count = 1, unsigned skip = 0);

// Drops every pending failure.
void clearRegistryFailures();

// Forgets the loaded hives and access rules, so the next call reads the files again. Open keys stay
// valid.
void resetRegistryCache();

}  // namespace duvrak
