// What the host says on the command line when it refuses an answer, one text per case.
#pragma once

#include "PromptSession.h"

namespace duvrak::ed::messages {

// Each pair holds a refusal text and a second text that also mentions option keywords.
inline constexpr PromptMessages kPoint{L"Punto non valido.",
                                       L"È necessario un punto o una parola chiave dell'opzione."};
inline constexpr PromptMessages kInteger{L"È necessario un valore intero.",
                                         L"È necessario un intero o una parola chiave dell'opzione."};
inline constexpr PromptMessages kReal{L"È necessario un valore numerico.",
                                      L"È necessario un valore numerico o una parola chiave dell'opzione."};
inline constexpr PromptMessages kDistance{
    L"È necessaria una distanza numerica o due punti.",
    L"È necessaria una distanza numerica, due punti o una parola chiave dell'opzione."};
inline constexpr PromptMessages kAngle{L"È necessario un angolo numerico o due punti.",
                                       L"È necessario un angolo numerico, due punti o una parola chiave dell'opzione."};
// Both texts are the same for the keyword prompt.
inline constexpr PromptMessages kKeyword{L"Parola chiave dell'opzione non valida.",
                                         L"Parola chiave dell'opzione non valida."};

// The bounds of a 16-bit signed integer, which acedGetInt checks before it takes a number.
inline constexpr std::wstring_view kIntegerOutOfRange = L"È necessario un intero compreso tra -32768 e 32767.";
// Refusals for RSG_NOZERO, for RSG_NONEG, and for both rules set together.
inline constexpr std::wstring_view kNotZero = L"Il valore deve essere diverso da zero.";
inline constexpr std::wstring_view kNotNegative = L"Il valore deve essere positivo.";
inline constexpr std::wstring_view kNotZeroNorNegative = L"Il valore deve essere positivo e diverso da zero.";

// The second point of a distance or an angle typed as two points.
inline constexpr wchar_t kSecondPoint[] = L"\nSpecificare il secondo punto: ";

}  // namespace duvrak::ed::messages
