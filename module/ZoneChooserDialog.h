// The zone chooser "Zavotrek - Codifica tematismi" (dialog 140): one zone of the zone table picked
// by kind, system and subsystem. In insert mode it stays open while the person inserts zones of the
// chosen code again and again; in replace mode it returns the code that replaces a zone.
#pragma once

#include <afxcmn.h>
#include <afxcoll.h>
#include <afxstr.h>
#include <comdef.h>
#include <msado15.h>

#include "acuiDialog.h"

class CDocData;

class CSelezZonaDlg : public CAcUiDialog {
 public:
  CSelezZonaDlg(CDocData* document, const _ConnectionPtr& connection, bool replaceMode, CWnd* parent = nullptr);
  ~CSelezZonaDlg() override;

  // 'P', 'L' or 'N'; any other letter gives 'P'. Sets the radio buttons when the window exists.
  void SetTipologia(TCHAR kind);

  // The chosen zone code (after the dialog ended).
  CString GetZona() const { return m_zona; }

  CString m_zona;  // current zone code; the caller sets it before a replace-mode run

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The IDOK command: no control sends it (the default button is "Inserisci <").
  void OnOK() override;
  // Replace mode: Cancel. Insert mode: OK, so that the settings are stored.
  void OnCancel() override;

  void OnSelChangeSistema();
  void OnSelChangeSottoSistema();
  void OnKindPolygonal();
  void OnKindLinear();
  void OnKindPoint();
  void OnItemChangedZone(NMHDR* notice, LRESULT* result);
  void OnColumnClickZone(NMHDR* notice, LRESULT* result);
  void OnDblClickZone(NMHDR* notice, LRESULT* result);
  void OnClickInsertCentroid();
  void OnClickUndo();
  void OnClickGestione();
  void OnClickInsert();
  void VaiZona();

  DECLARE_MESSAGE_MAP()

 private:
  // Each rebuilds its part from the zone table and runs the next one (systems, subsystems, list);
  // false after a database error box, or when a combo has no row selected.
  bool RefreshSistema();
  bool RefreshSottoSistema();
  bool RefreshList();

  void setKind(TCHAR kind);
  bool polygonalInsert() const;
  // The member of a combo's current row: empty for "*" (row 0). False when no row is selected.
  static bool readFilter(const CComboBox& combo, CString& filter);
  // Rebuilds a combo: "*", then the query's values, the one equal to `selected` chosen.
  static void fillFilterCombo(CComboBox& combo, const _RecordsetPtr& values, LPCTSTR column, const CString& selected);
  // Clears both arrows of the column's header item, then sets `arrow` (HDF_SORTUP, HDF_SORTDOWN or 0).
  void setSortArrow(int column, int arrow);
  // The centroid box for the current zone: no block, required with attributes, or free.
  void updateCentroidBox();
  void setStatus(int part, LPCTSTR text);
  void showTableName();
  void loadSettings();
  void storeSettings();

  CComboBox m_cbSistema;
  CComboBox m_cbSottoSistema;
  CListCtrl m_list;
  CDocData* m_document;  // not owned
  _ConnectionPtr m_connection;
  bool m_replaceMode;
  bool m_attReq = false;   // AttReq of the current row
  CString m_sistema;       // "" = every system
  CString m_sottoSistema;  // "" = every subsystem
  TCHAR m_kind = _T('P');
  CString m_layerFilter;
  int m_displayFilter = 0;
  int m_inserCentr = 1;
  int m_sortColumn = 0;  // 0 Zona, 1 Descrizione
  bool m_ascending = true;
  CStatusBarCtrl m_statusBar;
  CMapStringToString m_blockMap;  // zone code -> block name, of the last list fill
};
