/*
 * Runs a pick loop that feeds one modeless dialog. Each pick is led to its zone's main entity, the
 * code from that entity's Xdata loads the table row into the dialog, and the main entity's class
 * decides what else is shown. Polygonal zones are measured through one HatchPolygon, which is
 * reused and cleared on every pick; their area and perimeter go both to the dialog and to a
 * command-line table. Block attributes come from a point zone's reference or from a polygonal
 * zone's centroid blocks.
 */
#include "ZoneInformation.h"

#include <afxwin.h>
#include <tchar.h>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvModuleResources.h"
#include "HatchPolygon.h"
#include "InfoZonaDialog.h"
#include "ZoneEntities.h"
#include "acedads.h"
#include "acedselection.h"
#include "adscodes.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmain.h"

namespace {

// The command-line table gets its header again after this many polygonal zones.
constexpr int kRowsPerHeader = 10;

void printTableHeader() {
  acutPrintf(_T("\n%-12s %12s %12s\n"), _T("Zona"), _T("Area"), _T("Perimetro"));
  acutPrintf(_T("------------ ------------ ------------\n"));
}

// The attributes of every centroid block among the zone's members (the main hatch left out).
void addCentroidAttributes(CInfoZonaDlg& dialog, AcDbObjectId mainId, const AcDbObjectIdArray& members) {
  // The member list can include the main hatch, hence the skip. A member that is not a block
  // reference fails the typed open with eNotThatKindOfClass and is passed over without a message.
  for (const AcDbObjectId& member : members) {
    if (member == mainId) continue;
    AcDbBlockReference* reference = nullptr;
    const Acad::ErrorStatus status = acdbOpenObject(reference, member, AcDb::kForRead);
    if (status == Acad::eNotThatKindOfClass) continue;
    if (status != Acad::eOk) {
      DvPrintErrorEs(status, _T("couldn't open block"));
      continue;
    }
    dialog.AddAttributes(reference);
    reference->close();
  }
}

// The window goes when the picking ends, however it ends.
class ModelessWindowScope {
 public:
  explicit ModelessWindowScope(CDialog& dialog) : m_dialog(dialog) {}
  // Only a window that was actually created is destroyed; a failed CreateModeless leaves nothing
  // to destroy.
  ~ModelessWindowScope() {
    if (m_dialog.GetSafeHwnd() != nullptr) m_dialog.DestroyWindow();
  }
  ModelessWindowScope(const ModelessWindowScope&) = delete;
  ModelessWindowScope& operator=(const ModelessWindowScope&) = delete;

 private:
  CDialog& m_dialog;
};

}  // namespace

void InfoZona() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  const DvResourceOverride resources;
  CInfoZonaDlg dialog;
  // Declared after the dialog, so the window is destroyed before the dialog object itself.
  const ModelessWindowScope window(dialog);
  // Owned by the window the command runs in; the focus stays in the drawing (the dialog does not
  // take it when it is made).
  dialog.CreateModeless(CWnd::FromHandle(GetActiveWindow()));

  HatchPolygon polygon;
  int rowsSinceHeader = 0;
  for (;;) {
    ads_name picked;
    ads_point point;
    if (acedEntSel(_T("Selezionare un oggetto della zona: "), picked, point) != RTNORM) break;

    AcDbObjectId mainId;
    AcDbEntity* main = nullptr;
    AcDbObjectIdArray members;
    if (acdbGetObjectId(mainId, picked) != Acad::eOk ||
        getZoneMainEntity(main, mainId, members, AcDb::kForRead) != Acad::eOk) {
      // A failed pick resets the count, so the next measured zone prints the header again.
      rowsSinceHeader = 0;
      continue;
    }
    CString theme, code;
    if (zavtGetXD(main, theme, code) != Acad::eOk) {
      main->close();
      acutPrintf(_T("non ha i dati estesi della zona!\n"));
      rowsSinceHeader = 0;
      continue;
    }
    dialog.ShowZone(document->m_tableName, code);

    if (const AcDbHatch* hatch = AcDbHatch::cast(main)) {
      dialog.SetStatus(_T("Zona poligonale"));
      CString reason;
      const int built = polygon.build(hatch, reason);
      // Closed as soon as the polygon is built, so the failure path below needs no close of its
      // own.
      main->close();
      if (built != HatchPolygon::kBuilt) {
        // An empty reason means the build result is itself an error status, which is turned into
        // its text.
        if (reason.IsEmpty()) reason = acadErrorStatusText(static_cast<Acad::ErrorStatus>(built));
        dialog.SetStatus(reason);
        polygon.clear();
        rowsSinceHeader = 0;
        continue;
      }
      // The header comes before the first row and then before every tenth: counts 0, 10 and 20
      // print it.
      if (rowsSinceHeader % kRowsPerHeader == 0) printTableHeader();
      polygon.orient();
      const double area = polygon.area();
      const double perimeter = polygon.perimeter();
      acutPrintf(_T("\r%-12s %12.3f %12.3f\n"), code.GetString(), area, perimeter);
      polygon.clear();
      dialog.ShowMeasures(area, perimeter);
      addCentroidAttributes(dialog, mainId, members);
      ++rowsSinceHeader;
    } else if (const AcDbBlockReference* reference = AcDbBlockReference::cast(main)) {
      dialog.SetStatus(_T("Zona puntuale"));
      dialog.AddAttributes(reference);
      main->close();
    } else {
      dialog.SetStatus(_T("Zona lineare"));
      main->close();
    }
    // Brought back to normal display after each resolved pick, as long as the window still exists.
    if (dialog.GetSafeHwnd() != nullptr) dialog.ShowWindow(SW_SHOWNORMAL);
  }
}
