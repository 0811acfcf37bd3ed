/*
 * Tracks the host's loaded modules and the application names registered with it, through one
 * shared instance that arxApplications creates on first use. Each module is held on the heap in
 * load order, and its own address serves as its app id. A name is registered against the module
 * that is current when the call comes in, and names are kept sorted without regard to case. The
 * acrx and aced entry points at the end forward to that instance, and acedGetAppName reports the
 * path of the current module.
 */
#include "duvrak/ArxApplications.h"

#include <algorithm>

#include "duvrak/CaseFold.h"
#include "acedads.h"

namespace duvrak {

namespace {

// Keeps what follows the last backslash or forward slash, so "C:\apps\tool.arx" gives "tool.arx";
// a path with neither is returned whole. The view points into the caller's string.
std::wstring_view withoutFolder(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot, so "a.b.arx" gives "a.b"; a name with no dot comes back unchanged.
std::wstring_view withoutExtension(std::wstring_view fileName) {
  const std::size_t dot = fileName.rfind(L'.');
  return dot == std::wstring_view::npos ? fileName : fileName.substr(0, dot);
}

bool sameName(std::wstring_view a, std::wstring_view b) { return equalNoCase(a, b); }

}  // namespace

// Returns a copy because withoutFolder only gives a view into path_.
std::wstring ArxApplication::fileName() const { return std::wstring(withoutFolder(path_)); }

// The module lives on the heap, so the returned reference and the address used as its app id stay
// valid when other modules are added or removed.
ArxApplication& ArxApplications::add(std::wstring path) {
  loaded_.push_back(std::make_unique<ArxApplication>(std::move(path)));
  return *loaded_.back();
}

bool ArxApplications::remove(void* appId) {
  const auto found = std::find_if(loaded_.begin(), loaded_.end(),
                                  [appId](const auto& application) { return application.get() == appId; });
  if (found == loaded_.end()) {
    return false;
  }
  // Clears current_ before the module is destroyed, so it never points at a freed module.
  if (current_ == found->get()) {
    current_ = nullptr;
  }
  loaded_.erase(found);
  return true;
}

ArxApplication* ArxApplications::find(const void* appId) const {
  for (const auto& application : loaded_) {
    if (application.get() == appId) {
      return application.get();
    }
  }
  return nullptr;
}

// Ignores any folder in the name and matches without case, with or without the extension: "TOOL"
// and "c:\x\tool.arx" both find tool.arx. The first match in load order wins, and a name that ends
// in a slash finds nothing.
ArxApplication* ArxApplications::findByName(std::wstring_view name) const {
  const std::wstring_view wanted = withoutFolder(name);
  if (wanted.empty()) {
    return nullptr;
  }
  for (const auto& application : loaded_) {
    const std::wstring fileName = application->fileName();
    if (sameName(wanted, fileName) || sameName(wanted, withoutExtension(fileName))) {
      return application.get();
    }
  }
  return nullptr;
}

// The pointers do not own the modules and stay valid only until a module is removed.
std::vector<ArxApplication*> ArxApplications::loaded() const {
  std::vector<ArxApplication*> result;
  result.reserve(loaded_.size());
  for (const auto& application : loaded_) {
    result.push_back(application.get());
  }
  return result;
}

// The path is empty when no module is current. registered_ stays sorted without case, so
// lower_bound finds the slot. A name already present in any case keeps its first spelling, and
// only its reasons and path are replaced.
Acad::ErrorStatus ArxApplications::registerName(const ACHAR* logicalName, AcadApp::LoadReasons reasons) {
  if (logicalName == nullptr || *logicalName == L'\0') {
    return Acad::eInvalidInput;
  }
  const std::wstring modulePath = current_ != nullptr ? current_->path() : std::wstring();
  const auto position = std::lower_bound(registered_.begin(), registered_.end(), logicalName,
                                         [](const RegisteredApplication& entry, const ACHAR* name) {
                                           return compareNoCase(entry.logicalName, name) < 0;
                                         });
  if (position != registered_.end() && sameName(position->logicalName, logicalName)) {
    position->reasons = reasons;
    position->modulePath = modulePath;
  } else {
    registered_.insert(position, RegisteredApplication{logicalName, reasons, modulePath});
  }
  return Acad::eOk;
}

Acad::ErrorStatus ArxApplications::unregisterName(const ACHAR* logicalName) {
  // An empty name is not refused here; registerName never stores one, so it gives eKeyNotFound.
  if (logicalName == nullptr) {
    return Acad::eInvalidInput;
  }
  const auto found =
      std::find_if(registered_.begin(), registered_.end(), [logicalName](const RegisteredApplication& entry) {
        return sameName(entry.logicalName, logicalName);
      });
  if (found == registered_.end()) {
    return Acad::eKeyNotFound;
  }
  registered_.erase(found);
  return Acad::eOk;
}

// Returns a copy, so the caller's list is not affected by later registrations.
std::vector<RegisteredApplication> ArxApplications::registeredNames() const { return registered_; }

ArxApplications& arxApplications() {
  static ArxApplications applications;
  return applications;
}

}  // namespace duvrak

// The asCommand flag is accepted but not used.
Acad::ErrorStatus acrxRegisterApp(AcadApp::LoadReasons reasons, const ACHAR* logicalName, bool) {
  return duvrak::arxApplications().registerName(logicalName, reasons);
}

Acad::ErrorStatus acrxUnregisterApp(const ACHAR* logicalName, bool) {
  return duvrak::arxApplications().unregisterName(logicalName);
}

extern "C" const ACHAR* acedGetAppName() {
  const duvrak::ArxApplication* current = duvrak::arxApplications().current();
  // The text points into the current module's stored path, so it is valid only while that module
  // stays loaded; with no current module the result is an empty literal.
  return current != nullptr ? current->path().c_str() : L"";
}
