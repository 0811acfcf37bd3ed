// CSelectFolder: a folder chooser over the shell's folder browser. It may browse several times;
// each browse frees the previous result, which the object owns until the next browse or its end.
#pragma once

#include <afxstr.h>
#include <shlobj_core.h>
#include <windows.h>

class CSelectFolder {
 public:
  // initialFolder is kept, not copied: the caller keeps the text alive while the chooser is
  // shown (null: the browser's default). flags are the browse flags (BIF_...).
  CSelectFolder(HWND owner, LPCTSTR title, LPCTSTR initialFolder, UINT flags);
  virtual ~CSelectFolder();
  CSelectFolder(const CSelectFolder&) = delete;
  CSelectFolder& operator=(const CSelectFolder&) = delete;

  // Shows the browser; the chosen folder (kept by the object), or null when the person cancels
  // or the shell's allocator cannot be had.
  virtual LPITEMIDLIST Browse();
  // The chosen folder's path; false (the output untouched) when none was chosen or it has no
  // file-system path. The buffer holds at least MAX_PATH characters.
  virtual bool GetPath(CString& path);
  virtual bool GetPath(LPTSTR buffer);
  // The browser opened: selects the initial folder when there is one.
  virtual void OnInitialized(HWND browser, LPARAM parameter);
  virtual void OnSelChanged(HWND browser, LPITEMIDLIST list);

 private:
  static int CALLBACK browseCallback(HWND browser, UINT message, LPARAM parameter, LPARAM self);
  void freeChosen();

  BROWSEINFOW m_request{};
  LPITEMIDLIST m_chosen = nullptr;
  IMalloc* m_malloc = nullptr;
  LPCTSTR m_initialFolder;
  wchar_t m_displayName[MAX_PATH] = L"";
};
