// Fixtures of the launcher tests: a prefix with its own registry, registry entries written
// through the registry API, and the text a message box shows on the transcript.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TempPrefix.h"
#include "duvrak/RegistryHooks.h"

namespace duvrak::test {

class LauncherPrefix : public ::testing::Test {
 protected:
  LauncherPrefix() { resetRegistryCache(); }
  ~LauncherPrefix() override {
    clearRegistryFailures();
    resetRegistryCache();
  }

  static void makeKey(HKEY root, const std::wstring& key) {
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr), ERROR_SUCCESS)
        << "cannot make the key";
    RegCloseKey(hKey);
  }

  // Writes `bytes` UTF-16 bytes of the text (all of it and its final NUL when bytes is -1).
  static void setValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value,
                       DWORD type = REG_SZ, long bytes = -1) {
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    // String data is counted in UTF-16 bytes, two per character of the wide text.
    const DWORD cbData = bytes >= 0 ? static_cast<DWORD>(bytes) : static_cast<DWORD>((value.size() + 1) * 2);
    const LONG result = RegSetValueExW(hKey, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()), cbData);
    RegCloseKey(hKey);
    ASSERT_EQ(result, ERROR_SUCCESS);
  }

  TempPrefix prefix_;
};

// A message box as the transcript shows it: its icon word and its text.
struct ShownBox {
  std::wstring icon;
  std::wstring text;
  bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& box, std::ostream* os) {
  *os << "[" << std::string(box.icon.begin(), box.icon.end()) << "] ";
  for (wchar_t c : box.text) *os << (c == L'\n' ? std::string("\\n") : std::string(1, static_cast<char>(c)));
}

// The boxes shown in a transcript, in order ("--- caption [icon] ---", the text, "Pulsanti:").
inline std::vector<ShownBox> shownBoxes(const std::wstring& transcript) {
  std::vector<ShownBox> boxes;
  for (size_t at = transcript.find(L"--- "); at != std::wstring::npos; at = transcript.find(L"--- ", at + 1)) {
    const size_t header = transcript.find(L" ---\n", at + 4);
    if (header == std::wstring::npos) break;
    const size_t iconStart = transcript.rfind(L" [", header);
    const size_t buttons = transcript.find(L"\nPulsanti:", header);
    if (buttons == std::wstring::npos) break;
    ShownBox box;
    if (iconStart != std::wstring::npos && iconStart > at)
      box.icon = transcript.substr(iconStart + 2, header - iconStart - 3);
    box.text = transcript.substr(header + 5, buttons - header - 5);
    boxes.push_back(box);
    at = buttons;
  }
  return boxes;
}

// What a box with this icon word ("errore", "avviso", "informazione", "domanda") and text shows.
inline std::wstring boxText(const std::wstring& iconWord, const std::wstring& text) {
  return L"[" + iconWord + L"] ---\n" + text + L"\nPulsanti:";
}

}  // namespace duvrak::test
