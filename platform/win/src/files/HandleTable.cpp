/*
 * Keeps one process-wide map from handle value to shared object, guarded by a mutex and made on
 * first use. addHandle hands out values from a counter, objectOf looks them up, and removeHandle
 * drops the table's reference. An object a caller still holds through objectOf stays alive after
 * its handle is removed, until that reference is gone.
 */
#include "files/HandleTable.h"

#include <mutex>
#include <unordered_map>

#include "files/Win32Errors.h"
#include "winbase.h"

namespace duvrak::files {

namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
  // Values start at 0x100 and step by four: 0x100, 0x104, 0x108, and so on.
  uintptr_t next = 0x100;
};

Table& table() {
  static Table instance;
  return instance;
}

}  // namespace

HANDLE addHandle(std::shared_ptr<KernelObject> object) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const uintptr_t value = t.next;
  t.next += 4;  // handle values are multiples of four, as Windows makes them
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> objectOf(HANDLE handle) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

bool removeHandle(HANDLE handle) {
  // Declared before the lock_guard, so it is destroyed after the lock is released and the object's
  // destructor never runs while the table's mutex is held.
  std::shared_ptr<KernelObject> object;  // released outside the lock
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.objects.end()) return false;
  object = std::move(it->second);
  t.objects.erase(it);
  return true;
}

}  // namespace duvrak::files

extern "C" BOOL CloseHandle(HANDLE hObject) {
  if (!duvrak::files::removeHandle(hObject)) return duvrak::files::failWith(ERROR_INVALID_HANDLE);
  return TRUE;
}
