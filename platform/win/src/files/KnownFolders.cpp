#include "files/KnownFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "duvrak/Utf.h"
#include "duvrak/CaseFold.h"

namespace duvrak::files {

std::wstring userName() {
  // The password entry of the effective user is tried first; an entry with an empty name falls
  // through to the next source.
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name) {
    return fromUtf8(entry->pw_name);
  }
  if (const char* user = std::getenv("USER"); user && *user) return fromUtf8(user);
  // The last fallback, so the user name, and with it the profile path, is never empty.
  return L"user";
}

std::wstring knownFolderPath(KnownFolder folder) {
  const std::wstring profile = L"C:\\users\\" + userName();
  switch (folder) {
    case KnownFolder::programFiles: return L"C:\\Program Files";
    case KnownFolder::commonProgramFiles: return L"C:\\Program Files\\Common Files";
    case KnownFolder::programData: return L"C:\\ProgramData";
    case KnownFolder::windows: return L"C:\\Windows";
    case KnownFolder::userProfile: return profile;
    case KnownFolder::appData: return profile + L"\\AppData\\Roaming";
    case KnownFolder::localAppData: return profile + L"\\AppData\\Local";
    case KnownFolder::documents: return profile + L"\\Documents";
    case KnownFolder::temp: return profile + L"\\Temp";
  }
  // Reached only for a value outside the enumerators, which gives an empty path.
  return {};
}

std::optional<std::wstring> windowsVariable(std::wstring_view name) {
  struct FolderVariable {
    std::wstring_view name;
    KnownFolder folder;
  };
  // Several names may give one folder: TEMP and TMP both give the Temp folder, and ALLUSERSPROFILE
  // gives ProgramData.
  static constexpr FolderVariable kFolderVariables[] = {
      {L"ProgramFiles", KnownFolder::programFiles},
      {L"CommonProgramFiles", KnownFolder::commonProgramFiles},
      {L"ProgramData", KnownFolder::programData},
      {L"ALLUSERSPROFILE", KnownFolder::programData},
      {L"SystemRoot", KnownFolder::windows},
      {L"windir", KnownFolder::windows},
      {L"USERPROFILE", KnownFolder::userProfile},
      {L"APPDATA", KnownFolder::appData},
      {L"LOCALAPPDATA", KnownFolder::localAppData},
      {L"TEMP", KnownFolder::temp},
      {L"TMP", KnownFolder::temp},
  };
  for (const FolderVariable& variable : kFolderVariables) {
    if (equalNoCase(name, variable.name)) return knownFolderPath(variable.folder);
  }
  if (equalNoCase(name, L"SystemDrive") || equalNoCase(name, L"HOMEDRIVE")) return L"C:";
  if (equalNoCase(name, L"HOMEPATH")) return L"\\users\\" + userName();
  if (equalNoCase(name, L"USERNAME")) return userName();
  return std::nullopt;
}

}  // namespace duvrak::files
