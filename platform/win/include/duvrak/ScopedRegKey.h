// An open registry key of the platform's own code, closed when it goes out of scope, so that every
// early return closes what was opened. out() is where RegOpenKeyExW or RegCreateKeyExW puts the
// key; it closes a key held before, and the key stays closed when the call fails.
// (The launcher, which sees only the Windows headers, has its own: launcher/ScopedRegKey.h.)
#pragma once

#include "winreg.h"

namespace duvrak {

class ScopedRegKey {
 public:
  ScopedRegKey() = default;
  ~ScopedRegKey() { reset(); }
  ScopedRegKey(const ScopedRegKey&) = delete;
  ScopedRegKey& operator=(const ScopedRegKey&) = delete;

  HKEY* out() {
    reset();
    return &key_;
  }
  HKEY get() const { return key_; }
  operator HKEY() const { return key_; }

  void reset() {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace duvrak
