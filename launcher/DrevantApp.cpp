/*
 * Runs the launcher's single pass in order. It reads its own file name and version texts, parses
 * the command line, resolves the application path, and in default mode deletes stale DBX files. It
 * then detects the installs, lets one be chosen and runs that host's steps; every path ends by
 * returning FALSE.
 */
#include "DrevantApp.h"

#include "CadHosts.h"
#include "CommandLine.h"
#include "HostChoice.h"
#include "HostDispatch.h"
#include "LauncherBoxes.h"
#include "LauncherGlobals.h"
#include "LauncherRegistry.h"
#include "StaleDbx.h"
#include "VersionInfo.h"

BEGIN_MESSAGE_MAP(DrevantApp, CWinApp)
END_MESSAGE_MAP()

BOOL DrevantApp::InitInstance() {
  if (GetModuleFileNameW(nullptr, g_szModuleFileName, _countof(g_szModuleFileName)) == 0) {
    subErrorBox(L"GetModuleFileName() failed!");
    return FALSE;
  }
  SUBVERSIONSTRING versionStrings[] = {
      {L"ProductVersion", _countof(g_szProductVersion), g_szProductVersion},
      {L"LegalCopyright", _countof(g_szLegalCopyright), g_szLegalCopyright},
      {nullptr, 0, nullptr},
  };
  // The version table ends with an all-null entry, and a zero result ends the pass.
  if (subGetVersionStrings(g_szModuleFileName, versionStrings, subErrorBox) == 0) return FALSE;

  DrevantOptions options;
  subParseCommandLine(m_lpCmdLine, options);
  if (options.showUsage) {
    subInfoBox(L"Drevant %s\n%s\n\nUso: Drevant [/APP:AppName] [/U | /UNINST] [/LIST]", g_szProductVersion,
               g_szLegalCopyright);
    return FALSE;
  }

  CString strAppPath;
  // Without the application path nothing is detected or started.
  if (subGetAppPath(options.appName, strAppPath, TRUE) != ERROR_SUCCESS) return FALSE;
  if (options.defaultMode) subDeleteStaleDbx();

  CadInstalls installs;
  subDetectCadHosts(installs);
  // A pass with /LIST or two or more installs shows the dialog here.
  const HostChoice choice = subChooseCadHost(installs, options.alwaysList);
  switch (choice.outcome) {
    case HostChoice::Cancelled: return FALSE;
    case HostChoice::NoneInstalled:
      subErrorBox(L"Nessun software CAD compatibile con %s installato su questo computer.",
                  static_cast<LPCWSTR>(options.appName));
      return FALSE;
    case HostChoice::Chosen: break;
  }

  // The pointers refer to options and strAppPath, so they stay valid only while InitInstance runs.
  const HostPass pass = {options.appName, strAppPath, options.extraArgs, options.defaultMode, options.install};
  // choice.entry indexes the list of choice.host, which is the order subHostOfCombinedIndex
  // decodes.
  subRunHostSteps(choice.host, installs.lists[choice.host][choice.entry], pass);
  return FALSE;
}
