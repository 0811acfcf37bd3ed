// CStringT: the class library's string, one implementation for the wide CString (CStringW) and
// the narrow CStringA. Narrow text is in the ANSI code page; converting between the two goes
// through it. Index and count arguments follow the class library's clamping rules; an index
// that cannot be clamped throws CInvalidArgException*.
// Format/FormatV/AppendFormat follow the Windows printf rules (duvrak/WinFormat.h). A CString
// given to a variadic function must be passed as (LPCTSTR)str or str.GetString(): the compiler
// rejects passing the object itself (see the library's -Werror=conditionally-supported).
#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <type_traits>

#include "afxexcept_.h"

template <typename BaseType>
class AFX_EXT_CLASS CStringT {
 public:
  typedef BaseType XCHAR;
  typedef BaseType* PXSTR;
  typedef const BaseType* PCXSTR;
  typedef std::conditional_t<std::is_same_v<BaseType, wchar_t>, char, wchar_t> YCHAR;
  typedef YCHAR* PYSTR;
  typedef const YCHAR* PCYSTR;

  CStringT() = default;
  CStringT(const CStringT&) = default;
  CStringT(CStringT&&) noexcept = default;
  CStringT& operator=(const CStringT&) = default;
  CStringT& operator=(CStringT&&) noexcept = default;
  ~CStringT() = default;

  // A null pointer makes an empty string; MAKEINTRESOURCE(id) loads string resource id.
  CStringT(PCXSTR psz);
  CStringT(PCYSTR psz);
  CStringT(PCXSTR pch, int nLength);
  CStringT(PCYSTR pch, int nLength);
  explicit CStringT(XCHAR ch, int nRepeat = 1);
  explicit CStringT(YCHAR ch, int nRepeat = 1);
  CStringT(const CStringT<YCHAR>& other);

  CStringT& operator=(PCXSTR psz);
  CStringT& operator=(PCYSTR psz);
  CStringT& operator=(XCHAR ch);
  CStringT& operator=(YCHAR ch);
  CStringT& operator=(const CStringT<YCHAR>& other);

  CStringT& operator+=(const CStringT& str);
  CStringT& operator+=(PCXSTR psz);
  CStringT& operator+=(PCYSTR psz);
  CStringT& operator+=(XCHAR ch);
  CStringT& operator+=(YCHAR ch);

  // Size and access
  int GetLength() const { return static_cast<int>(text_.size()); }
  BOOL IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  PCXSTR GetString() const { return text_.c_str(); }
  operator PCXSTR() const { return text_.c_str(); }
  // Index 0 .. GetLength(); the index GetLength() gives the terminating NUL.
  XCHAR GetAt(int iChar) const;
  XCHAR operator[](int iChar) const { return GetAt(iChar); }
  // Index 0 .. GetLength() - 1.
  void SetAt(int iChar, XCHAR ch);
  void SetString(PCXSTR psz);
  void SetString(PCXSTR pch, int nLength);
  void Append(PCXSTR psz);
  void Append(PCXSTR pch, int nLength);
  void Append(const CStringT& str) { text_ += str.text_; }
  void AppendChar(XCHAR ch) { text_ += ch; }
  void Truncate(int nNewLength);

  // Comparison: <0, 0 or >0. NoCase folds case over Unicode (over the code page for CStringA).
  int Compare(PCXSTR psz) const;
  int CompareNoCase(PCXSTR psz) const;
  int Collate(PCXSTR psz) const;
  int CollateNoCase(PCXSTR psz) const;

  // Searching: the index found, or -1.
  int Find(XCHAR ch, int iStart = 0) const;
  int Find(PCXSTR pszSub, int iStart = 0) const;
  int FindOneOf(PCXSTR pszCharSet) const;
  int ReverseFind(XCHAR ch) const;

  // Slicing; counts and indexes out of range are clamped.
  CStringT Left(int nCount) const;
  CStringT Mid(int iFirst) const;
  CStringT Mid(int iFirst, int nCount) const;
  CStringT Right(int nCount) const;
  CStringT SpanIncluding(PCXSTR pszCharSet) const;
  CStringT SpanExcluding(PCXSTR pszCharSet) const;
  // The next token after iStart delimited by pszTokens; iStart is moved past it, or set to -1
  // (and an empty string returned) when no token is left.
  CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

