// GetFileVersionInfoSizeW / GetFileVersionInfoW / VerQueryValueW over the VERSIONINFO resource that a
// binary carries in its ".rsrc" section.
#include <windows.h>

#include <cstring>
#include <system_error>

#include "VersionBlock.h"
#include "duvrak/PathMapping.h"

namespace {

// The version block of the binary at a Windows path; empty with the error that explains why.
std::vector<std::byte> versionBlockOf(LPCWSTR path, DWORD& error) {
  // A null or empty path fails with ERROR_INVALID_PARAMETER before any path mapping is tried.
  if (!path || !*path) {
    error = ERROR_INVALID_PARAMETER;
    return {};
  }
  // Both an unmappable path and a path that is not a regular file report ERROR_FILE_NOT_FOUND. The
  // error_code overload keeps is_regular_file from throwing.
  const std::optional<std::filesystem::path> native = duvrak::toNativePath(path);
  std::error_code ec;
  if (!native || !std::filesystem::is_regular_file(*native, ec)) {
    error = ERROR_FILE_NOT_FOUND;
    return {};
  }
  const duvrak::ResourceScript script = duvrak::loadResourceScript(*native);
  // A binary whose resources hold no VERSIONINFO reports ERROR_RESOURCE_TYPE_NOT_FOUND.
  if (!script.version) {
    error = ERROR_RESOURCE_TYPE_NOT_FOUND;
    return {};
  }
  error = ERROR_SUCCESS;
  return duvrak::buildVersionBlock(*script.version);
}

}  // namespace

extern "C" DWORD GetFileVersionInfoSizeW(LPCWSTR lptstrFilename, LPDWORD lpdwHandle) {
  // The handle is always set to 0, and GetFileVersionInfoW ignores its handle argument.
  if (lpdwHandle) *lpdwHandle = 0;
  DWORD error = ERROR_SUCCESS;
  const std::vector<std::byte> block = versionBlockOf(lptstrFilename, error);
  if (block.empty()) {
    SetLastError(error);
    return 0;
  }
  return static_cast<DWORD>(block.size());
}

extern "C" BOOL GetFileVersionInfoW(LPCWSTR lptstrFilename, DWORD /*dwHandle*/, DWORD dwLen, LPVOID lpData) {
  if (!lpData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD error = ERROR_SUCCESS;
  // The block is rebuilt from the binary on every call; nothing is kept from an earlier
  // GetFileVersionInfoSizeW call.
  const std::vector<std::byte> block = versionBlockOf(lptstrFilename, error);
  if (block.empty()) {
    SetLastError(error);
    return FALSE;
  }
  // A buffer smaller than the block fails with ERROR_INSUFFICIENT_BUFFER and nothing is copied.
  // The needed size is what GetFileVersionInfoSizeW returns.
  if (dwLen < block.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(lpData, block.data(), block.size());
  return TRUE;
}

extern "C" BOOL VerQueryValueW(LPCVOID pBlock, LPCWSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer || !puLen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  void* value = nullptr;
  UINT length = 0;
  // The sub-block lookup is done by queryVersionBlock. On failure *puLen is zeroed and *lplpBuffer
  // is left as the caller passed it.
  if (!duvrak::queryVersionBlock(pBlock, lpSubBlock, &value, &length)) {
    *puLen = 0;
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  *lplpBuffer = value;
  *puLen = length;
  return TRUE;
}
