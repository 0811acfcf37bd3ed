/*
 * Converts registry values between three forms: the /t and /d text dvreg takes, the text it shows,
 * and the registry API. Value holds string types as UTF-16 characters with their terminating NULs,
 * and every other type as raw bytes. valueFromData builds a Value from /t and /d, and writeValue
 * stores it with a byte size of two per character. readValue fills a Value by calling the API once
 * for the size and once for the data, and displayText renders it for query output.
 */
#include "dvreg/ValueText.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace dvreg {

namespace {

// Gives 0 to 15 for a hexadecimal digit in either case and -1 for anything else; parseDword also
// uses it for decimal text by rejecting digits at or above the base.
int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

std::optional<uint32_t> parseDword(std::wstring_view text) {
  int base = 10;
  // The prefix counts only when something follows it: "0x" alone stays decimal and fails on the x,
  // while "0x1F" gives 31.
  if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t number = 0;
  for (const wchar_t c : text) {
    const int digit = hexDigit(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    number = number * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // This is checked after every digit, so number is at most UINT32_MAX before the next multiply
    // and the 64-bit product cannot wrap; "4294967296" fails on its last digit.
    if (number > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(number);
}

std::wstring hexText(const std::vector<BYTE>& bytes) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring text;
  for (const BYTE b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

}  // namespace

bool isStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::optional<Value> valueFromData(DWORD type, std::wstring_view data, std::wstring_view separator,
                                   std::string& error) {
  Value value;
  value.type = type;
  switch (type) {
    case REG_SZ:
    // One NUL is appended, so "abc" is stored as four characters, eight bytes.
    case REG_EXPAND_SZ: value.text = std::wstring(data) + L'\0'; return value;
    case REG_MULTI_SZ:
      // Each separator becomes a NUL and one more NUL ends the list: with separator \0, a\0b gives
      // a NUL b NUL NUL, a trailing separator adds no extra item, and empty data gives a single
      // NUL.
      while (!data.empty()) {
        const size_t end = data.find(separator);
        value.text += data.substr(0, end);
        value.text += L'\0';
        data = end == std::wstring_view::npos ? std::wstring_view() : data.substr(end + separator.size());
      }
      value.text += L'\0';
      return value;
    case REG_DWORD: {
      // Empty data counts as 0.
      const std::optional<uint32_t> number = parseDword(data.empty() ? L"0" : data);
      if (!number) {
        error = "REG_DWORD data must be a number from 0 to 4294967295 (decimal or 0x hexadecimal)";
        return std::nullopt;
      }
      // The bytes are stored little-endian: 0x12345678 becomes 78 56 34 12.
      value.bytes = {static_cast<BYTE>(*number), static_cast<BYTE>(*number >> 8), static_cast<BYTE>(*number >> 16),
                     static_cast<BYTE>(*number >> 24)};
      return value;
    }
    // Every type not handled above takes its bytes from hexadecimal pairs: "0A1f" gives 0x0A 0x1F,
    // and empty data gives no bytes.
    default:  // REG_BINARY
      if (data.size() % 2 != 0) {
        error = "REG_BINARY data must be pairs of hexadecimal digits";
        return std::nullopt;
      }
      for (size_t i = 0; i < data.size(); i += 2) {
        const int high = hexDigit(data[i]), low = hexDigit(data[i + 1]);
        if (high < 0 || low < 0) {
          error = "REG_BINARY data must be pairs of hexadecimal digits";
          return std::nullopt;
        }
        value.bytes.push_back(static_cast<BYTE>(high << 4 | low));
      }
      return value;
  }
}

std::wstring displayText(const Value& value) {
  if (value.type == REG_MULTI_SZ) {
    std::wstring text;
    std::wstring_view rest(value.text);
    // Items are joined with the two characters \0, as reg query shows them, and the loop stops at
    // the first empty item, so a NUL b NUL NUL shows as a\0b.
    while (!rest.empty() && rest.front() != L'\0') {
      const size_t end = rest.find(L'\0');
      if (!text.empty()) text += L"\\0";
      text += rest.substr(0, end);
      rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
    }
    return text;
  }
  // Shows the text up to the first NUL, or all of it when there is none.
  if (isStringType(value.type)) return value.text.substr(0, value.text.find(L'\0'));
  if (value.type == REG_DWORD && value.bytes.size() == 4) {
    // The top byte is widened to uint32_t before its shift so the result stays unsigned; the lower
    // bytes are promoted to int and fit there.
    const uint32_t number =
        value.bytes[0] | value.bytes[1] << 8 | value.bytes[2] << 16 | static_cast<uint32_t>(value.bytes[3]) << 24;
    wchar_t text[16];
    // Lowercase hexadecimal after 0x: 255 shows as 0xff.
    std::swprintf(text, std::size(text), L"0x%x", number);
    return text;
  }
  // Any other type, or a REG_DWORD that is not four bytes long, shows as uppercase hexadecimal
  // pairs.
  return hexText(value.bytes);
}

LONG readValue(HKEY key, const std::wstring& name, Value& value) {
  DWORD type = 0, size = 0;
  // The first call passes no buffer and gets only the type and the size in bytes.
  if (const LONG status = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
      status != ERROR_SUCCESS) {
    return status;
  }
  // value takes the new type before the data is read, so a failure after this point leaves that
  // type with empty data.
  value = Value{type, {}, {}};
  if (isStringType(type)) {
    // String sizes are UTF-16 bytes: two per character.
    std::vector<wchar_t> text(size / 2 + 1, L'\0');
    if (const LONG status =
            RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
        status != ERROR_SUCCESS) {
      return status;
    }
    // Keeps size/2 characters, including the NULs the value stores; the extra NUL slot in the
    // buffer stays out of text.
    value.text.assign(text.data(), size / 2);
    return ERROR_SUCCESS;
  }
  value.bytes.resize(size);
  // Non-string data is read straight into bytes, and this call's status is the result.
  return RegQueryValueExW(key, name.c_str(), nullptr, &type, value.bytes.data(), &size);
}

LONG writeValue(HKEY key, const std::wstring& name, const Value& value) {
  // The byte size is two per character, counting the NULs that text holds.
  if (isStringType(value.type)) {
    return RegSetValueExW(key, name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.text.data()),
                          static_cast<DWORD>(value.text.size() * 2));
  }
  return RegSetValueExW(key, name.c_str(), 0, value.type, value.bytes.data(), static_cast<DWORD>(value.bytes.size()));
}

}  // namespace dvreg
