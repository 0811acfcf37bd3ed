// The binding to the LTX Library's Install, the outside runtime that lets AutoCAD LT load the
// family's module. The library is looked for only where a planted copy cannot come first: beside
// the launcher's executable (by its absolute path), else in the system folder; never in the
// current folder or along the search path.
#pragma once

#include <afx.h>
#include <windows.h>

#include <vector>

// The call the launcher makes: cdecl, four 32-bit arguments, 32-bit result, 0 = done.
typedef int (*LTXINSTALLPROC)(int nHostCode, const char* pszProductKey, int nInstallFlag, const char* pszLtxFolder);

// What a call returns when the library or its entry "Install" is missing.
constexpr int kLtxMissing = 10;

class CLtxLibrary {
 public:
  // Tries the names in order until one loads; the name tried last is remembered and the library
  // that loaded stays loaded while this object lives.
  explicit CLtxLibrary(std::vector<CString> arrNames);
  ~CLtxLibrary();
  CLtxLibrary(const CLtxLibrary&) = delete;
  CLtxLibrary& operator=(const CLtxLibrary&) = delete;

  // The remembered name (empty when there was none to try).
  const CString& GetLibraryName() const { return m_strLibraryName; }

  // Loads the library by the remembered name, calls its "Install" and frees it again; kLtxMissing
  // without calling anything when the library or the entry is missing.
  int Install(int nHostCode, const char* pszProductKey, int nInstallFlag, const char* pszLtxFolder) const;

 private:
  CString m_strLibraryName;
  HMODULE m_hLibrary = nullptr;
};

// The names the launcher's binding tries: LTX.DLL in the executable's folder, then in the system
// folder.
std::vector<CString> subGetLtxLibraryNames();

// The launcher's binding, made at its first use and kept until the program ends.
const CLtxLibrary& subGetLtxLibrary();
