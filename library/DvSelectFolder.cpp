/*
 * Wraps the shell's folder browser in an object that keeps the request, the chosen item list and
 * the shell allocator that frees it. The constructor fills the request once. Browse gets the
 * allocator on first use, frees the previous choice and shows the browser. The browser's messages
 * reach the object's virtual handlers through the static callback, and the destructor frees the
 * last choice with the same allocator.
 */
#include "DvSelectFolder.h"

CSelectFolder::CSelectFolder(HWND owner, LPCTSTR title, LPCTSTR initialFolder, UINT flags)
    : m_initialFolder(initialFolder) {
  m_request.hwndOwner = owner;
  m_request.pidlRoot = nullptr;
  m_request.pszDisplayName = m_displayName;
  m_request.lpszTitle = title;
  m_request.ulFlags = flags;
  m_request.lpfn = &browseCallback;
  // The browser hands this value back as the callback's last argument, which is how browseCallback
  // finds the object.
  m_request.lParam = reinterpret_cast<LPARAM>(this);
}

CSelectFolder::~CSelectFolder() {
  // Without an allocator no browse ever ran, so no choice can be held.
  if (m_malloc == nullptr) return;
  freeChosen();
  m_malloc->Release();
}

void CSelectFolder::freeChosen() {
  if (m_chosen != nullptr && m_malloc != nullptr) m_malloc->Free(m_chosen);
  m_chosen = nullptr;
}

LPITEMIDLIST CSelectFolder::Browse() {
  // The allocator is fetched once and kept; a failure leaves it null, so the next Browse tries
  // again.
  if (m_malloc == nullptr && FAILED(SHGetMalloc(&m_malloc))) {
    m_malloc = nullptr;
    return nullptr;
  }
  freeChosen();
  m_chosen = SHBrowseForFolderW(&m_request);
  return m_chosen;
}

bool CSelectFolder::GetPath(CString& path) {
  if (m_chosen == nullptr) return false;
  wchar_t buffer[MAX_PATH];
  if (!SHGetPathFromIDListW(m_chosen, buffer)) return false;
  path = buffer;
  return true;
}

bool CSelectFolder::GetPath(LPTSTR buffer) {
  if (m_chosen == nullptr || buffer == nullptr) return false;
  wchar_t path[MAX_PATH];
  if (!SHGetPathFromIDListW(m_chosen, path)) return false;
  wcscpy_s(buffer, MAX_PATH, path);
  return true;
}

void CSelectFolder::OnInitialized(HWND browser, LPARAM) {
  if (m_initialFolder != nullptr)
    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(m_initialFolder));
}

void CSelectFolder::OnSelChanged(HWND, LPITEMIDLIST) {}

int CALLBACK CSelectFolder::browseCallback(HWND browser, UINT message, LPARAM parameter, LPARAM self) {
  auto* chooser = reinterpret_cast<CSelectFolder*>(self);
  if (message == BFFM_INITIALIZED) chooser->OnInitialized(browser, parameter);
  if (message == BFFM_SELCHANGED) chooser->OnSelChanged(browser, reinterpret_cast<LPITEMIDLIST>(parameter));
  return 0;
}
