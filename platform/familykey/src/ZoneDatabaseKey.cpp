/*
 * Resolves the zone database password. A non-empty environment variable wins. Otherwise the key
 * file found by acedFindFile is read through readPrivateKeyFile. Each refusal prints one English
 * line with the path and returns an Italian problem text with an empty password. A key file not
 * found on the search path yields only the problem text, with nothing printed.
 */
#include "ZoneDatabaseKey.h"

#include <algorithm>
#include <vector>

#include "acedads.h"
#include "acutads.h"
#include "duvrak/PrivateKeyFile.h"
#include "duvrak/WinFormat.h"
#include "windows.h"

namespace duvrak {

namespace {

constexpr wchar_t kPasswordVariable[] = L"ZAVOTREK_DB_PASSWORD";
constexpr wchar_t kKeyFileName[] = L"Zavotrek.key";

// The variable's value; empty when it is not set. The buffer is wiped once the value is copied.
std::wstring environmentPassword() {
  // With no buffer, the call returns the size needed, counting the terminating null; 0 means the
  // variable is not set.
  const DWORD needed = GetEnvironmentVariableW(kPasswordVariable, nullptr, 0);
  if (needed == 0) return {};
  std::vector<wchar_t> buffer(needed);
  const DWORD length = GetEnvironmentVariableW(kPasswordVariable, buffer.data(), needed);
  // On success the second call returns the length without the null, so it must be below needed.
  // For "abc" the first call gives 4 and the second 3. A value that grew between the calls returns
  // a larger size, and the result is empty.
  std::wstring value = length > 0 && length < needed ? std::wstring(buffer.data(), length) : std::wstring();
  std::fill(buffer.begin(), buffer.end(), L'\0');
  return value;
}

ZoneDatabasePasswordSetting keyFileProblem(const wchar_t* format, const wchar_t* path) {
  return {{}, formatWideV(format, path)};
}

ZoneDatabasePasswordSetting keyFilePassword() {
  wchar_t path[MAX_PATH];
  // No file with that name on the support path: the problem text is returned and nothing is
  // printed.
  if (acedFindFile(kKeyFileName, path, MAX_PATH) != RTNORM) {
    return {{},
            formatWideV(L"La password del database non è impostata: la variabile d'ambiente %s non è impostata e "
                        L"sul percorso di ricerca non c'è un file di chiave \"%s\" (un file normale).",
                        kPasswordVariable, kKeyFileName)};
  }
  std::wstring secret;
  // The secret is returned only for Read; every other status returns an empty password with a
  // problem text.
  switch (readPrivateKeyFile(path, secret)) {
    case PrivateKeyStatus::Read: return {std::move(secret), {}};
    case PrivateKeyStatus::NotPrivate:
      acutPrintf(L"*** %s can be read by group or others: key ignored.\n", path);
      return keyFileProblem(
          L"Il file di chiave della password del database \"%s\" è leggibile da altri utenti: "
          L"non è stato usato.",
          path);
    case PrivateKeyStatus::Unreadable:
      acutPrintf(L"*** %s cannot be read: key ignored.\n", path);
      return keyFileProblem(
          L"Il file di chiave della password del database \"%s\" non si può leggere o non è un "
          L"file normale.",
          path);
    case PrivateKeyStatus::Malformed:
      acutPrintf(L"*** %s holds no valid key: key ignored.\n", path);
      return keyFileProblem(L"Il file di chiave della password del database \"%s\" non contiene una password valida.",
                            path);
    // NotFound leads to the "does not exist" problem below, with no printed line.
    case PrivateKeyStatus::NotFound: break;
  }
  return keyFileProblem(L"Il file di chiave della password del database \"%s\" non esiste.", path);
}

}  // namespace

ZoneDatabasePasswordSetting zoneDatabasePasswordSetting() {
  std::wstring password = environmentPassword();
  // A set but empty variable counts as unset, so the key file is tried.
  if (!password.empty()) return {std::move(password), {}};
  return keyFilePassword();
}

// The problem text is dropped here; zoneDatabasePasswordSetting gives the reason.
std::wstring zoneDatabasePassword() { return zoneDatabasePasswordSetting().password; }

}  // namespace duvrak
