// Owning handles of SQLite connections and statements, and SQLite failures as provider errors.
#pragma once

#include <sqlite3.h>

#include <string>
#include <utility>

namespace duvrak::ado {

class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* statement) noexcept : statement_(statement) {}
  Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
  Statement& operator=(Statement&& other) noexcept {
    std::swap(statement_, other.statement_);
    return *this;
  }
  ~Statement() { sqlite3_finalize(statement_); }

  sqlite3_stmt* get() const noexcept { return statement_; }
  explicit operator bool() const noexcept { return statement_ != nullptr; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

class Database {
 public:
  Database() = default;
  explicit Database(sqlite3* db) noexcept : db_(db) {}
  Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
  Database& operator=(Database&& other) noexcept {
    std::swap(db_, other.db_);
    return *this;
  }
  // Statements still alive keep the connection until they are finalised.
  ~Database() { sqlite3_close_v2(db_); }

  sqlite3* get() const noexcept { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Throws the provider error for an SQLite result code, described by the connection's message
// (or by `description` when given).
[[noreturn]] void throwSqliteError(sqlite3* db, int code, std::wstring description = {});

}  // namespace duvrak::ado
