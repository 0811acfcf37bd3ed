/*
 * Makes a zone record's linetype available in the working database by loading it from the
 * document's linetype file, or from Zavotrek.lin when the document names none, and otherwise falls
 * back to CONTINUOUS. A missing name is reported once, ignoring case, until
 * forgetReportedLinetypes clears the list.
 */
#include <tchar.h>

#include <set>
#include <string>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvMessageBox.h"
#include "DvSymbolTables.h"
#include "acutads.h"
#include "dbmain.h"
#include "ReportedLinetypes.h"
#include "ZoneRecord.h"

namespace {

const TCHAR kContinuous[] = _T("CONTINUOUS");
const TCHAR kDefaultLinetypeFile[] = _T("Zavotrek.lin");

// Linetype names compared without case.
class ReportedLinetypeNames {
 public:
  // True when the name was not in the list yet; it is then added.
  bool add(LPCTSTR name) { return m_lowered.insert(CString(name).MakeLower().GetString()).second; }
  void clear() { m_lowered.clear(); }

 private:
  std::set<std::wstring> m_lowered;
};

ReportedLinetypeNames g_reportedLinetypes;

}  // namespace

void forgetReportedLinetypes() { g_reportedLinetypes.clear(); }

bool ZoneRecord::LoadZoneLinetype(const CDocData* document, bool showBox) {
  // Empty, CONTINUOUS in any case, or already defined: there is nothing to load, and the result is
  // true.
  if (m_lineType.IsEmpty() || m_lineType.CompareNoCase(kContinuous) == 0 || DvHasLinetype(m_lineType)) return true;

  const CString fileName =
      document != nullptr && !document->m_lineFName.IsEmpty() ? document->m_lineFName : CString(kDefaultLinetypeFile);
  AcDbDatabase* database = DvWorkingDatabase();
  if (database != nullptr && database->loadLineTypeFile(m_lineType, fileName) == Acad::eOk) return true;

  // Dash and DASH count as one name, so a repeated failure stays silent.
  if (g_reportedLinetypes.add(m_lineType)) {
    if (showBox) {
      DvAlert(DvAlertError, _T("Tipo di linea >%s< non trovato nel file <%s>!\nSarà utilizzato il tipo standard.\n"),
              static_cast<LPCTSTR>(m_lineType), static_cast<LPCTSTR>(fileName));
    } else {
      acutPrintf(_T("Tipo di linea >%s< non trovato! - Utilizza il tipo standard.\n"),
                 static_cast<LPCTSTR>(m_lineType));
    }
  }
  // The record itself is changed, so whatever styles the zone afterwards uses CONTINUOUS; false
  // tells the caller that the fallback was taken.
  m_lineType = kContinuous;
  return false;
}
