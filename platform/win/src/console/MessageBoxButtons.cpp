/*
 * Maps the bits of a MessageBox type to its buttons, its default button and an icon word. The
 * button sets are constexpr arrays viewed through spans, so a returned set refers to static
 * storage and stays valid. messageBoxButtons picks the set, defaultButton indexes into it by the
 * MB_DEFBUTTONn bits, and messageBoxIconWord names the icon.
 */
#include "MessageBoxButtons.h"

#include <array>

#include "winuser.h"

namespace duvrak {

namespace {

constexpr MessageBoxButton kOk{IDOK, L"OK", L"ok"};
constexpr MessageBoxButton kCancel{IDCANCEL, L"Annulla", L"cancel"};
constexpr MessageBoxButton kAbort{IDABORT, L"Interrompi", L"abort"};
constexpr MessageBoxButton kRetry{IDRETRY, L"Riprova", L"retry"};
constexpr MessageBoxButton kIgnore{IDIGNORE, L"Ignora", L"ignore"};
constexpr MessageBoxButton kYes{IDYES, L"Sì", L"yes"};
constexpr MessageBoxButton kNo{IDNO, L"No", L"no"};
// Shares the label and the answer word retry with kRetry but returns IDTRYAGAIN; no set holds
// both.
constexpr MessageBoxButton kTryAgain{IDTRYAGAIN, L"Riprova", L"retry"};
constexpr MessageBoxButton kContinue{IDCONTINUE, L"Continua", L"continue"};

constexpr std::array kOkOnly{kOk};
constexpr std::array kOkCancel{kOk, kCancel};
constexpr std::array kAbortRetryIgnore{kAbort, kRetry, kIgnore};
constexpr std::array kYesNoCancel{kYes, kNo, kCancel};
constexpr std::array kYesNo{kYes, kNo};
constexpr std::array kRetryCancel{kRetry, kCancel};
constexpr std::array kCancelTryContinue{kCancel, kTryAgain, kContinue};

}  // namespace

std::optional<MessageBoxButtonSet> messageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    // The second field is the result of Esc: IDCANCEL for sets with Cancel, IDOK for OK alone,
    // nothing for the rest.
    case MB_OK: return MessageBoxButtonSet{kOkOnly, IDOK};
    case MB_OKCANCEL: return MessageBoxButtonSet{kOkCancel, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return MessageBoxButtonSet{kAbortRetryIgnore, std::nullopt};
    case MB_YESNOCANCEL: return MessageBoxButtonSet{kYesNoCancel, IDCANCEL};
    case MB_YESNO: return MessageBoxButtonSet{kYesNo, std::nullopt};
    case MB_RETRYCANCEL: return MessageBoxButtonSet{kRetryCancel, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return MessageBoxButtonSet{kCancelTryContinue, IDCANCEL};
    default: return std::nullopt;
  }
}

const MessageBoxButton& defaultButton(const MessageBoxButtonSet& set, UINT type) {
  // MB_DEFBUTTON1 to 4 are 0x000 to 0x300, so shifting by 8 gives index 0 to 3; MB_DEFBUTTON3 on
  // MB_YESNO gives 2, out of range, so the first button is used.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < set.buttons.size() ? set.buttons[index] : set.buttons.front();
}

std::wstring_view messageBoxIconWord(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return L"errore";
    case MB_ICONQUESTION: return L"domanda";
    case MB_ICONWARNING: return L"avviso";
    case MB_ICONINFORMATION: return L"informazione";
    default: return {};
  }
}

}  // namespace duvrak
