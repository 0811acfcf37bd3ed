/*
 * Keeps the host's modules in load order in loaded_ and talks to each only through send, which
 * makes the module's record current while its entry point runs. load resolves and vets a file,
 * then initialise records it with the application list before kInitAppMsg and adds it to loaded_
 * only when it accepts. Every way out of a module, whether refusal, unload or a strict-input stop,
 * ends in discard, which drops its commands and record and frees its library.
 */
#include "cadhost/ModuleLoader.h"

#include <algorithm>
#include <optional>

#include "acdocman.h"
#include "acedads.h"
#include "cadhost/CommandGuard.h"
#include "cadhost/CommandLineIo.h"
#include "duvrak/ArxApplications.h"
#include "duvrak/ArxCommands.h"
#include "duvrak/InputStream.h"
#include "duvrak/SystemErrorText.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

// Text after the last backslash or slash; the whole text when there is none.
std::wstring_view fileNameOf(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

std::wstring withModuleExtension(std::wstring_view name) {
  std::wstring result(name);
  // Quotes are stripped only when they enclose the whole name; the extension test looks at the
  // file name alone, so "mod.d\tool" becomes "mod.d\tool.arx".
  if (result.size() >= 2 && result.front() == L'"' && result.back() == L'"') {
    result = result.substr(1, result.size() - 2);
  }
  if (fileNameOf(result).find(L'.') == std::wstring_view::npos) {
    result += L".arx";
  }
  return result;
}

template <typename Function>
Function exported(HMODULE handle, const char* name) {
  // Through the generic function type, which converts to any other without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

}  // namespace

ModuleLoader::~ModuleLoader() { unloadAllAtExit(); }

void ModuleLoader::unloadAllAtExit() noexcept {
  // unloadAll rethrows a strict-input stop after discarding the module it was on; calling it again
  // until the list is empty lets every other module still get its unload message.
  while (!loaded_.empty()) {
    try {
      unloadAll();
    } catch (const StrictInputStop&) {
      // The run stops anyway; the other modules are still unloaded.
    }
  }
}

ModuleLoader::LoadResult ModuleLoader::load(std::wstring_view name, bool printIt) {
  const std::wstring wanted = withModuleExtension(name);
  // Checked as typed and again as found, so a module loaded under either form is reported and not
  // loaded twice.
  if (arxApplications().findByName(wanted) != nullptr) {
    if (printIt) {
      printLine(formatWideV(L"%s è già caricato.", std::wstring(fileNameOf(wanted)).c_str()));
    }
    return LoadResult::AlreadyLoaded;
  }
  WCHAR found[MAX_PATH * 4] = {};
  if (acedFindFile(wanted.c_str(), found, std::size(found)) != RTNORM) {
    printLine(formatWideV(L"Impossibile trovare il file %s.", wanted.c_str()));
    return LoadResult::NotFound;
  }
  const std::wstring path = found;
  if (arxApplications().findByName(path) != nullptr) {
    if (printIt) {
      printLine(formatWideV(L"%s è già caricato.", std::wstring(fileNameOf(path)).c_str()));
    }
    return LoadResult::AlreadyLoaded;
  }

  const HMODULE handle = LoadLibraryW(path.c_str());
  if (handle == nullptr) {
    printLine(formatWideV(L"Impossibile caricare %s: %s", path.c_str(), systemErrorText(GetLastError()).c_str()));
    return LoadResult::CannotLoad;
  }
  const auto apiVersion = exported<AcRxGetApiVersionFunction>(handle, "acrxGetApiVersion");
  const auto entryPoint = exported<AcRxEntryPointFunction>(handle, "acrxEntryPoint");
  if (apiVersion == nullptr || entryPoint == nullptr) {
    FreeLibrary(handle);
    printLine(formatWideV(L"%s non è un'applicazione ObjectARX: mancano i suoi punti di ingresso.", path.c_str()));
    return LoadResult::NotAModule;
  }
  // The version's high 16 bits are printed as major and the low 16 as minor: 0x00020001 reads 2.1.
  const int version = apiVersion();
  if (version != ACRX_API_VERSION) {
    FreeLibrary(handle);
    printLine(
        formatWideV(L"%s è stato compilato per la versione %d.%d delle API ObjectARX; questo "
                    L"programma richiede la %d.%d. Applicazione non caricata.",
                    path.c_str(), version >> 16, version & 0xFFFF, ACRX_API_VERSION_MAJOR, ACRX_API_VERSION_MINOR));
    return LoadResult::WrongApiVersion;
  }
  const LoadResult result = initialise(path, handle, entryPoint);
  if (result == LoadResult::Loaded && printIt) {
    printLine(formatWideV(L"%s caricato.", std::wstring(fileNameOf(path)).c_str()));
  }
  return result;
}

ModuleLoader::LoadResult ModuleLoader::initialise(const std::wstring& path, HMODULE handle,
                                                  AcRxEntryPointFunction entryPoint) {
  // The record exists before kInitAppMsg so the module can be current with its own appId during
  // initialisation; a stop or a refusal removes it again.
  ArxApplication& application = arxApplications().add(path);
  const LoadedModule module{&application, handle, entryPoint};
  AcRx::AppRetCode answer = AcRx::kRetError;
  try {
    answer = send(module, AcRx::kInitAppMsg, application.appId());
  } catch (const StrictInputStop&) {
    discard(module);
    throw;
  }
  if (answer == AcRx::kRetError) {
    discard(module);
    printLine(formatWideV(L"Inizializzazione di %s non riuscita: applicazione non caricata.", path.c_str()));
    return LoadResult::Refused;
  }
  loaded_.push_back(module);
  // The answer to kLoadDwgMsg is not checked: a module counts as loaded once kInitAppMsg is
  // accepted.
  if (acDocManager->curDocument() != nullptr) {
    send(module, AcRx::kLoadDwgMsg, application.appId());
  }
  return LoadResult::Loaded;
}

AcRx::AppRetCode ModuleLoader::send(const LoadedModule& module, AcRx::AppMsgCode message, void* argument) {
  ArxApplications& applications = arxApplications();
  // The scope makes the module current while this call lives, so the entry point runs as that
  // module.
  const ArxApplications::CurrentScope current(applications, module.application);
  AcRx::AppRetCode answer = AcRx::kRetOK;
  const std::optional<std::wstring> failure = runGuarded([&] { answer = module.entryPoint(message, argument); });
  if (failure) {
    printLine(formatWideV(L"Errore in %s (messaggio %d): %s", module.application->fileName().c_str(),
                          static_cast<int>(message), failure->c_str()));
    return AcRx::kRetError;
  }
  return answer;
}

void ModuleLoader::discard(const LoadedModule& module) {
  // Commands and record are dropped before the library is freed, so nothing left refers to its
  // code.
  removeCommandsOfApplication(module.application->appId());
  arxApplications().remove(module.application->appId());
  FreeLibrary(module.handle);
}

ModuleLoader::UnloadResult ModuleLoader::unload(std::wstring_view name, bool printIt) {
  const ArxApplication* application = arxApplications().findByName(withModuleExtension(name));
  std::size_t index = 0;
  while (index < loaded_.size() && loaded_[index].application != application) {
    ++index;
  }
  // NotLoaded covers both a name with no record and a record this loader did not load.
  if (application == nullptr || index == loaded_.size()) {
    printLine(formatWideV(L"%s non è caricato.", std::wstring(name).c_str()));
    return UnloadResult::NotLoaded;
  }
  // The file name is copied because discard removes the record it comes from.
  const std::wstring fileName = application->fileName();
  if (application->isLocked()) {
    printLine(formatWideV(L"%s è bloccato e non può essere scaricato.", fileName.c_str()));
    return UnloadResult::Locked;
  }
  const LoadedModule module = loaded_[index];
  if (send(module, AcRx::kUnloadAppMsg, module.application->appId()) == AcRx::kRetError) {
    printLine(formatWideV(L"%s ha rifiutato di essere scaricato.", fileName.c_str()));
    return UnloadResult::Refused;
  }
  // Erased from loaded_ only after the module agreed, then discarded.
  loaded_.erase(loaded_.begin() + static_cast<std::ptrdiff_t>(index));
  discard(module);
  if (printIt) {
    printLine(formatWideV(L"%s scaricato.", fileName.c_str()));
  }
  return UnloadResult::Unloaded;
}

void ModuleLoader::unloadAll() {
  while (!loaded_.empty()) {
    // Popped before the message, so a module that throws or answers kRetError is still discarded
    // and not tried again.
    const LoadedModule module = loaded_.back();
    loaded_.pop_back();
    try {
      send(module, AcRx::kUnloadAppMsg, module.application->appId());
    } catch (const StrictInputStop&) {
      discard(module);
      throw;
    }
    discard(module);
  }
}

void ModuleLoader::announceDrawing() {
  // A module's work may load or unload modules: the list is taken first.
  const std::vector<LoadedModule> told = loaded_;
  for (const LoadedModule& module : told) {
    // Modules unloaded by an earlier module's work are skipped; modules loaded during the pass are
    // not in the copy and get no message here.
    const bool stillLoaded = std::any_of(loaded_.begin(), loaded_.end(), [&module](const LoadedModule& loaded) {
      return loaded.application == module.application;
    });
    if (stillLoaded) {
      send(module, AcRx::kLoadDwgMsg, module.application->appId());
    }
  }
}

std::vector<std::wstring> ModuleLoader::loadedPaths() const {
  std::vector<std::wstring> paths;
  paths.reserve(loaded_.size());
  for (const LoadedModule& module : loaded_) {
    paths.push_back(module.application->path());
  }
  return paths;
}

}  // namespace duvrak::host
