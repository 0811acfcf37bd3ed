// Loading and unloading the host's modules (shared objects exporting acrxEntryPoint and
// acrxGetApiVersion), with the messages the host sends them:
//   load: found with acedFindFile (a name without extension gets ".arx"), LoadLibraryW (DllMain
//   runs), the API version checked, kInitAppMsg; kRetError refuses the module (its commands are
//   dropped and it is freed, with no unload message); else kLoadDwgMsg for the current drawing.
//   unload: kUnloadAppMsg, the module's commands dropped, FreeLibrary.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "rxdefs.h"

namespace duvrak {
class ArxApplication;
}

namespace duvrak::host {

class ModuleLoader {
 public:
  enum class LoadResult { Loaded, AlreadyLoaded, NotFound, CannotLoad, NotAModule, WrongApiVersion, Refused };
  enum class UnloadResult { Unloaded, NotLoaded, Locked, Refused };

  ModuleLoader() = default;
  // Unloads what is still loaded.
  ~ModuleLoader();
  ModuleLoader(const ModuleLoader&) = delete;
  ModuleLoader& operator=(const ModuleLoader&) = delete;

  // `printIt`: the outcome is reported on the command line (a refusal always is).
  LoadResult load(std::wstring_view name, bool printIt = true);
  // A module that keeps itself locked, or whose entry point answers kRetError, stays loaded.
  UnloadResult unload(std::wstring_view name, bool printIt = true);
  // Every module gets its unload message, in reverse load order, and is freed (at QUIT).
  void unloadAll();
  // The same when the host goes away: a strict-input stop in a module's unload work does not keep
  // the others loaded.
  void unloadAllAtExit() noexcept;

  // Every loaded module gets the load-drawing message for the current drawing, in load order.
  void announceDrawing();

  // The loaded modules' paths (Windows form), in load order.
  std::vector<std::wstring> loadedPaths() const;

 private:
  struct LoadedModule {
    ArxApplication* application;
    HMODULE handle;
    AcRxEntryPointFunction entryPoint;
  };

  LoadResult initialise(const std::wstring& path, HMODULE handle, AcRxEntryPointFunction entryPoint);
  // Sends a message with the module current; a failure in the entry point is reported and
  // answered as kRetError.
  AcRx::AppRetCode send(const LoadedModule& module, AcRx::AppMsgCode message, void* argument);
  // Drops the module's commands and record and frees it.
  static void discard(const LoadedModule& module);

  std::vector<LoadedModule> loaded_;
};

}  // namespace duvrak::host
