/*
 * Keeps the module's process-wide state: its extension-module registration, instance, file name,
 * version texts and an optional language resource library. DvModuleAttach must run first, since
 * the file name it records is what the version look-up and DvLoadResourceDll build on.
 * DvResourceInstance prefers the language library, and the two override classes push either that
 * handle or the host's own onto the host's resource stack, popping it in their destructors.
 */
#include "DvModuleResources.h"

#include <afxwin.h>
#include <afxdllx.h>
#include <tchar.h>

#include "VersionInfo.h"
#include "acdocman.h"
#include "acutads.h"

namespace {

AFX_EXTENSION_MODULE gExtensionModule = {FALSE, nullptr, nullptr};
HINSTANCE gModuleInstance = nullptr;
TCHAR gModuleFileName[MAX_PATH] = _T("unknown");
TCHAR gFileVersion[256] = _T("");
TCHAR gProductVersion[256] = _T("");
HINSTANCE gResourceDll = nullptr;

void readVersionStrings() {
  SUBVERSIONSTRING table[] = {
      {_T("FileVersion"), static_cast<int>(_countof(gFileVersion)), gFileVersion},
      {_T("ProductVersion"), static_cast<int>(_countof(gProductVersion)), gProductVersion},
      {nullptr, 0, nullptr},
  };
  // The table ends with a null entry; on failure both version buffers stay empty.
  if (subGetVersionStrings(gModuleFileName, table, acutPrintf) == 0) {
    acutPrintf(_T("*** getFileVersionInfo() failed\n"));
  }
}

}  // namespace

void DvModuleAttach(HINSTANCE instance) {
  // Initialised once only; the instance is recorded only when the initialisation succeeds.
  if (!gExtensionModule.bInitialized && AfxInitExtensionModule(gExtensionModule, instance)) {
    gModuleInstance = instance;
    new CDynLinkLibrary(gExtensionModule);  // owned by the class library's module chain
  }
  DisableThreadLibraryCalls(instance);

  TCHAR fileName[MAX_PATH];
  const DWORD length = GetModuleFileName(instance, fileName, _countof(fileName));
  // A length equal to the buffer size means the name was cut, so it is not stored; the file name
  // stays "unknown" and the versions stay empty.
  if (length == 0 || length >= _countof(fileName)) {
    acutPrintf(_T("*** GetModuleFileName() failed\n"));
    return;
  }
  _tcscpy_s(gModuleFileName, fileName);
  readVersionStrings();
}

void DvModuleDetach() {
  if (gExtensionModule.bInitialized) {
    AfxTermExtensionModule(gExtensionModule);
    gExtensionModule.bInitialized = FALSE;
  }
}

HINSTANCE DvModuleInstance() { return gModuleInstance; }
LPCTSTR DvModuleFileName() { return gModuleFileName; }
LPCTSTR DvModuleFileVersion() { return gFileVersion; }
LPCTSTR DvModuleProductVersion() { return gProductVersion; }

int DvLoadResourceDll(LPCTSTR baseName, TCHAR letter) {
  if (letter == 0) return 1;
  CString path(gModuleFileName);
  // Without a backslash ReverseFind gives -1 and Left(0) an empty folder. "C:\App\mod.arx" with
  // "res" and 'I' gives "C:\App\resI.dll".
  const int folderEnd = path.ReverseFind(_T('\\'));
  path = path.Left(folderEnd + 1);
  path.AppendFormat(_T("%s%c.dll"), baseName, letter);
  HINSTANCE library = LoadLibrary(path);
  if (library == nullptr) {
    AfxMessageBox(path + _T("\nCouldn't load resource DLL!"), MB_ICONERROR);
    return 1;
  }
  // The previous library is freed only after the new one loaded, so a failed load keeps the old
  // one in use.
  DvFreeResourceDll();
  gResourceDll = library;
  return 1;
}

void DvFreeResourceDll() {
  if (gResourceDll != nullptr) {
    FreeLibrary(gResourceDll);
    gResourceDll = nullptr;
  }
}

HINSTANCE DvResourceInstance() { return gResourceDll != nullptr ? gResourceDll : gModuleInstance; }

DvResourceOverride::DvResourceOverride() { acDocManager->pushResourceHandle(DvResourceInstance()); }

DvResourceOverride::~DvResourceOverride() { acDocManager->popResourceHandle(); }

DvAcadResourceOverride::DvAcadResourceOverride() { acDocManager->pushAcadResourceHandle(); }

// One pop undoes either kind of push, so each constructor is matched by its own destructor.
DvAcadResourceOverride::~DvAcadResourceOverride() { acDocManager->popResourceHandle(); }
