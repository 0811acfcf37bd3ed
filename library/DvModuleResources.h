// The module's own file, version texts and resources: set up when the module is attached to the
// host's process, pushed as the host's resource handle around every dialog.
#pragma once

#include <windows.h>

// Attach and detach work of the module's DLL entry.
void DvModuleAttach(HINSTANCE instance);
void DvModuleDetach();

HINSTANCE DvModuleInstance();
// The module's full file name ("unknown" until it is known).
LPCTSTR DvModuleFileName();
// "FileVersion" and "ProductVersion" of the module's version resource (empty when unreadable).
LPCTSTR DvModuleFileVersion();
LPCTSTR DvModuleProductVersion();

// Loads the language resource library "<baseName><letter>.dll" from the module's folder; the letter
// 0 asks for none. Always returns 1.
int DvLoadResourceDll(LPCTSTR baseName, TCHAR letter);
void DvFreeResourceDll();
// The language resource library when one is loaded, else the module's own instance.
HINSTANCE DvResourceInstance();

// Makes the module's resources the host's current resource handle for its lifetime.
class DvResourceOverride {
 public:
  DvResourceOverride();
  ~DvResourceOverride();
  DvResourceOverride(const DvResourceOverride&) = delete;
  DvResourceOverride& operator=(const DvResourceOverride&) = delete;
};

// Makes the host's own resources the current resource handle for its lifetime, whichever way the
// scope is left (the host's standard dialogs find their templates).
class DvAcadResourceOverride {
 public:
  DvAcadResourceOverride();
  ~DvAcadResourceOverride();
  DvAcadResourceOverride(const DvAcadResourceOverride&) = delete;
  DvAcadResourceOverride& operator=(const DvAcadResourceOverride&) = delete;
};
