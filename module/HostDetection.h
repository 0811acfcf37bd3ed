// Which CAD product and release the module runs in, from the product's name in the registry.
#pragma once

#include <windows.h>

// Host flags word: bits 0-7 product bits, bits 8-15 release code, bits 16-31 the vertical
// product's own version.
enum : DWORD {
  HOST_PRODUCT_LT = 0x01,
  HOST_PRODUCT_MAP = 0x02,
  HOST_PRODUCT_CIVIL3D = 0x04,
  HOST_PRODUCT_ADT = 0x10,
  HOST_PRODUCT_LAND = 0x20,
  HOST_RELEASE_UNKNOWN = 0xFF,
};

inline DWORD hostProductBits(DWORD flags) { return flags & 0xFF; }
inline DWORD hostReleaseCode(DWORD flags) { return (flags >> 8) & 0xFF; }
inline DWORD hostOwnVersion(DWORD flags) { return flags >> 16; }

// Fills the host flags word from "ProductName" under the host's product key.
void detectHost();
DWORD hostFlags();

// The flags word for a product name; used by detectHost and by tests.
DWORD hostFlagsFromProductName(LPCTSTR productName);
