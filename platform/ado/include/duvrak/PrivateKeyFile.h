// A secret kept in a small text file of its own (such as a database's key): read only when the
// file is private to its owner, the way a private key is treated, so that a key that others can
// read is never taken into use.
#pragma once

#include <string>
#include <string_view>

namespace duvrak {

enum class PrivateKeyStatus {
  Read,        // the secret is in `secret`
  NotFound,    // no such file
  Unreadable,  // not a regular file, or it cannot be opened or read
  NotPrivate,  // group or others may read or write it
  Malformed,   // empty, too long, not UTF-8 text, or holding control characters
};

// Reads the first line of the file at a Windows path (UTF-8; the line break after it is not part of
// the secret, nothing may follow but blank lines). `secret` is set only when the status is Read.
PrivateKeyStatus readPrivateKeyFile(std::wstring_view windowsPath, std::wstring& secret);

}  // namespace duvrak
