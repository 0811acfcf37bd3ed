/*
 * Keeps one process-wide singly linked chain of CDynLinkLibrary objects, guarded by a single
 * mutex. Each constructor pushes its object at the head, and the destructor unlinks it.
 * extensionResourceHandles copies the resource handles from head to tail. AfxTermExtensionModule
 * unlinks one module's libraries, or all of them, and deletes them, so their destructors then find
 * nothing to remove.
 */
#include <mutex>

#include "ExtensionChain.h"
#include "afxdllx.h"

namespace {

struct Chain {
  std::mutex lock;
  CDynLinkLibrary* head = nullptr;
};

// The chain is a function-local static, so it exists before the first constructor joins it,
// whatever order static objects across modules are built in.
Chain& chain() {
  static Chain instance;
  return instance;
}

void join(CDynLinkLibrary* library) {
  Chain& modules = chain();
  const std::lock_guard guard(modules.lock);
  library->m_pNextDLL = modules.head;
  modules.head = library;
}

void leave(CDynLinkLibrary* library) {
  Chain& modules = chain();
  const std::lock_guard guard(modules.lock);
  // Walks with a pointer to the link itself, so unlinking the head and unlinking an inner node are
  // the same assignment. A library that is not in the chain leaves it untouched.
  for (CDynLinkLibrary** link = &modules.head; *link != nullptr; link = &(*link)->m_pNextDLL) {
    if (*link == library) {
      *link = library->m_pNextDLL;
      break;
    }
  }
  library->m_pNextDLL = nullptr;
}

}  // namespace

namespace duvrak::mfc {

std::vector<HINSTANCE> extensionResourceHandles() {
  Chain& modules = chain();
  const std::lock_guard guard(modules.lock);
  std::vector<HINSTANCE> handles;
  for (const CDynLinkLibrary* library = modules.head; library != nullptr; library = library->m_pNextDLL) {
    handles.push_back(library->m_hResource);
  }
  return handles;
}

}  // namespace duvrak::mfc

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  // A repeated call keeps the first module handle. hResource starts equal to hModule.
  if (state.bInitialized) return TRUE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  if (!state.bInitialized) return;
  // Take the module's libraries out of the chain under its lock, then delete them outside it
  // (their destructors leave the chain, which is then a no-op).
  std::vector<CDynLinkLibrary*> removed;
  {
    Chain& modules = chain();
    const std::lock_guard guard(modules.lock);
    for (CDynLinkLibrary** link = &modules.head; *link != nullptr;) {
      CDynLinkLibrary* library = *link;
      if (bAll || library->m_hModule == state.hModule) {
        *link = library->m_pNextDLL;
        library->m_pNextDLL = nullptr;
        removed.push_back(library);
      } else {
        link = &library->m_pNextDLL;
      }
    }
  }
  for (CDynLinkLibrary* library : removed) delete library;  // created with new by the module's DllMain
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  join(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE) {
  join(this);
}

CDynLinkLibrary::~CDynLinkLibrary() { leave(this); }
