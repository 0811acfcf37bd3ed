// How each control of a resizable dialog follows a change of the dialog's size, kept as a table.
#pragma once

#include <windows.h>

#include <span>

#include "aduiDialog.h"

// Moves and stretches, in per cent of the dialog's growth in width and height.
struct ControlResize {
  UINT id;
  LONG moveX, moveY, stretchX, stretchY;
};

// Gives the dialog (its window made) the rule of every control of the table.
inline void registerResizeRules(CAdUiDialog& dialog, std::span<const ControlResize> rules) {
  for (const ControlResize& rule : rules) {
    dialog.MoveControlXY(rule.id, rule.moveX, rule.moveY);
    dialog.StretchControlXY(rule.id, rule.stretchX, rule.stretchY);
  }
}
