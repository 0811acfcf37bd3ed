// Jet SQL as SQLite runs it. Most statements go through as written ([bracketed] names, 'strings'
// and ? markers mean the same in both); the provider rewrites:
// - TRUE and FALSE to Jet's -1 and 0;
// - SELECT [DISTINCT] TOP n ... to ... LIMIT n;
// - the column types of CREATE TABLE and ALTER TABLE ... ADD to declared types that keep the Jet
//   type, text columns taking the NOCASE collation (an unknown type is Jet's syntax error);
// - ALTER TABLE t ADD [COLUMN] a type, [COLUMN] b type, ... to one ALTER TABLE per column, run
//   together in one transaction;
// - ALTER DATABASE PASSWORD new old (NULL for none), which the provider carries out itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvrak::ado {

struct PasswordChange {
  std::optional<std::wstring> newPassword;  // empty: remove the password
  std::optional<std::wstring> oldPassword;  // empty: the database has none
};

struct TranslatedStatement {
  // UTF-8 SQLite statements; several run in one transaction, all or none.
  std::vector<std::string> sql;
  std::optional<PasswordChange> password;
};

TranslatedStatement translateJetSql(std::wstring_view jetSql);

// A table name as a bracketed identifier; a name that is already bracketed stays as it is. A name
// holding "]" cannot be written so and is refused (DB_E_ERRORSINCOMMAND).
std::wstring bracketedName(std::wstring_view name);

}  // namespace duvrak::ado
