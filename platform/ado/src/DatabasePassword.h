// The database password, kept by the provider as a salted hash (libcrypt, yescrypt) in a table of
// its own that user statements cannot reach and schema rowsets never list. A database without a
// hash has no password and opens with any.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string_view>

namespace duvrak::ado {

inline constexpr std::string_view kSecurityTable = "__provider_security";

// Whether `password` opens the database (always, when it has no password).
bool passwordOpens(sqlite3* db, std::wstring_view password);

// Sets, changes or removes (newPassword empty) the password. oldPassword must open the database
// (empty when it has none); otherwise DB_SEC_E_AUTH_FAILED "Not a valid password.".
void changePassword(sqlite3* db, const std::optional<std::wstring>& newPassword,
                    const std::optional<std::wstring>& oldPassword);

}  // namespace duvrak::ado
