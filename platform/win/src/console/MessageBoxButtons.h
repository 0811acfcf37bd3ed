// The button sets of a message box (MB_OK ... MB_CANCELTRYCONTINUE): each button's identifier, its
// label on an Italian system and the word that answers it ("@answer WORD").
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "windef.h"

namespace duvrak {

struct MessageBoxButton {
  int id;
  std::wstring_view label;
  std::wstring_view answerWord;
};

struct MessageBoxButtonSet {
  std::span<const MessageBoxButton> buttons;
  // What Esc (or closing the box) returns: IDCANCEL when there is a Cancel button, IDOK for a box
  // with the OK button alone, nothing otherwise (the box cannot be closed without a choice).
  std::optional<int> escapeResult;
};

// The set for the MB_TYPEMASK bits of `type`; empty for an unknown set.
std::optional<MessageBoxButtonSet> messageBoxButtons(UINT type);

// The button that MB_DEFBUTTONn of `type` makes the default; the first when there is no such button.
const MessageBoxButton& defaultButton(const MessageBoxButtonSet& set, UINT type);

// The word for the MB_ICONMASK bits of `type` ("errore", "domanda", "avviso", "informazione");
// empty when the box has no icon.
std::wstring_view messageBoxIconWord(UINT type);

}  // namespace duvrak
