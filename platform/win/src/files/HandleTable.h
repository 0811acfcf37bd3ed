// The process's kernel-object handles: files, searches (and any other kind that derives from
// KernelObject). CloseHandle and FindClose end a handle; the object goes when its last user
// is done with it.
#pragma once

#include <memory>

#include "windef.h"

namespace duvrak::files {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// A new handle for `object`: never NULL nor INVALID_HANDLE_VALUE, never reused in a process.
HANDLE addHandle(std::shared_ptr<KernelObject> object);

std::shared_ptr<KernelObject> objectOf(HANDLE handle);

template <class T>
std::shared_ptr<T> objectAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(objectOf(handle));
}

// False when the handle is not open.
bool removeHandle(HANDLE handle);

}  // namespace duvrak::files