  // Changes in place
  CStringT& Trim();
  CStringT& Trim(XCHAR chTarget);
  CStringT& Trim(PCXSTR pszTargets);
  CStringT& TrimLeft();
  CStringT& TrimLeft(XCHAR chTarget);
  CStringT& TrimLeft(PCXSTR pszTargets);
  CStringT& TrimRight();
  CStringT& TrimRight(XCHAR chTarget);
  CStringT& TrimRight(PCXSTR pszTargets);
  CStringT& MakeUpper();
  CStringT& MakeLower();
  CStringT& MakeReverse();
  // Replacements and removals return how many were made; Insert and Delete the new length.
  int Replace(XCHAR chOld, XCHAR chNew);
  int Replace(PCXSTR pszOld, PCXSTR pszNew);
  int Remove(XCHAR chRemove);
  int Insert(int iIndex, XCHAR ch);
  int Insert(int iIndex, PCXSTR psz);
  int Delete(int iIndex, int nCount = 1);

  // Formatting (Windows printf rules); a format given by id is a string resource.
  void Format(PCXSTR pszFormat, ...);
  void Format(UINT nFormatID, ...);
  void FormatV(PCXSTR pszFormat, va_list args);
  void AppendFormat(PCXSTR pszFormat, ...);
  void AppendFormat(UINT nFormatID, ...);
  void AppendFormatV(PCXSTR pszFormat, va_list args);
  // FormatMessage inserts (%1, %2!d!, ...); throws CMemoryException* when formatting fails.
  void FormatMessage(PCXSTR pszFormat, ...);
  void FormatMessage(UINT nFormatID, ...);
  void FormatMessageV(PCXSTR pszFormat, va_list* pArgList);

  // The writable buffer: at least nMinBufferLength characters plus a NUL, the current text in
  // front. ReleaseBuffer(-1) takes the length up to the first NUL.
  PXSTR GetBuffer();
  PXSTR GetBuffer(int nMinBufferLength);
  PXSTR GetBufferSetLength(int nLength);
  void ReleaseBuffer(int nNewLength = -1);
  void ReleaseBufferSetLength(int nNewLength);
  void Preallocate(int nLength);
  void FreeExtra() { text_.shrink_to_fit(); }

  // Loads string resource nID: from the current resource handle, then the extension modules'
  // resources (AfxFindStringResourceHandle). FALSE, the string unchanged, when it is missing.
  BOOL LoadString(UINT nID);
  BOOL LoadString(HINSTANCE hInstance, UINT nID);

  friend CStringT operator+(const CStringT& a, const CStringT& b) {
    return Concat(a.GetString(), a.GetLength(), b.GetString(), b.GetLength());
  }
  friend CStringT operator+(const CStringT& a, PCXSTR b) { return Concat(a.GetString(), a.GetLength(), b, Length(b)); }
  friend CStringT operator+(PCXSTR a, const CStringT& b) { return Concat(a, Length(a), b.GetString(), b.GetLength()); }
  friend CStringT operator+(const CStringT& a, XCHAR b) { return Concat(a.GetString(), a.GetLength(), &b, 1); }
  friend CStringT operator+(XCHAR a, const CStringT& b) { return Concat(&a, 1, b.GetString(), b.GetLength()); }
  friend CStringT operator+(const CStringT& a, YCHAR b) { return a + CStringT(b); }
  friend CStringT operator+(YCHAR a, const CStringT& b) { return CStringT(a) + b; }

  friend bool operator==(const CStringT& a, const CStringT& b) { return a.Compare(b.GetString()) == 0; }
  friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(const CStringT& a, XCHAR b) { return a.GetLength() == 1 && a.text_[0] == b; }
  friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) {
    return a.Compare(b.GetString()) <=> 0;
  }
  friend std::strong_ordering operator<=>(const CStringT& a, PCXSTR b) { return a.Compare(b) <=> 0; }

 private:
  static int Length(PCXSTR psz);
  static CStringT Concat(PCXSTR a, int aLength, PCXSTR b, int bLength);
  // Loads the string without the implicit fallback chain of LoadString(UINT).
  BOOL LoadFrom(HINSTANCE hInstance, UINT nID);

  std::basic_string<BaseType> text_;
};

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
typedef CStringW CString;
