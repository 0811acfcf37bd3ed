// Item id lists of one folder each, and the shell's allocator over the task allocator.
#include <cstring>
#include <cwchar>
#include <string>

#include "objbase.h"
#include "shlobj_core.h"

namespace {

// The task allocator as an IMalloc. One object for the process; its reference count is not
// needed to keep it alive.
class TaskAllocator final : public IMalloc {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == __uuidof(IMalloc)) {
      *ppvObject = static_cast<IMalloc*>(this);
      return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  void* STDMETHODCALLTYPE Alloc(SIZE_T cb) override { return CoTaskMemAlloc(cb); }
  void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) override { return CoTaskMemRealloc(pv, cb); }
  void STDMETHODCALLTYPE Free(void* pv) override { CoTaskMemFree(pv); }
  SIZE_T STDMETHODCALLTYPE GetSize(void*) override { return static_cast<SIZE_T>(-1); }  // not kept
  int STDMETHODCALLTYPE DidAlloc(void*) override { return -1; }                         // cannot tell
  void STDMETHODCALLTYPE HeapMinimize() override {}
};

TaskAllocator& taskAllocator() {
  static TaskAllocator allocator;
  return allocator;
}

}  // namespace

extern "C" {

HRESULT SHGetMalloc(IMalloc** ppMalloc) {
  if (ppMalloc == nullptr) return E_INVALIDARG;
  *ppMalloc = &taskAllocator();
  (*ppMalloc)->AddRef();
  return S_OK;
}

PIDLIST_ABSOLUTE ILCreateFromPathW(LPCWSTR pszPath) {
  if (pszPath == nullptr || *pszPath == L'\0') return nullptr;
  // One item holding the path with its terminator, then the empty item that ends the list.
  const size_t pathBytes = (std::wcslen(pszPath) + 1) * sizeof(wchar_t);
  const size_t itemBytes = sizeof(USHORT) + pathBytes;
  if (itemBytes > 0xFFFF) return nullptr;
  auto* list = static_cast<BYTE*>(CoTaskMemAlloc(itemBytes + sizeof(USHORT)));
  if (list == nullptr) return nullptr;
  const auto size = static_cast<USHORT>(itemBytes);
  std::memcpy(list, &size, sizeof size);
  std::memcpy(list + sizeof(USHORT), pszPath, pathBytes);
  const USHORT end = 0;
  std::memcpy(list + itemBytes, &end, sizeof end);
  return reinterpret_cast<PIDLIST_ABSOLUTE>(list);
}

void ILFree(PIDLIST_ABSOLUTE pidl) { CoTaskMemFree(pidl); }

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath) {
  if (pszPath != nullptr) pszPath[0] = L'\0';
  if (pidl == nullptr || pszPath == nullptr) return FALSE;
  USHORT size = 0;
  std::memcpy(&size, pidl, sizeof size);
  if (size <= sizeof(USHORT)) return FALSE;
  // The item's bytes sit after a 16-bit count: copied out rather than read in place.
  std::wstring path((size - sizeof(USHORT)) / sizeof(wchar_t), L'\0');
  std::memcpy(path.data(), reinterpret_cast<const BYTE*>(pidl) + sizeof(USHORT), path.size() * sizeof(wchar_t));
  path.resize(std::wcslen(path.c_str()));
  if (path.size() >= MAX_PATH) return FALSE;
  std::wmemcpy(pszPath, path.c_str(), path.size() + 1);
  return TRUE;
}

}  // extern "C"
