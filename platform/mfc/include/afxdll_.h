// Extension modules: a shared object that adds classes and resources to the framework of the
// program that loads it. Its DllMain calls AfxInitExtensionModule and creates a
// CDynLinkLibrary at process attach, and calls AfxTermExtensionModule at process detach.
#pragma once

#include "afxwin.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
};

// Records the module (once; a second call changes nothing). Returns TRUE.
BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the module's CDynLinkLibrary objects (all of them with bAll), taking its resources
// out of the search. The caller marks the record as no longer initialised.
void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// A module in the chain the framework searches for resources after the resource handle.
// Created with new in the module's DllMain; it joins the chain on construction and leaves it
// when deleted, which AfxTermExtensionModule does.
class AFX_EXT_CLASS CDynLinkLibrary : public CCmdTarget {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
  CDynLinkLibrary* m_pNextDLL = nullptr;  // the next module of the chain (read under its lock)
};
