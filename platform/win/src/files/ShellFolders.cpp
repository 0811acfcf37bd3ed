/*
 * Answers SHGetFolderPathW for the supported CSIDL values by mapping each to a KnownFolder, then
 * resolves that folder's Windows path to a native one to see whether it exists, making it when
 * CSIDL_FLAG_CREATE is set. The caller receives the Windows form of the path.
 */
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "files/CallerBuffer.h"
#include "files/KnownFolders.h"
#include "files/PathResolver.h"
#include "files/Win32Errors.h"
#include "shlobj.h"
#include "winbase.h"

using namespace duvrak::files;

namespace {

std::optional<KnownFolder> folderOf(int csidl) {
  // The flag bits are removed before matching, so CSIDL_APPDATA | CSIDL_FLAG_CREATE still gives
  // the AppData folder.
  switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_PERSONAL: return KnownFolder::documents;
    case CSIDL_APPDATA: return KnownFolder::appData;
    case CSIDL_LOCAL_APPDATA: return KnownFolder::localAppData;
    case CSIDL_COMMON_APPDATA: return KnownFolder::programData;
    case CSIDL_WINDOWS: return KnownFolder::windows;
    case CSIDL_PROGRAM_FILES: return KnownFolder::programFiles;
    case CSIDL_PROFILE: return KnownFolder::userProfile;
    case CSIDL_PROGRAM_FILES_COMMON: return KnownFolder::commonProgramFiles;
    default: return std::nullopt;
  }
}

}  // namespace

extern "C" HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR pszPath) {
  const std::optional<KnownFolder> folder = folderOf(csidl);
  // An unsupported CSIDL or a null buffer is refused before anything is resolved or made.
  if (!folder || !pszPath) return E_INVALIDARG;
  const std::wstring path = knownFolderPath(*folder);
  const NativePath native = resolveWindowsPath(path);
  if (!native) return HRESULT_FROM_WIN32(native.error);

  std::error_code ec;
  // An error while checking counts as the folder not existing.
  bool exists = std::filesystem::is_directory(native.path, ec);
  if (!exists && (csidl & CSIDL_FLAG_CREATE)) {
    std::filesystem::create_directories(native.path, ec);
    // create_directories reports a system error_code, whose value is taken as an errno for the
    // Win32 translation.
    if (ec) return HRESULT_FROM_WIN32(win32ErrorFromErrno(ec.value(), native.path));
    exists = true;
  }
  if (copyToCallerBuffer(path, pszPath, MAX_PATH) > path.size()) return E_FAIL;
  // S_FALSE when the folder is missing and was not made; the path is delivered either way.
  return exists ? S_OK : S_FALSE;
}
