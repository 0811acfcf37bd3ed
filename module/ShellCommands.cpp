/*
 * Prints the module's status to the host's text screen, opens the help file beside the module, and
 * lists the loaded ObjectARX applications; each command is a short run of host calls with no state
 * kept between them.
 */
#include "ShellCommands.h"

#include <tchar.h>

#include "DocData.h"
#include "DvModuleResources.h"
#include "DvPathUtil.h"
#include "GlobVar.h"
#include "acedads.h"
#include "acutads.h"
#include "htmlhelp.h"

namespace {

const TCHAR kHelpFile[] = _T("Zavotrek.chm");
const TCHAR kDashLine[] = _T("--------------------------------\n");

}  // namespace

void showStatus() {
  acedTextPage();
  acutPrintf(_T("\n*** Generale ***\n"));
  acutPrintf(_T("Versione: %s\n"), DvModuleProductVersion());
  acutPrintf(_T("Build...: %s\n"), DvModuleFileVersion());
  acutPrintf(_T("Path....: %s\n"), DvModuleFileName());
  acutPrintf(_T("\n*** Ambiente ***\n"));
  // Finding the file may print its own line first.
  const LPCTSTR settingsFile = g_globVar.filePath();
  acutPrintf(_T("INI file: %s\n"), settingsFile);
  acutPrintf(_T("\n*** Disegno ***\n"));
  // CurDocData may give no document data; then the scale line is left out and the section ends
  // with its heading.
  if (const CDocData* data = CurDocData()) acutPrintf(_T("Scala 1:%d\n"), data->m_scale);
}

void helpCommand() { showHelp(HH_DISPLAY_TOC, 0); }

void showHelp(UINT command, DWORD_PTR data) {
  CString path;
  // The help path is the module's own path with its file name swapped for kHelpFile, so the file
  // must sit in the module's folder.
  DvReplaceFileName(path, DvModuleFileName(), kHelpFile);
  if (HtmlHelp(GetActiveWindow(), path, command, data) == nullptr) {
    acutPrintf(_T("*** file \"%s\" non disponibile\n"), path.GetString());
  }
}

void listLoadedArx() {
  resbuf* chain = acedArxLoaded();
  printLoadedArx(chain);
  // printLoadedArx only reads the chain; it is released here, after printing, with acutRelRb.
  acutRelRb(chain);
}

void printLoadedArx(const resbuf* chain) {
  acutPrintf(kDashLine);
  acutPrintf(_T("Elenco applicazioni ARx caricate\n"));
  acutPrintf(kDashLine);
  int count = 0;
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    // count grows only for string items, so the numbers stay consecutive when items of other types
    // are passed over.
    if (item->restype == RTSTR) acutPrintf(_T("%2d - %s\n"), ++count, item->resval.rstring);
  }
  acutPrintf(kDashLine);
}
