// The host's side of the modules it loads: one record per loaded module (whose address is the
// application id passed with the host's messages), the module the host is talking to at the
// moment, and the application names registered with acrxRegisterApp.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rxregsvc.h"

namespace duvrak {

class ArxApplication {
 public:
  enum class MdiAwareness { Unknown, Aware, NotAware };

  explicit ArxApplication(std::wstring path) : path_(std::move(path)) {}
  ArxApplication(const ArxApplication&) = delete;
  ArxApplication& operator=(const ArxApplication&) = delete;

  void* appId() { return this; }
  const std::wstring& path() const { return path_; }
  // The file name without its folder ("Zavotrek.arx").
  std::wstring fileName() const;

  // A loaded module is locked until it unlocks itself.
  bool isLocked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }
  MdiAwareness mdiAwareness() const { return mdiAwareness_; }
  void setMdiAwareness(MdiAwareness awareness) { mdiAwareness_ = awareness; }

 private:
  std::wstring path_;
  bool locked_ = true;
  MdiAwareness mdiAwareness_ = MdiAwareness::Unknown;
};

struct RegisteredApplication {
  std::wstring logicalName;
  AcadApp::LoadReasons reasons;
  std::wstring modulePath;  // empty when no module was current
};

class ArxApplications {
 public:
  // A new record for a module just loaded from `path`.
  ArxApplication& add(std::wstring path);
  // Drops the record (the module has been unloaded); false for an unknown id.
  bool remove(void* appId);
  // Null for an id that is no loaded module's (never dereferenced).
  ArxApplication* find(const void* appId) const;
  // By file name, with or without folder and extension, without case; null when not loaded.
  ArxApplication* findByName(std::wstring_view name) const;
  // In load order.
  std::vector<ArxApplication*> loaded() const;

  // The module the host is sending a message to or running a command of; null for none.
  ArxApplication* current() const { return current_; }

  // Makes a module current for the scope's life (the host's message or command), then restores
  // the one before.
  class CurrentScope {
   public:
    CurrentScope(ArxApplications& applications, ArxApplication* application)
        : applications_(applications), previous_(applications.current_) {
      applications_.current_ = application;
    }
    ~CurrentScope() { applications_.current_ = previous_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    ArxApplications& applications_;
    ArxApplication* previous_;
  };

  Acad::ErrorStatus registerName(const ACHAR* logicalName, AcadApp::LoadReasons reasons);
  Acad::ErrorStatus unregisterName(const ACHAR* logicalName);
  // Sorted by name.
  std::vector<RegisteredApplication> registeredNames() const;

 private:
  std::vector<std::unique_ptr<ArxApplication>> loaded_;
  std::vector<RegisteredApplication> registered_;
  ArxApplication* current_ = nullptr;
};

// The process's one list.
ArxApplications& arxApplications();

}  // namespace duvrak
