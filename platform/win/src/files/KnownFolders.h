// The machine's and the user's Windows folders inside the prefix, and the environment
// variables Windows names them by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duvrak::files {

enum class KnownFolder {
  programFiles,        // C:\Program Files
  commonProgramFiles,  // C:\Program Files\Common Files
  programData,         // C:\ProgramData
  windows,             // C:\Windows
  userProfile,         // C:\users\<user>
  appData,             // C:\users\<user>\AppData\Roaming
  localAppData,        // C:\users\<user>\AppData\Local
  documents,           // C:\users\<user>\Documents
  temp,                // C:\users\<user>\Temp
};

// The name of the user the process runs as (the prefix's users\ folder is named after it).
std::wstring userName();

std::wstring knownFolderPath(KnownFolder folder);

// The value of a Windows variable of the prefix (ProgramFiles, CommonProgramFiles, ProgramData,
// ALLUSERSPROFILE, SystemDrive, SystemRoot, windir, USERPROFILE, USERNAME, HOMEDRIVE, HOMEPATH,
// APPDATA, LOCALAPPDATA, TEMP, TMP), the name matched without case; nothing for other names.
std::optional<std::wstring> windowsVariable(std::wstring_view name);

}  // namespace duvrak::files
