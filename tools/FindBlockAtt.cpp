/*
 * Runs Zavotrek_FindBlockAtt. The user picks a block name, every reference to it is selected, and
 * the pattern dialog gives a wildcard for each attribute tag. forEachBlockReference then tests
 * each reference with matchesPatterns. Matches gather into a second owned set; while the user goes
 * on, the view zooms to each match and pauses. The matches end up as the previous selection
 * through _SELECT.
 */
#include <tchar.h>

#include "BlockAttCommands.h"
#include "BlockAttributeWalk.h"
#include "DvCommandLine.h"
#include "DvDlgSymTb.h"
#include "DvModuleResources.h"
#include "DvSSGetNoLocked.h"
#include "DvView.h"
#include "DvWildcards.h"
#include "ListBlockAttDlg.h"
#include "OwnedSelectionSet.h"
#include "acedcommand.h"
#include "acedselection.h"
#include "acutads.h"
#include "acutstr.h"

namespace {

const double kZoomAroundMatch = 5.0;

// The reference matches when every attribute whose tag has a pattern matches it (trimmed, without
// case); attributes without a pattern and patterns without an attribute do not count.
bool matchesPatterns(const AcDbBlockReference& reference, const CMapStringToString& patterns) {
  // Starts true, so a reference with no attribute under a pattern matches. The first attribute
  // that fails sets it false and, by returning false, stops the attribute walk.
  bool matches = true;
  forEachAttribute(reference, AcDb::kForRead, [&](AcDbAttribute& attribute) {
    CString pattern;
    if (!patterns.Lookup(attribute.tagConst(), pattern)) return true;
    CString text = attribute.textStringConst();
    text.Trim(_T(" "));
    matches = acutWcMatchEx(text, pattern, true) == RTNORM;
    return matches;
  });
  return matches;
}

}  // namespace

void FindBlockAtt() {
  const DvResourceOverride resources;
  CWnd* parent = CWnd::FromHandle(GetActiveWindow());
  CDlgBlock picker(_T(""), 1, parent);
  if (picker.DoModal() != IDOK) return;

  OwnedSet references;
  LONG count = 0;
  if (DvSSGetBlockRefs(references.name(), &count, _T("_X"), DvWcEscape(picker.m_name)) != RTNORM) {
    acutPrintf(_T("\n%s\n"), _T("ATTENZIONE: Non è stato selezionato nulla!"));
    return;
  }
  references.hold();

  CFindBlockAttDlg patterns(picker.m_name, parent);
  if (patterns.DoModal() != IDOK) return;

  OwnedSet found;
  // Adding no entity creates an empty set that collects the matches.
  if (acedSSAdd(nullptr, nullptr, found.name()) != RTNORM) return;
  found.hold();
  long matches = 0;
  bool stepping = true;
  forEachBlockReference(
      references.name(), count,
      [&patterns](AcDbBlockReference& reference) { return matchesPatterns(reference, patterns.m_values); },
      [&](const ads_name entity) {
        // Every match is added even after stepping stops, so the count and the final selection
        // cover all matches.
        acedSSAdd(entity, found.name(), found.name());
        ++matches;
        if (!stepping) return;
        DvZoomEntity(entity, kZoomAroundMatch);
        // Cancelling the pause ends only the zooming and pausing; the walk keeps collecting
        // matches.
        if (DvPause(nullptr) == RTCAN) stepping = false;
      });

  if (matches == 0) {
    acutPrintf(_T("\n%s\n"), _T("ATTENZIONE: Nessuna entità trovata!"));
    return;
  }
  acutPrintf(_T("\n%s: %ld\n"), _T("Entità trovate"), matches);
  // The empty string ends _SELECT's prompt, leaving the found set as the previous selection.
  acedCommand(RTSTR, _T("_SELECT"), RTPICKS, found.name(), RTSTR, _T(""), RTNONE);
}
