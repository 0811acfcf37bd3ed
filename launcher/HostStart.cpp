/*
 * Builds each host's command line from the quoted executable in info.location, then for AutoCAD
 * the "/p" profile, then an optional "/b" script, and passes it to subStartHost, which appends the
 * extra words and starts the process with appPath as its current folder. For AutoCAD the profile
 * is read from info.profile, so the profile step must have filled it first. The launcher never
 * waits on the host, and both process handles are closed at once. When the start fails, an error
 * box shows the full command line and the system's error text.
 */
#include "HostStart.h"

#include "LauncherBoxes.h"
#include "LauncherPaths.h"
#include "VersionInfo.h"

namespace {

// The start-up script piece: "DVRK.scr" in default mode, "<appName>.scr" in "/APP:" mode only when
// that file lies in appPath.
void subAppendScript(CString& strCmdLine, LPCWSTR pszAppName, LPCWSTR pszAppPath, BOOL bDefaultMode) {
  // In default mode the script is always named, and its existence is not checked.
  if (bDefaultMode) {
    strCmdLine += L" /b \"DVRK.scr\"";
    return;
  }
  CString strScript;
  // For example, appPath "C:\Qvx\Foo" and appName "Foo" give "C:\Qvx\Foo\Foo.scr", while the piece
  // added names only "Foo.scr", since the process starts in appPath.
  strScript.Format(L"%s\\%s.scr", pszAppPath, pszAppName);
  // When the script is missing, no "/b" is added and the host starts without a script.
  if (GetFileAttributesW(strScript) == INVALID_FILE_ATTRIBUTES) return;
  CString strPiece;
  strPiece.Format(L" /b \"%s.scr\"", pszAppName);
  strCmdLine += strPiece;
}

// Appends the other words and starts the process in appPath without waiting for it.
void subStartHost(CString strCmdLine, LPCWSTR pszAppPath, LPCWSTR pszExtraArgs) {
  // A null or empty argument adds nothing, so no trailing space is appended.
  if (pszExtraArgs != nullptr && *pszExtraArgs != L'\0') {
    strCmdLine += L' ';
    strCmdLine += pszExtraArgs;
  }
  STARTUPINFOW startupInfo = {};
  startupInfo.cb = sizeof(startupInfo);
  PROCESS_INFORMATION processInfo = {};
  // CreateProcessW may write into the command line: it gets a buffer of its own.
  CString strBuffer = strCmdLine;
  if (CreateProcessW(nullptr, strBuffer.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, pszAppPath, &startupInfo,
                     &processInfo)) {
    strBuffer.ReleaseBuffer();
    CloseHandle(processInfo.hProcess);
    CloseHandle(processInfo.hThread);
    return;
  }
  // The code is saved before ReleaseBuffer and set again just before subGetSysErrorText, so the
  // text describes the failed CreateProcessW.
  const DWORD dwError = GetLastError();
  strBuffer.ReleaseBuffer();
  WCHAR szErrorText[256] = L"";
  SetLastError(dwError);
  subGetSysErrorText(szErrorText, _countof(szErrorText));
  // strCmdLine already holds the extra words here, so the box shows exactly what was tried.
  subErrorBox(L"Impossibile eseguire il programma:\n%s\n\nErrore %lu: %s", static_cast<LPCWSTR>(strCmdLine), dwError,
              szErrorText);
}

// The quotes keep a folder with spaces as a single word.
CString subQuotedExecutable(const AcadInfo& info, LPCWSTR pszExecutable) {
  CString strCmdLine;
  strCmdLine.Format(L"\"%s\"", static_cast<LPCWSTR>(subMakePath(info.location, pszExecutable)));
  return strCmdLine;
}

}  // namespace

void subStartAcad(const AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszExtraArgs, BOOL bDefaultMode,
                  BOOL bAcadLt) {
  // AutoCAD LT gets only its executable and the extra words: no profile and no script.
  if (bAcadLt) {
    subStartHost(subQuotedExecutable(info, L"ACADLT.exe"), pszAppPath, pszExtraArgs);
    return;
  }
  CString strCmdLine;
  strCmdLine.Format(L"\"%s\" /p \"%s\"", static_cast<LPCWSTR>(subMakePath(info.location, L"ACAD.exe")),
                    static_cast<LPCWSTR>(info.profile));
  subAppendScript(strCmdLine, pszAppName, pszAppPath, bDefaultMode);
  subStartHost(strCmdLine, pszAppPath, pszExtraArgs);
}

void subStartBricscad(const AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszExtraArgs,
                      BOOL bDefaultMode) {
  CString strCmdLine = subQuotedExecutable(info, L"Bricscad.exe");
  subAppendScript(strCmdLine, pszAppName, pszAppPath, bDefaultMode);
  subStartHost(strCmdLine, pszAppPath, pszExtraArgs);
}

void subStartZwcad(const AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszExtraArgs,
                   BOOL bDefaultMode) {
  CString strCmdLine = subQuotedExecutable(info, L"ZWCAD.exe");
  subAppendScript(strCmdLine, pszAppName, pszAppPath, bDefaultMode);
  subStartHost(strCmdLine, pszAppPath, pszExtraArgs);
}
