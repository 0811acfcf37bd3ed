// LoadLibrary / FreeLibrary / GetProcAddress over dlopen, calling the library's DllMain at the
// moments Windows does: DLL_PROCESS_ATTACH on the first load, DLL_PROCESS_DETACH when the last
// reference goes (and right after an attach that returned FALSE).
#include <dlfcn.h>
#include <windows.h>

#include "LibrarySearch.h"
#include "ModuleRegistry.h"
#include "duvrak/CodePage.h"

namespace {

using duvrak::modules::Module;

typedef BOOL (*DllMainProc)(HINSTANCE, DWORD, LPVOID);

// A symbol the module itself defines (dlsym also searches the libraries it depends on).
void* ownSymbol(const Module& module, const char* name) {
  void* handle = module.dlHandle;
  void* opened = nullptr;
  if (!handle) {
    // A module the process loaded by itself: borrow a handle for the look-up.
    opened = dlopen(module.mainProgram ? nullptr : module.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    handle = opened;
  }
  void* symbol = handle ? dlsym(handle, name) : nullptr;
  if (opened) dlclose(opened);
  Dl_info info{};
  if (symbol && (!dladdr(symbol, &info) || info.dli_fbase != module.base)) symbol = nullptr;
  return symbol;
}

BOOL callDllMain(const Module& module, DWORD reason) {
  const auto entry = reinterpret_cast<DllMainProc>(ownSymbol(module, "DllMain"));
  return entry ? entry(duvrak::modules::handleOf(module), reason, nullptr) : TRUE;
}

// Drops one LoadLibrary reference; the last one detaches and unloads.
void release(Module& module) {
  void* handle = module.dlHandle;
  if (--module.loadCount == 0) {
    if (module.attached) callDllMain(module, DLL_PROCESS_DETACH);
    duvrak::modules::forget(module);
  }
  dlclose(handle);
}

}  // namespace

extern "C" HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  if (!lpLibFileName || !*lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::optional<std::filesystem::path> path = duvrak::modules::findLibrary(lpLibFileName);
  if (!path) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (const DWORD error = duvrak::modules::checkLoadable(*path); error != ERROR_SUCCESS) {
    SetLastError(error);
    return nullptr;
  }

  const auto lock = duvrak::modules::lockModules();
  void* present = dlopen(path->c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (present) dlclose(present);
  void* handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    SetLastError(duvrak::modules::errorOfDlopen(dlerror()));
    return nullptr;
  }
  Module* module = duvrak::modules::registerLoaded(handle, *path);
  if (!module) {
    dlclose(handle);
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  // A library already in the process (linked by the program) was initialised when it came in.
  if (module->loadCount == 1 && !present && !module->attached) {
    module->attached = true;
    if (!callDllMain(*module, DLL_PROCESS_ATTACH)) {
      release(*module);
      SetLastError(ERROR_DLL_INIT_FAILED);
      return nullptr;
    }
  }
  return duvrak::modules::handleOf(*module);
}

extern "C" HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  if (!lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryW(duvrak::fromAnsi(lpLibFileName).c_str());
}

extern "C" BOOL FreeLibrary(HMODULE hLibModule) {
  const auto lock = duvrak::modules::lockModules();
  Module* module = hLibModule ? duvrak::modules::moduleByHandle(hLibModule) : nullptr;
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (module->loadCount > 0) release(*module);
  return TRUE;
}

extern "C" FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  const auto lock = duvrak::modules::lockModules();
  const Module* module = duvrak::modules::moduleByHandle(hModule);
  if (!module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // Exports by ordinal do not exist here.
  void* symbol = lpProcName && !IS_INTRESOURCE(lpProcName) ? ownSymbol(*module, lpProcName) : nullptr;
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

extern "C" BOOL DisableThreadLibraryCalls(HMODULE hLibModule) {
  const auto lock = duvrak::modules::lockModules();
  if (!duvrak::modules::moduleByHandle(hLibModule)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
