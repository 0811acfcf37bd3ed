// CFileDialog: the common open and save dialogs, shown on the transcript and answered from the
// input stream:
//   @file PATH   chooses the file (a Windows path, a native absolute one, or a name in the
//                initial folder); the default extension is added to a name without one
//   @ok          takes the initial file name
//   @cancel      closes without a file (also at the end of input)
// An open dialog with OFN_FILEMUSTEXIST refuses a missing file, and with OFN_PATHMUSTEXIST a
// missing folder; a save dialog with OFN_OVERWRITEPROMPT asks before an existing file is chosen.
// A refused choice is said on the transcript and the dialog waits for the next action.
#pragma once

#include <string>

#include "afxwin.h"
#include "commdlg.h"

class AFX_EXT_CLASS CFileDialog : public CDialog {
 public:
  // lpszFilter: "Label|pattern|Label|pattern||", the class library's form.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

  OPENFILENAME m_ofn{};

  // IDOK with the chosen path, or IDCANCEL.
  INT_PTR DoModal() override;

  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;

 private:
  bool open_;
  std::wstring defaultExtension_;
  std::wstring filter_;  // the filter with NULs in place of the bars
  std::wstring file_;    // the buffer of m_ofn.lpstrFile
};
