// Approximate font metrics for the extents of texts: no font is read. Every shown character is
// kCharacterAdvance text heights wide (times the width factor) and capitals fill the height; a
// text's box therefore contains its insertion point and grows with its string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace duvrak::db {

inline constexpr double kCharacterAdvance = 0.85;
// The distance between the baselines of MText lines, in text heights, at line spacing factor 1.
inline constexpr double kLineSpacing = 5.0 / 3.0;

// The characters a single-line text shows: "%%d", "%%p", "%%c", "%%%" and "%%nnn" are one
// character each, the "%%u", "%%o" and "%%k" switches none.
std::size_t shownLength(std::wstring_view text);

// An MText's contents as the lines it shows: paragraphs ("\P" and line feeds) apart, formatting
// codes ("\H2x;", "\fArial|b0;", braces and the like) removed, "\~" a space, stacked fractions
// ("\S1/2;") one character per side shown.
std::vector<std::wstring> mtextLines(std::wstring_view contents);

// The width of `length` characters.
double textWidth(std::size_t length, double height, double widthFactor);

}  // namespace duvrak::db
