// "Area e perimetro" (dialog 205): what the zone table and the drawing know about the zone the
// person picked last: code, description, system and subsystem, area and perimeter of a polygonal
// zone, and the attributes of its centroid blocks (or of a point zone's block). Modeless: it
// stays beside the drawing while the person picks; closing it only hides it.
#pragma once

#include <afxcmn.h>
#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>

#include "DvSortableListCtrl.h"
#include "acuiDialog.h"

class AcDbBlockReference;

class CInfoZonaDlg : public CAcUiDialog {
 public:
  explicit CInfoZonaDlg(CWnd* parent = nullptr);
  ~CInfoZonaDlg() override;

  // Makes the window from template 205, owned by `parent`, and shows it. False, after the host
  // alert "Unable to create CInfoZonaDlg.", when it cannot be made.
  bool CreateModeless(CWnd* parent);

  // The zone's code, and its description, system and subsystem from the zone table; clears the
  // measures and the attribute list. The database is opened on the first call.
  void ShowZone(LPCTSTR tableName, LPCTSTR zoneCode);
  // Appends the reference's attributes to the list (tag and value), in their order.
  void AddAttributes(const AcDbBlockReference* reference);
  // Area and perimeter as decimal reals at the drawing's precision.
  void ShowMeasures(double area, double perimeter);
  // The status bar: the zone's kind, or why no area could be had.
  void SetStatus(LPCTSTR text);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Closes the database when the window goes.
  void PostNcDestroy() override;
  // Closing (Esc, the close box) does what "Chiudi" does: the window hides.
  void OnCancel() override;
  // The dialog keeps the keyboard focus while it is active.
  LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  // The connection open on the zone database, made on first use; false when it cannot be opened.
  bool openDatabase();
  void closeDatabase(LPCTSTR caption);

  CSortableListCtrl m_list{-1};
  _ConnectionPtr m_connection;
  CStatusBarCtrl m_statusBar;
};
