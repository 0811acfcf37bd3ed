// The class library's exceptions: thrown as pointers (throw pCException) and released with
// Delete(). The framework's own exceptions (invalid argument, out of memory, not supported) are
// preallocated objects that Delete() leaves alone, so a catch that forgets Delete() leaks
// nothing; an exception made with new by the program deletes itself on Delete().
#pragma once

#include "afxobject_.h"
#include "windows.h"

class AFX_EXT_CLASS CException : public CObject {
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

  // Deletes the exception when it was made with auto-delete; otherwise does nothing.
  void Delete();

  // The exception's text into lpszError (at most nMaxError - 1 characters plus NUL); FALSE when
  // there is no text or no room.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
  // Shows the text with AfxMessageBox; returns the box's result.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

 protected:
  // The exception's text, or null when it has none.
  virtual LPCTSTR GetMessageText() const { return nullptr; }

 private:
  BOOL m_bAutoDelete;
};

class AFX_EXT_CLASS CSimpleException : public CException {
 public:
  explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

class AFX_EXT_CLASS CInvalidArgException : public CSimpleException {
 public:
  explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

 protected:
  LPCTSTR GetMessageText() const override;
};

class AFX_EXT_CLASS CMemoryException : public CSimpleException {
 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

 protected:
  LPCTSTR GetMessageText() const override;
};

class AFX_EXT_CLASS CNotSupportedException : public CSimpleException {
 public:
  explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}

 protected:
  LPCTSTR GetMessageText() const override;
};

// Thrown when the program has already told the person what went wrong (a failed data exchange):
// the catcher only stops what it was doing.
class AFX_EXT_CLASS CUserException : public CSimpleException {
 public:
  explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
};

[[noreturn]] AFX_EXT_API void AFXAPI AfxThrowUserException();
[[noreturn]] AFX_EXT_API void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] AFX_EXT_API void AFXAPI AfxThrowMemoryException();
[[noreturn]] AFX_EXT_API void AFXAPI AfxThrowNotSupportedException();

// Releases the caught exception when its CATCH block is left, unless THROW_LAST passed it on.
class CAfxExceptionRelease {
 public:
  explicit CAfxExceptionRelease(CException* pException) : exception_(pException) {}
  ~CAfxExceptionRelease() {
    if (exception_ != nullptr) exception_->Delete();
  }
  CAfxExceptionRelease(const CAfxExceptionRelease&) = delete;
  CAfxExceptionRelease& operator=(const CAfxExceptionRelease&) = delete;
  void Keep() { exception_ = nullptr; }

 private:
  CException* exception_;
};

#define TRY try {
#define CATCH(class_name, e) \
  }                          \
  catch (class_name * e) {   \
    CAfxExceptionRelease afxExceptionRelease_(e);
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL }
#define THROW(e) throw e
#define THROW_LAST()             \
  do {                           \
    afxExceptionRelease_.Keep(); \
    throw;                       \
  } while (false)
