#include "LtxLibrary.h"

#include <utility>

#include "LauncherPaths.h"

namespace {

constexpr LPCWSTR kLtxFileName = L"LTX.DLL";

// The full file name with its file name part (everything after the last backslash, slash or
// colon) replaced by pszName; empty when there is no folder part, so that a bare name is never
// looked up along a search order.
CString subReplaceFileName(const CString& strFile, LPCWSTR pszName) {
  int nEnd = strFile.GetLength();
  while (nEnd > 0 && strFile[nEnd - 1] != L'\\' && strFile[nEnd - 1] != L'/' && strFile[nEnd - 1] != L':') --nEnd;
  return nEnd == 0 ? CString() : strFile.Left(nEnd) + pszName;
}

}  // namespace

CLtxLibrary::CLtxLibrary(std::vector<CString> arrNames) {
  for (CString& strName : arrNames) {
    m_strLibraryName = std::move(strName);
    m_hLibrary = LoadLibraryW(m_strLibraryName);
    if (m_hLibrary != nullptr) break;
  }
}

CLtxLibrary::~CLtxLibrary() {
  if (m_hLibrary != nullptr) FreeLibrary(m_hLibrary);
}

int CLtxLibrary::Install(int nHostCode, const char* pszProductKey, int nInstallFlag, const char* pszLtxFolder) const {
  if (m_strLibraryName.IsEmpty()) return kLtxMissing;
  const HMODULE hLibrary = LoadLibraryW(m_strLibraryName);
  if (hLibrary == nullptr) return kLtxMissing;
  // Through the generic function type, which converts to any other without a warning.
  const auto pfnInstall =
      reinterpret_cast<LTXINSTALLPROC>(reinterpret_cast<void (*)()>(GetProcAddress(hLibrary, "Install")));
  const int nResult =
      pfnInstall != nullptr ? pfnInstall(nHostCode, pszProductKey, nInstallFlag, pszLtxFolder) : kLtxMissing;
  FreeLibrary(hLibrary);
  return nResult;
}

std::vector<CString> subGetLtxLibraryNames() {
  std::vector<CString> arrNames;
  WCHAR szModule[MAX_PATH] = L"";
  const DWORD cchModule = GetModuleFileNameW(nullptr, szModule, MAX_PATH);
  if (cchModule > 0 && cchModule < MAX_PATH) {
    const CString strBeside = subReplaceFileName(CString(szModule, static_cast<int>(cchModule)), kLtxFileName);
    if (!strBeside.IsEmpty()) arrNames.push_back(strBeside);
  }
  WCHAR szSystem[MAX_PATH] = L"";
  const UINT cchSystem = GetSystemDirectoryW(szSystem, MAX_PATH);
  if (cchSystem > 0 && cchSystem < MAX_PATH) arrNames.push_back(subMakePath(szSystem, kLtxFileName));
  return arrNames;
}

const CLtxLibrary& subGetLtxLibrary() {
  static const CLtxLibrary library(subGetLtxLibraryNames());
  return library;
}
