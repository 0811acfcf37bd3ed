/*
 * Keeps a database password as a crypt hash in a single-row table named by kSecurityTable.
 * passwordOpens re-hashes the offered password, using the stored hash as the setting, and compares
 * the two results. A database with no table, no row or an empty hash opens with any password.
 * changePassword checks the old password against the same hash, then either deletes the row or
 * writes a fresh hash made with a new random salt.
 */
#include "DatabasePassword.h"

#include <crypt.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <memory>
#include <string>

#include "AdoErrors.h"
#include "Sqlite.h"
#include "duvrak/Utf.h"

namespace duvrak::ado {

namespace {

// Row id 1 is the only row, which the table's CHECK constraint enforces.
const std::string kSelectHash = "SELECT password_hash FROM " + std::string(kSecurityTable) + " WHERE id = 1";

// The stored hash; empty when the database has no password.
std::optional<std::string> storedHash(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  const int prepared = sqlite3_prepare_v2(db, kSelectHash.c_str(), -1, &raw, nullptr);
  Statement statement(raw);
  if (prepared != SQLITE_OK) {
    // A missing table means no password was ever set. It is recognised by SQLite's error text,
    // because prepare reports only the generic SQLITE_ERROR code.
    if (std::string_view(sqlite3_errmsg(db)).starts_with("no such table")) return std::nullopt;
    throwSqliteError(db, prepared);
  }
  const int stepped = sqlite3_step(statement.get());
  if (stepped == SQLITE_DONE) return std::nullopt;
  if (stepped != SQLITE_ROW) throwSqliteError(db, stepped);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  // A NULL or empty hash also counts as no password.
  if (!text || !*text) return std::nullopt;
  return std::string(text);
}

// crypt_r's state is large; it lives on the heap and is wiped after use.
struct CryptState {
  crypt_data data{};
  ~CryptState() { explicit_bzero(&data, sizeof data); }
};

std::string hashPassword(std::wstring_view password, const char* setting) {
  auto state = std::make_unique<CryptState>();
  std::string secret = toUtf8(password);
  // The setting may be a full stored hash. crypt_r reads the method and salt from it, which is how
  // matches re-hashes a password with the stored salt.
  const char* hash = crypt_r(secret.c_str(), setting, &state->data);
  // The UTF-8 copy of the password is wiped as soon as it has been hashed.
  explicit_bzero(secret.data(), secret.size());
  // crypt_r signals failure with either null or a string that starts with '*'.
  if (!hash || hash[0] == '*') throwProviderError(E_FAIL, L"The password could not be hashed.");
  return hash;
}

std::string newSetting() {
  std::array<char, 32> random{};
  // 32 bytes from getrandom seed the salt. A short read is treated as a failure rather than
  // retried.
  if (getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
    throwProviderError(E_FAIL, L"No random data for the password's salt.");
  std::array<char, CRYPT_GENSALT_OUTPUT_SIZE> setting{};
  // A count of 0 lets the library choose its default cost for this method prefix.
  if (!crypt_gensalt_rn("$y$", 0, random.data(), static_cast<int>(random.size()), setting.data(),
                        static_cast<int>(setting.size())))
    throwProviderError(E_FAIL, L"The password's salt could not be made.");
  return setting.data();
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
  // Every byte is compared whatever the position of the first difference, so the time taken
  // depends only on the length.
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

bool matches(std::wstring_view password, const std::string& hash) {
  return equalInConstantTime(hashPassword(password, hash.c_str()), hash);
}

void run(sqlite3* db, const std::string& sql, const std::string* value = nullptr) {
  sqlite3_stmt* raw = nullptr;
  const int prepared = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
  Statement statement(raw);
  if (prepared != SQLITE_OK) throwSqliteError(db, prepared);
  // SQLITE_TRANSIENT makes SQLite copy the text before the step.
  if (value) sqlite3_bind_text(statement.get(), 1, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
  const int stepped = sqlite3_step(statement.get());
  if (stepped != SQLITE_DONE) throwSqliteError(db, stepped);
}

[[noreturn]] void notAValidPassword() { throwProviderError(DB_SEC_E_AUTH_FAILED, L"Not a valid password."); }

}  // namespace

bool passwordOpens(sqlite3* db, std::wstring_view password) {
  const std::optional<std::string> hash = storedHash(db);
  return !hash || matches(password, *hash);
}

void changePassword(sqlite3* db, const std::optional<std::wstring>& newPassword,
                    const std::optional<std::wstring>& oldPassword) {
  const std::optional<std::string> hash = storedHash(db);
  // With a stored hash, an old password must be given and must match. Without one, any old
  // password given must be empty. For example, with no password set, old "" and new "x" pass, but
  // old "y" fails.
  if (hash ? !(oldPassword && matches(*oldPassword, *hash)) : (oldPassword && !oldPassword->empty()))
    notAValidPassword();
  if (!newPassword || newPassword->empty()) {
    // An absent or empty new password clears the password. The row is deleted only if one is
    // stored.
    if (hash) run(db, "DELETE FROM " + std::string(kSecurityTable));
    return;
  }
  const std::string newHash = hashPassword(*newPassword, newSetting().c_str());
  // The table is created on first use, and INSERT OR REPLACE then overwrites row 1.
  run(db, "CREATE TABLE IF NOT EXISTS " + std::string(kSecurityTable) +
              " (id INTEGER PRIMARY KEY CHECK (id = 1), password_hash TEXT NOT NULL)");
  run(db, "INSERT OR REPLACE INTO " + std::string(kSecurityTable) + " (id, password_hash) VALUES (1, ?)", &newHash);
}

}  // namespace duvrak::ado
