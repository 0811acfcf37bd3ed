// The shell's folder browser and item id lists, headless: SHBrowseForFolderW shows the request on
// the transcript and takes the person's answer from the input stream:
//   @folder PATH   chooses that folder (a Windows path, or a native absolute one) and closes
//   @ok            closes with the folder selected (the one the callback selected at the start)
//   @cancel        closes without a folder (also at the end of input)
// The callback gets BFFM_INITIALIZED when the browser opens and BFFM_SELCHANGED when the
// selection changes; the browser window takes BFFM_SETSELECTIONW (a path, or an id list) and
// BFFM_SETSTATUSTEXTW. An item id list holds one folder's Windows path; it is allocated with the
// shell's allocator (SHGetMalloc, CoTaskMemAlloc) and freed by the caller with it.
#pragma once

#include "unknwn.h"
#include "winwindow_.h"
#include "wincontrols_.h"

typedef struct _SHITEMID {
  USHORT cb;  // the size of the item, this count included; 0 ends the list
  BYTE abID[1];
} SHITEMID;

typedef struct _ITEMIDLIST {
  SHITEMID mkid;
} ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;

struct IMalloc : IUnknown {
  DUVRAK_UUID(IMalloc, 0x00000002, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

  virtual void* STDMETHODCALLTYPE Alloc(SIZE_T cb) = 0;
  virtual void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) = 0;
  virtual void STDMETHODCALLTYPE Free(void* pv) = 0;
  virtual SIZE_T STDMETHODCALLTYPE GetSize(void* pv) = 0;
  virtual int STDMETHODCALLTYPE DidAlloc(void* pv) = 0;
  virtual void STDMETHODCALLTYPE HeapMinimize() = 0;

 protected:
  ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

typedef struct _browseinfoW {
  HWND hwndOwner;
  PCIDLIST_ABSOLUTE pidlRoot;  // null: the desktop
  LPWSTR pszDisplayName;       // receives the chosen folder's name (MAX_PATH characters)
  LPCWSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
} BROWSEINFOW, *PBROWSEINFOW, *LPBROWSEINFOW;
typedef BROWSEINFOW BROWSEINFO;
typedef LPBROWSEINFOW LPBROWSEINFO;

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200

// Callback messages.
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
// Messages to the browser window.
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONW (WM_USER + 103)
#define BFFM_SETSTATUSTEXTW (WM_USER + 104)
#define BFFM_SETSELECTION BFFM_SETSELECTIONW
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTW

extern "C" {

// The shell's allocator (the task allocator); S_OK, or E_INVALIDARG for a null pointer.
HRESULT SHGetMalloc(IMalloc** ppMalloc);
// Null when the person cancels (or for a null request).
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi);
// The folder's file-system path (at most MAX_PATH characters); FALSE for a null or empty list.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath);
// A list of one folder, allocated with the shell's allocator; null for an empty path.
PIDLIST_ABSOLUTE ILCreateFromPathW(LPCWSTR pszPath);
void ILFree(PIDLIST_ABSOLUTE pidl);

}  // extern "C"

#define SHBrowseForFolder SHBrowseForFolderW
#define SHGetPathFromIDList SHGetPathFromIDListW
#define ILCreateFromPath ILCreateFromPathW
