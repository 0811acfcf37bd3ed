// Text comparison without case, as Jet compares and sorts text: letters compare by their base
// letter first ("a" < "à" < "b"), then by their accents, never by their case. Installed on every
// connection as the collation NOCASE (replacing SQLite's, which folds ASCII only), which the
// provider gives every text column.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace duvrak::ado {

// <0, 0 or >0; the texts are UTF-8.
int compareWithoutCase(std::string_view a, std::string_view b);

// The text in lower case (over the whole of Unicode), for keys that match names without case.
std::wstring foldCase(std::wstring_view text);

// Whether the text matches the LIKE pattern ('%' any run, '_' one character, `escape` taking the
// next character as it is), without case.
bool likeWithoutCase(std::wstring_view pattern, std::wstring_view text, wchar_t escape = 0);

// Installs on the connection the collation NOCASE and the function LIKE (replacing SQLite's, which
// fold ASCII only); returns an SQLite result code.
int installNoCaseCollation(sqlite3* db);

}  // namespace duvrak::ado
