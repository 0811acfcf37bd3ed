// Where a dialog's persistence lives: HKEY_CURRENT_USER\<profile key>\Dialogs\<dialog name>. Each
// call opens the key and closes it again; without a host profile (or a name) nothing is read and
// nothing is written.
#pragma once

#include <optional>
#include <string>

#include "windef.h"

namespace duvrak::ui {

class DialogStore {
 public:
  explicit DialogStore(std::wstring_view dialogName);

  std::optional<std::wstring> text(std::wstring_view valueName) const;
  std::optional<DWORD> number(std::wstring_view valueName) const;
  bool setText(std::wstring_view valueName, std::wstring_view text) const;
  bool setNumber(std::wstring_view valueName, DWORD number) const;

 private:
  std::wstring key_;  // empty: nothing is kept
};

}  // namespace duvrak::ui
