// The running-object table: the object of a class that is already running (GetActiveObject).
#include <mutex>
#include <vector>

#include "objbase.h"

namespace {

struct RunningObject {
  DWORD cookie;
  CLSID clsid;
  IUnknown* object;  // one reference, released when revoked
};

// A function-local static exists from its first use, whatever order static objects are built in.
std::mutex& tableMutex() {
  static std::mutex mutex;
  return mutex;
}

// Objects still registered when the process ends are released with the table.
struct RunningTable {
  ~RunningTable() {
    for (const RunningObject& running : objects) running.object->Release();
  }
  std::vector<RunningObject> objects;
};

std::vector<RunningObject>& runningObjects() {
  static RunningTable table;
  return table.objects;
}

// This is changed only under the table mutex, and the first cookie is 1.
DWORD lastCookie = 0;

}  // namespace

extern "C" {

HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD, DWORD* pdwRegister) {
  if (!punk || !pdwRegister) return E_INVALIDARG;
  std::lock_guard lock(tableMutex());
  try {
    // The entry is stored before AddRef, so a failed push_back leaves no stray reference.
    runningObjects().push_back({++lastCookie, rclsid, punk});
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  punk->AddRef();
  *pdwRegister = lastCookie;
  return S_OK;
}

HRESULT RevokeActiveObject(DWORD dwRegister, void*) {
  IUnknown* object = nullptr;
  {
    std::lock_guard lock(tableMutex());
    auto& objects = runningObjects();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if (it->cookie == dwRegister) {
        object = it->object;
        objects.erase(it);
        break;
      }
    }
  }
  // The Release runs after the lock is dropped, so a destructor that calls back into these
  // functions does not block on the non-recursive mutex.
  if (!object) return E_INVALIDARG;
  object->Release();
  return S_OK;
}

HRESULT GetActiveObject(REFCLSID rclsid, void*, IUnknown** ppunk) {
  if (!ppunk) return E_POINTER;
  *ppunk = nullptr;
  std::lock_guard lock(tableMutex());
  for (const RunningObject& running : runningObjects()) {
    // When a class is registered more than once, the earliest registration still present is
    // returned.
    if (running.clsid == rclsid) {
      running.object->AddRef();
      *ppunk = running.object;
      return S_OK;
    }
  }
  return MK_E_UNAVAILABLE;
}

}  // extern "C"
