// The module records behind HMODULE values. A module's handle is the address at which its ELF image
// is loaded (as on Windows), so any address inside it leads to its record through dladdr; records
// are made on first use for objects the process loaded without LoadLibrary (the executable, the
// libraries it links).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "duvrak/ResourceScript.h"

namespace duvrak::modules {

struct Module {
  const void* base = nullptr;  // the HMODULE value
  std::filesystem::path path;  // native, absolute
  void* dlHandle = nullptr;    // held while LoadLibrary references remain
  int loadCount = 0;           // LoadLibrary references
  bool attached = false;       // DllMain was called with DLL_PROCESS_ATTACH
  bool mainProgram = false;
  std::shared_ptr<const ResourceScript> resources;  // read on first use
};

// All module state is guarded by one recursive lock, held across DllMain calls as the Windows
// loader lock is, so that a library's DllMain may itself ask for module names or load libraries.
std::unique_lock<std::recursive_mutex> lockModules();

// The record of a loaded object's base address (NULL: the main executable); nullptr when `handle`
// is not the base of a loaded object. Call with the lock held.
Module* moduleByHandle(HMODULE handle);

// The record of the loaded object that contains `address`; nullptr when none does.
Module* moduleContaining(const void* address);

// Registers a library just opened with dlopen (one more LoadLibrary reference) and returns its
// record; nullptr when the handle tells nothing about where the library lies.
Module* registerLoaded(void* dlHandle, const std::filesystem::path& path);

// The handles of every object loaded in the process (the executable first), with their file names.
std::vector<std::pair<HMODULE, std::filesystem::path>> loadedObjects();

// Drops a record whose last LoadLibrary reference went.
void forget(const Module& module);

inline HMODULE handleOf(const Module& module) { return static_cast<HMODULE>(const_cast<void*>(module.base)); }

}  // namespace duvrak::modules
