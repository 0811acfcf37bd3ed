// A selection set that owns its name once held, and frees it at the end of the
// scope.
#pragma once

#include "acedselection.h"
#include "adsdef.h"

class OwnedSet {
 public:
  OwnedSet() = default;
  ~OwnedSet() {
    if (m_held) acedSSFree(m_name);
  }
  OwnedSet(const OwnedSet&) = delete;
  OwnedSet& operator=(const OwnedSet&) = delete;

  ads_name& name() { return m_name; }
  void hold() { m_held = true; }

 private:
  ads_name m_name{0, 0};
  bool m_held = false;
};
