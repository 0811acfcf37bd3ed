/*
 * Keeps one Module record per loaded object, keyed by the object's base address, which also serves
 * as its HMODULE. Records live in a map that owns them through unique_ptr, and recordFor creates
 * them lazily, both for objects loaded through registerLoaded and for objects found by address
 * through dladdr. Callers take lockModules before touching records. The duvrak functions at the
 * end take the lock themselves and hand out handles, path copies or shared pointers rather than
 * records.
 */
#include "ModuleRegistry.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>

#include <cstdio>

#include "duvrak/Modules.h"
#include "duvrak/Utf.h"

namespace duvrak::modules {

namespace fs = std::filesystem;

namespace {

// Function-local statics are built on first use, so the lock and the map exist even for callers
// that run during static initialisation.
std::recursive_mutex& modulesMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

std::map<const void*, std::unique_ptr<Module>>& records() {
  static std::map<const void*, std::unique_ptr<Module>> map;
  return map;
}

const void* mainBase() {
  Dl_info info{};
  // AT_PHDR is the address of the executable's program headers, which lie inside its image, so
  // dladdr yields the executable's base. The result is nullptr if either step fails.
  const auto phdr = reinterpret_cast<const void*>(getauxval(AT_PHDR));
  return phdr && dladdr(phdr, &info) ? info.dli_fbase : nullptr;
}

fs::path absolutePath(const char* name) {
  std::error_code ec;
  // Resolves symlinks where the path exists, and falls back to a plain absolute path on error. A
  // null name is treated as empty.
  fs::path path = fs::weakly_canonical(fs::path(name ? name : ""), ec);
  return ec ? fs::absolute(fs::path(name ? name : ""), ec) : path;
}

Module& recordFor(const void* base, const char* fileName) {
  // operator[] inserts an empty slot for a new base, and the slot is filled only once. Later calls
  // with a different file name keep the first path.
  auto& slot = records()[base];
  if (!slot) {
    slot = std::make_unique<Module>();
    slot->base = base;
    slot->mainProgram = base == mainBase();
    std::error_code ec;
    slot->path = slot->mainProgram ? fs::read_symlink("/proc/self/exe", ec) : absolutePath(fileName);
  }
  return *slot;
}

}  // namespace

std::unique_lock<std::recursive_mutex> lockModules() { return std::unique_lock(modulesMutex()); }

Module* moduleContaining(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fbase) return nullptr;
  return &recordFor(info.dli_fbase, info.dli_fname);
}

Module* moduleByHandle(HMODULE handle) {
  // NULL means the main executable, as on Windows.
  if (!handle) return moduleContaining(mainBase());
  if (const auto it = records().find(handle); it != records().end()) return it->second.get();
  Module* module = moduleContaining(handle);
  if (module && module->base != handle) return nullptr;  // inside a module, but not its handle
  return module;
}

Module* registerLoaded(void* dlHandle, const fs::path& path) {
  link_map* map = nullptr;
  Dl_info info{};
  // The link map's dynamic section l_ld lies inside the library's image, so dladdr on it gives the
  // base that keys the record. A failure at any step returns nullptr without registering anything.
  if (dlinfo(dlHandle, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(map->l_ld, &info)) return nullptr;
  Module& module = recordFor(info.dli_fbase, path.c_str());
  // Each load stores its newest dlopen handle, and loadCount counts every call, so a library
  // loaded twice needs two releases.
  module.dlHandle = dlHandle;
  ++module.loadCount;
  return &module;
}

std::vector<std::pair<HMODULE, fs::path>> loadedObjects() {
  std::vector<std::pair<const void*, std::string>> headers;  // program headers and file names
  // The callback only collects headers; dladdr and the path work run after dl_iterate_phdr
  // returns.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        static_cast<decltype(headers)*>(data)->emplace_back(info->dlpi_phdr, info->dlpi_name ? info->dlpi_name : "");
        return 0;
      },
      &headers);
  std::vector<std::pair<HMODULE, fs::path>> objects;
  for (const auto& [phdr, name] : headers) {
    Dl_info info{};
    if (!phdr || !dladdr(phdr, &info) || !info.dli_fbase) continue;
    std::error_code ec;
    fs::path path = info.dli_fbase == mainBase() ? fs::read_symlink("/proc/self/exe", ec) : absolutePath(name.c_str());
    objects.emplace_back(static_cast<HMODULE>(const_cast<void*>(info.dli_fbase)), std::move(path));
  }
  return objects;
}

// Erasing destroys the record, so any reference to it is dangling afterwards. Callers must copy
// whatever they still need before calling this.
void forget(const Module& module) { records().erase(module.base); }

}  // namespace duvrak::modules

namespace duvrak {

HMODULE moduleOfAddress(const void* address) {
  const auto lock = modules::lockModules();
  const modules::Module* module = modules::moduleContaining(address);
  return module ? modules::handleOf(*module) : nullptr;
}

std::optional<std::filesystem::path> moduleNativePath(HMODULE handle) {
  const auto lock = modules::lockModules();
  const modules::Module* module = modules::moduleByHandle(handle);
  if (!module) return std::nullopt;
  return module->path;
}

std::shared_ptr<const ResourceScript> moduleResources(HMODULE handle) {
  const auto lock = modules::lockModules();
  modules::Module* module = modules::moduleByHandle(handle);
  if (!module) return nullptr;
  // Resources are parsed once per record and cached. Problems are reported on stderr, but the
  // script is still kept and returned.
  if (!module->resources) {
    auto script = std::make_shared<ResourceScript>(loadResourceScript(module->path));
    if (!script->errors.empty())
      std::fprintf(stderr, "resources of %s:\n%s", module->path.c_str(), toUtf8(describeErrors(*script)).c_str());
    module->resources = std::move(script);
  }
  return module->resources;
}

}  // namespace duvrak
