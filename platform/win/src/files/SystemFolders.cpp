// The Windows folder and the system folder of the prefix.
#include <windows.h>

#include "files/CallerBuffer.h"
#include "files/KnownFolders.h"

using namespace duvrak::files;

extern "C" UINT GetWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize) {
  return copyToCallerBuffer(knownFolderPath(KnownFolder::windows), lpBuffer, uSize);
}

extern "C" UINT GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize) {
  return copyToCallerBuffer(knownFolderPath(KnownFolder::windows) + L"\\System32", lpBuffer, uSize);
}
