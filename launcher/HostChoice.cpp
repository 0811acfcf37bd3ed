/*
 * Maps an index over all installs, taken in CadHost order, back to a host and an entry, either
 * directly or through the choice dialog.
 */
#include "HostChoice.h"

#include "CadDetection.h"
#include "SelectPathDlg.h"

// Subtracts each host's count until the index falls inside a list. With counts 2, 0, 1, 0, index 2
// becomes Bricscad entry 0. A negative or too large index keeps the NoneInstalled default.
HostChoice subHostOfCombinedIndex(const CadInstalls& installs, INT_PTR nCombined) {
  HostChoice choice;
  if (nCombined < 0) return choice;
  for (int host = 0; host < CAD_HOST_COUNT; ++host) {
    const INT_PTR nCount = installs.lists[host].GetSize();
    if (nCombined < nCount) {
      choice.outcome = HostChoice::Chosen;
      choice.host = static_cast<CadHost>(host);
      choice.entry = nCombined;
      return choice;
    }
    nCombined -= nCount;
  }
  return choice;
}

HostChoice subChooseCadHost(const CadInstalls& installs, BOOL bAlwaysList) {
  // With no installs, index 0 runs past every list and gives NoneInstalled.
  if (!bAlwaysList && installs.total() < 2) return subHostOfCombinedIndex(installs, 0);

  CSelectPathDlg dlg(CWnd::FromHandle(GetActiveWindow()));
  for (const AcadList& list : installs.lists) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i) dlg.m_arrPaths.Add(subGetDisplayName(list[i]));
  }
  if (dlg.DoModal() != IDOK) {
    HostChoice cancelled;
    cancelled.outcome = HostChoice::Cancelled;
    return cancelled;
  }
  // The dialog's lines were added in the same CadHost order, so its selection is a combined index.
  return subHostOfCombinedIndex(installs, dlg.m_nSelected);
}
