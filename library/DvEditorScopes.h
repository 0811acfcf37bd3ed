// Scopes of a dialog's work in the drawing: the dialog hidden while the person picks, and a pick's
// highlight, each undone when the scope ends, whatever way it ends.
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
