/*
 * Turns a hive tree into .reg text: the header, then each key depth-first as a [path] section
 * followed by its values. A well-formed REG_SZ is written quoted, a four-byte REG_DWORD as dword:,
 * and every other value as hex data folded to the line width.
 */
#include <cstdio>

#include "duvrak/Utf.h"
#include "registry/RegFile.h"
#include "registry/Utf16.h"
#include "winreg.h"

namespace duvrak::registry {

namespace {

constexpr size_t kLineWidth = 80;  // hex data is folded to stay within it, as regedit does

void appendQuoted(std::string& out, std::wstring_view text) {
  out += '"';
  for (const char c : toUtf8(text)) {
    // Only backslash and quote are escaped, which matches the only escapes the reader accepts.
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

void appendHex(std::string& out, size_t lineStart, std::string_view prefix, const std::vector<uint8_t>& data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  for (size_t i = 0; i < data.size(); ++i) {
    const bool last = i + 1 == data.size();
    // Breaks the line before a byte when its two digits, its comma (none for the last byte) and a
    // possible trailing '\' would pass column 80.
    if (out.size() - lineStart + (last ? 2 : 3) + 1 > kLineWidth) {
      out += "\\\n  ";
      // lineStart is set to the start of the two-space indent, so the continuation line's width
      // includes it.
      lineStart = out.size() - 2;
    }
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0x0F];
    if (!last) out += ',';
  }
}

void appendValue(std::string& out, const RegistryValue& value) {
  const size_t lineStart = out.size();
  if (value.name.empty()) {
    out += '@';
  } else {
    appendQuoted(out, value.name);
  }
  out += '=';
  if (value.type == REG_SZ) {
    // A REG_SZ that is not well-formed falls through to hex(1), so its exact bytes survive.
    if (std::optional<std::wstring> text = wellFormedStringText(value.data)) {
      appendQuoted(out, *text);
      out += '\n';
      return;
    }
  }
  // A REG_DWORD of any other size also falls through, to hex(4).
  if (value.type == REG_DWORD && value.data.size() == 4) {
    char digits[16];
    const uint32_t number =
        value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) | (static_cast<uint32_t>(value.data[3]) << 24);
    std::snprintf(digits, sizeof digits, "dword:%08x", number);
    out += digits;
  } else if (value.type == REG_BINARY) {
    appendHex(out, lineStart, "hex:", value.data);
  } else {
    char prefix[24];
    // Type 2, for example, gives the prefix "hex(2):".
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
    appendHex(out, lineStart, prefix, value.data);
  }
  out += '\n';
}

void appendKey(std::string& out, std::string& path, const RegistryKey& key, bool writeSection) {
  if (writeSection) {
    out += '[';
    out += path;
    out += "]\n";
    for (const RegistryValue& value : key.values()) appendValue(out, value);
    out += '\n';
  }
  for (size_t i = 0; i < key.subkeyCount(); ++i) {
    const RegistryKey& subkey = key.subkeyAt(i);
    const size_t length = path.size();
    path += '\\';
    path += toUtf8(subkey.name());
    appendKey(out, path, subkey, true);
    // path is restored after each subtree, so every sibling starts from the parent's path.
    path.resize(length);
  }
}

}  // namespace

std::string writeRegFile(Hive hive, const RegistryKey& root) {
  std::string out = "Windows Registry Editor Version 5.00\n\n";
  std::string path = toUtf8(hiveRootName(hive));
  // The root's own section is written only when it has values; its subkeys always get sections of
  // their own.
  appendKey(out, path, root, !root.values().empty());
  return out;
}

}  // namespace duvrak::registry
