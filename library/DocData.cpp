#include "DocData.h"

#include <afxdlgs.h>

#include "DataManager.h"
#include "DvModuleResources.h"
#include "DvPathUtil.h"
#include "DvSysVars.h"

namespace {

// Lives from the module's start-up to its unload.
CDataManager<CDocData> docDataManager;

const TCHAR kCfgExtension[] = _T("cfg");
const TCHAR kCfgFilter[] = _T("File di configurazione (*.cfg)|*.cfg||");

}  // namespace

CDocData::CDocData(AcApDocument* document) : m_pDoc(document), m_errors(0, 8) {}

int CDocData::SelectCfgFile(bool open) {
  DWORD flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING;
  flags |= open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT;
  // The drawing's own name is only proposed: a cancelled chooser leaves the last file as it was.
  CString proposed = m_lastCfgFile;
  if (proposed.IsEmpty()) DvChangeExt(proposed, DvGetVarString(_T("DWGNAME")), kCfgExtension);
  const DvAcadResourceOverride hostResources;
  CFileDialog dialog(open ? TRUE : FALSE, kCfgExtension, proposed, flags, kCfgFilter,
                     CWnd::FromHandle(GetActiveWindow()), 0, TRUE);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) m_lastCfgFile = dialog.GetPathName();
  return static_cast<int>(result);
}

CDocData* CurDocData() { return docDataManager.docData(); }
