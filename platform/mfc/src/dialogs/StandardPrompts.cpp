/*
 * Maps each class-library parse-failure id to an Italian message, with %1 and %2 marking where
 * bounds or a length go. Any other id gives null.
 */
#include "StandardPrompts.h"

#include "afxwin.h"

namespace duvrak::mfc {

LPCWSTR standardPrompt(UINT id) {
  switch (id) {
    case AFX_IDP_PARSE_INT: return L"Immettere un numero intero.";
    case AFX_IDP_PARSE_REAL: return L"Immettere un numero.";
    case AFX_IDP_PARSE_INT_RANGE: return L"Immettere un numero intero compreso tra %1 e %2.";
    case AFX_IDP_PARSE_REAL_RANGE: return L"Immettere un numero compreso tra %1 e %2.";
    case AFX_IDP_PARSE_STRING_SIZE: return L"Immettere al massimo %1 caratteri.";
    case AFX_IDP_PARSE_RADIO_BUTTON: return L"Scegliere una delle opzioni.";
    case AFX_IDP_PARSE_UINT: return L"Immettere un numero intero positivo.";
    default: return nullptr;
  }
}

}  // namespace duvrak::mfc
