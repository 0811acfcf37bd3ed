// An open registry key that is closed when it goes out of scope, so that every early return of
// the launcher's registry steps closes what it opened. (The launcher sees only the Windows headers;
// the platform's own code has the same closer as duvrak/ScopedRegKey.h.)
#pragma once

#include <windows.h>

class CScopedRegKey {
 public:
  CScopedRegKey() = default;
  ~CScopedRegKey() { Close(); }
  CScopedRegKey(const CScopedRegKey&) = delete;
  CScopedRegKey& operator=(const CScopedRegKey&) = delete;

  // RegOpenKeyExW below hParent; the Win32 error, the key left closed on failure.
  LONG Open(HKEY hParent, LPCWSTR pszSubKey, REGSAM samDesired) {
    Close();
    return RegOpenKeyExW(hParent, pszSubKey, 0, samDesired, &m_hKey);
  }

  void Close() {
    if (m_hKey != nullptr) RegCloseKey(m_hKey);
    m_hKey = nullptr;
  }

  operator HKEY() const { return m_hKey; }

 private:
  HKEY m_hKey = nullptr;
};
