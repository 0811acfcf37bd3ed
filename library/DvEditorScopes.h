// Scopes of a dialog's or command's work in the drawing: the dialog hidden while the person picks,
// a pick's highlight and a selection set, each undone when the scope ends, whatever way it ends.
#pragma once

#include "acedselection.h"
#include "adsdef.h"
#include "aduiDialog.h"

// The dialog is hidden for the editor (BeginEditorCommand) and shown again at the end.
class DvEditorCommandScope {
 public:
  explicit DvEditorCommandScope(CAdUiDialog& dialog) : m_dialog(dialog) { m_dialog.BeginEditorCommand(); }
  ~DvEditorCommandScope() { m_dialog.CompleteEditorCommand(TRUE); }
  DvEditorCommandScope(const DvEditorCommandScope&) = delete;
  DvEditorCommandScope& operator=(const DvEditorCommandScope&) = delete;

 private:
  CAdUiDialog& m_dialog;
};

// The picked entity loses its highlight (acedRedraw mode 4) at the end.
class DvPickHighlight {
 public:
  explicit DvPickHighlight(const ads_name entity) : m_entity{entity[0], entity[1]} {}
  ~DvPickHighlight() { acedRedraw(m_entity, 4); }
  DvPickHighlight(const DvPickHighlight&) = delete;
  DvPickHighlight& operator=(const DvPickHighlight&) = delete;

 private:
  ads_name m_entity;
};

// A selection set freed when the scope ends.
class SelectionSetScope {
 public:
  explicit SelectionSetScope(const ads_name set) : m_set{set[0], set[1]} {}
  ~SelectionSetScope() { acedSSFree(m_set); }
  SelectionSetScope(const SelectionSetScope&) = delete;
  SelectionSetScope& operator=(const SelectionSetScope&) = delete;

 private:
  ads_name m_set;
};
