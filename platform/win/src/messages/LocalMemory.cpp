// The local heap: LocalAlloc / LocalFree over the C heap (fixed blocks only).
#include <windows.h>

#include <cstdlib>

extern "C" HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) {
  // A zero-byte request still gets a block of its own, as on Windows.
  void* block = (uFlags & LMEM_ZEROINIT) ? std::calloc(1, uBytes ? uBytes : 1) : std::malloc(uBytes ? uBytes : 1);
  if (!block) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

extern "C" HLOCAL LocalFree(HLOCAL hMem) {
  std::free(hMem);
  return nullptr;
}
