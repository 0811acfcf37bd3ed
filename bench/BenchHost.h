// A host of the benchmarks' own in a throw-away prefix, with a new drawing open: the host's folder
// "C:\Program Files\CADHost 2012" and the current folder C:\Lavori.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "TempPrefix.h"
#include "cadhost/Host.h"
#include "cadhost/HostDocument.h"
#include "dbmain.h"
#include "duvrak/EditorView.h"
#include "duvrak/RegistryHooks.h"

class BenchHost {
 public:
  BenchHost() {
    duvrak::resetRegistryCache();
    mPrefix.makeFolder("drive_c/Program Files/CADHost 2012");
    mPrefix.makeFolder("drive_c/Lavori");
    SetCurrentDirectoryW(L"C:\\Lavori");
    mHost.emplace(duvrak::host::HostSetup{L"C:\\Program Files\\CADHost 2012", std::nullopt});
    mHost->documents().newDrawing();
  }
  ~BenchHost() {
    duvrak::setCurrentView(duvrak::EditorView{});
    mHost.reset();
    duvrak::resetRegistryCache();
  }
  BenchHost(const BenchHost&) = delete;
  BenchHost& operator=(const BenchHost&) = delete;

  AcDbDatabase& database() { return *mHost->documents().current()->database(); }

  // Saves the current drawing as `path` (a Windows path), closes it and opens the file again, as a
  // planner's next session finds the drawing. False when it could not be saved or read.
  bool saveAndReopen(const std::wstring& path) {
    duvrak::host::Documents& documents = mHost->documents();
    duvrak::host::HostDocument* saved = documents.current();
    if (saved == nullptr || !documents.saveDrawing(*saved, path)) return false;
    documents.closeDrawing(*saved);
    return documents.openDrawing(path) != nullptr;
  }
  const duvrak::test::TempPrefix& prefix() const { return mPrefix; }

 private:
  duvrak::test::TempPrefix mPrefix;
  std::optional<duvrak::host::Host> mHost;
};
