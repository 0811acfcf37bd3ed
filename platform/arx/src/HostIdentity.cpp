/*
 * Holds the host title, "CADHost" until setHostTitle replaces it, in a static made on first use.
 */
#include "duvrak/HostIdentity.h"

namespace duvrak {

namespace {

std::wstring& storedHostTitle() {
  static std::wstring title = L"CADHost";
  return title;
}

}  // namespace

const std::wstring& hostTitle() { return storedHostTitle(); }

void setHostTitle(std::wstring title) { storedHostTitle() = std::move(title); }

}  // namespace duvrak
