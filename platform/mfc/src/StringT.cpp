/*
 * Implements the string class for wide and narrow characters over a std::basic_string member, and
 * instantiates both widths at the end. Conversion from the other character type, case mapping,
 * comparison, formatting and resource loading are handed to StringTraits, so the code here handles
 * indexes, bounds and argument rules. Depending on the member, bad indexes or null pointers either
 * throw through AfxThrowInvalidArgException or are clamped; searches report no match as -1. String
 * resources are looked up through AfxFindStringResourceHandle.
 */
#include <algorithm>
#include <cstdarg>
#include <memory>

#include "StringTraits.h"
#include "afxwin.h"

namespace {

template <typename Char>
using Traits = duvrak::mfc::StringTraits<Char>;

template <typename Char>
bool isIntResource(const Char* psz) {
  // A pointer whose value fits in the low 16 bits is a resource id rather than text, and the
  // constructors load that string instead of reading memory.
  return psz != nullptr && IS_INTRESOURCE(psz);
}

template <typename Char>
bool contains(const Char* set, Char ch) {
  // A null set contains nothing, so the span helpers treat it like an empty set.
  if (set == nullptr) return false;
  for (; *set != 0; ++set) {
    if (*set == ch) return true;
  }
  return false;
}

// Length of the run of characters from `from` on that are (or are not) in the set; the run
// stops at a NUL, as the runtime's span functions do.
template <typename Char>
int spanLength(const std::basic_string<Char>& text, size_t from, const Char* set, bool inSet) {
  // Example: for "  ab" from 0 with the set " ", inSet true gives 2 and inSet false gives 0.
  int length = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == 0 || contains(set, text[i]) != inSet) break;
    ++length;
  }
  return length;
}

// Releases a FormatMessage buffer.
struct LocalFreeDeleter {
  void operator()(void* buffer) const { LocalFree(buffer); }
};

}  // namespace

template <typename BaseType>
int CStringT<BaseType>::Length(PCXSTR psz) {
  // Null counts as length 0, so SetString(nullptr) clears the string and Append(nullptr) does
  // nothing, where an explicit null pointer with a positive length throws.
  return psz == nullptr ? 0 : static_cast<int>(std::char_traits<BaseType>::length(psz));
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Concat(PCXSTR a, int aLength, PCXSTR b, int bLength) {
  CStringT result;
  // The lengths are used as given, so neither pointer needs a NUL at that point; reserving the sum
  // first lets the two appends share one allocation.
  result.text_.reserve(static_cast<size_t>(aLength) + static_cast<size_t>(bLength));
  result.text_.append(a, static_cast<size_t>(aLength));
  result.text_.append(b, static_cast<size_t>(bLength));
  return result;
}

// Construction and assignment

template <typename BaseType>
CStringT<BaseType>::CStringT(PCXSTR psz) {
  // If the resource is missing, the string stays empty, because text_ starts empty and LoadString
  // only assigns on success.
  if (isIntResource(psz)) {
    LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
  } else if (psz != nullptr) {
    text_ = psz;
  }
}

template <typename BaseType>
CStringT<BaseType>::CStringT(PCYSTR psz) {
  if (isIntResource(psz)) {
    LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
  } else if (psz != nullptr) {
    // Text of the other width is converted through the ANSI code page by the traits.
    text_ = Traits<BaseType>::fromOther(psz);
  }
}

template <typename BaseType>
CStringT<BaseType>::CStringT(PCXSTR pch, int nLength) {
  // A null pointer is accepted only with length 0, which gives an empty string; a negative length
  // throws even with a valid pointer.
  if (nLength < 0 || (pch == nullptr && nLength > 0)) AfxThrowInvalidArgException();
  if (nLength > 0) text_.assign(pch, static_cast<size_t>(nLength));
}

template <typename BaseType>
CStringT<BaseType>::CStringT(PCYSTR pch, int nLength) {
  if (nLength < 0 || (pch == nullptr && nLength > 0)) AfxThrowInvalidArgException();
  if (nLength > 0) text_ = Traits<BaseType>::fromOther({pch, static_cast<size_t>(nLength)});
}

template <typename BaseType>
CStringT<BaseType>::CStringT(XCHAR ch, int nRepeat) {
  // A zero or negative count gives an empty string rather than throwing.
  if (nRepeat > 0) text_.assign(static_cast<size_t>(nRepeat), ch);
}

template <typename BaseType>
CStringT<BaseType>::CStringT(YCHAR ch, int nRepeat) {
  if (nRepeat > 0) text_.assign(static_cast<size_t>(nRepeat), Traits<BaseType>::fromOther(ch));
}

// The conversion uses the other string's stored length, so characters after an embedded NUL are
// converted too, not cut off.
template <typename BaseType>
CStringT<BaseType>::CStringT(const CStringT<YCHAR>& other)
    : text_(Traits<BaseType>::fromOther({other.GetString(), static_cast<size_t>(other.GetLength())})) {}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator=(PCXSTR psz) {
  SetString(psz);
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator=(PCYSTR psz) {
  // Null clears the string, as the same-width overload does through SetString's zero length.
  if (psz == nullptr) {
    text_.clear();
  } else {
    text_ = Traits<BaseType>::fromOther(psz);
  }
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator=(XCHAR ch) {
  text_.assign(1, ch);
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator=(YCHAR ch) {
  text_.assign(1, Traits<BaseType>::fromOther(ch));
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator=(const CStringT<YCHAR>& other) {
  text_ = Traits<BaseType>::fromOther({other.GetString(), static_cast<size_t>(other.GetLength())});
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator+=(const CStringT& str) {
  text_ += str.text_;
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator+=(PCXSTR psz) {
  Append(psz);
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator+=(PCYSTR psz) {
  if (psz != nullptr) text_ += Traits<BaseType>::fromOther(psz);
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator+=(XCHAR ch) {
  text_ += ch;
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::operator+=(YCHAR ch) {
  text_ += Traits<BaseType>::fromOther(ch);
  return *this;
}

// Access

template <typename BaseType>
typename CStringT<BaseType>::XCHAR CStringT<BaseType>::GetAt(int iChar) const {
  // An index equal to the length is allowed and reads the terminating NUL from c_str(); SetAt
  // below rejects that index.
  if (iChar < 0 || iChar > GetLength()) AfxThrowInvalidArgException();
  return text_.c_str()[iChar];
}

template <typename BaseType>
void CStringT<BaseType>::SetAt(int iChar, XCHAR ch) {
  if (iChar < 0 || iChar >= GetLength()) AfxThrowInvalidArgException();
  text_[static_cast<size_t>(iChar)] = ch;
}

template <typename BaseType>
void CStringT<BaseType>::SetString(PCXSTR psz) {
  SetString(psz, Length(psz));
}

template <typename BaseType>
void CStringT<BaseType>::SetString(PCXSTR pch, int nLength) {
  if (nLength < 0 || (pch == nullptr && nLength > 0)) AfxThrowInvalidArgException();
  if (nLength == 0) {
    text_.clear();
  } else {
    text_.assign(pch, static_cast<size_t>(nLength));  // safe when pch points into text_
  }
}

template <typename BaseType>
void CStringT<BaseType>::Append(PCXSTR psz) {
  Append(psz, Length(psz));
}

template <typename BaseType>
void CStringT<BaseType>::Append(PCXSTR pch, int nLength) {
  if (nLength < 0 || (pch == nullptr && nLength > 0)) AfxThrowInvalidArgException();
  if (nLength > 0) text_.append(pch, static_cast<size_t>(nLength));
}

template <typename BaseType>
void CStringT<BaseType>::Truncate(int nNewLength) {
  // Truncate only shortens; a length above the current one throws rather than padding.
  if (nNewLength < 0 || nNewLength > GetLength()) AfxThrowInvalidArgException();
  text_.resize(static_cast<size_t>(nNewLength));
}

// Comparison

template <typename BaseType>
int CStringT<BaseType>::Compare(PCXSTR psz) const {
  if (psz == nullptr) AfxThrowInvalidArgException();
  // Comparison stops at the first NUL on each side, so characters after an embedded NUL in this
  // string are ignored.
  return Traits<BaseType>::compare(GetString(), psz);
}

template <typename BaseType>
int CStringT<BaseType>::CompareNoCase(PCXSTR psz) const {
  if (psz == nullptr) AfxThrowInvalidArgException();
  return Traits<BaseType>::compareNoCase(GetString(), psz);
}

template <typename BaseType>
int CStringT<BaseType>::Collate(PCXSTR psz) const {
  if (psz == nullptr) AfxThrowInvalidArgException();
  return Traits<BaseType>::collate(GetString(), psz);
}

template <typename BaseType>
int CStringT<BaseType>::CollateNoCase(PCXSTR psz) const {
  return CompareNoCase(psz);
}

// Searching

template <typename BaseType>
int CStringT<BaseType>::Find(XCHAR ch, int iStart) const {
  // Unlike the substring search, a start equal to the length returns -1 at once, since no
  // character lies there.
  if (iStart < 0 || iStart >= GetLength()) return -1;
  const size_t found = text_.find(ch, static_cast<size_t>(iStart));
  return found == std::basic_string<BaseType>::npos ? -1 : static_cast<int>(found);
}

template <typename BaseType>
int CStringT<BaseType>::Find(PCXSTR pszSub, int iStart) const {
  // A start equal to the length is allowed, and only an empty pattern matches there, returning
  // that index.
  if (pszSub == nullptr || iStart < 0 || iStart > GetLength()) return -1;
  const size_t found = text_.find(pszSub, static_cast<size_t>(iStart));
  return found == std::basic_string<BaseType>::npos ? -1 : static_cast<int>(found);
}

template <typename BaseType>
int CStringT<BaseType>::FindOneOf(PCXSTR pszCharSet) const {
  // An empty set returns -1 instead of matching at 0.
  if (pszCharSet == nullptr || *pszCharSet == 0) return -1;
  const size_t found = text_.find_first_of(pszCharSet);
  return found == std::basic_string<BaseType>::npos ? -1 : static_cast<int>(found);
}

template <typename BaseType>
int CStringT<BaseType>::ReverseFind(XCHAR ch) const {
  const size_t found = text_.rfind(ch);
  return found == std::basic_string<BaseType>::npos ? -1 : static_cast<int>(found);
}

// Slicing

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Left(int nCount) const {
  // Counts past either end are clamped, never thrown: Left(10) on "abc" gives "abc", and Left(-1)
  // gives "".
  nCount = std::clamp(nCount, 0, GetLength());
  return CStringT(GetString(), nCount);
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Mid(int iFirst) const {
  // A negative iFirst counts as 0 before the count is worked out, so Mid(-2) on "abc" asks for
  // Mid(-2, 3) and returns all three characters.
  return Mid(iFirst, GetLength() - std::max(iFirst, 0));
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Mid(int iFirst, int nCount) const {
  const int length = GetLength();
  // iFirst is clamped before nCount, so the count is bounded by what remains: Mid(1, 10) on "abcd"
  // gives "bcd", and Mid(9, 2) gives "".
  iFirst = std::clamp(iFirst, 0, length);
  nCount = std::clamp(nCount, 0, length - iFirst);
  return CStringT(GetString() + iFirst, nCount);
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Right(int nCount) const {
  nCount = std::clamp(nCount, 0, GetLength());
  // Right(2) on "abcd" starts at 4 - 2 = 2 and gives "cd".
  return CStringT(GetString() + (GetLength() - nCount), nCount);
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::SpanIncluding(PCXSTR pszCharSet) const {
  // The run stops at the first character outside the set or at an embedded NUL; a null or empty
  // set matches nothing and gives "".
  return Left(spanLength(text_, 0, pszCharSet, true));
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::SpanExcluding(PCXSTR pszCharSet) const {
  // With a null or empty set nothing is excluded, so the result runs to the end or to the first
  // embedded NUL.
  return Left(spanLength(text_, 0, pszCharSet, false));
}

template <typename BaseType>
CStringT<BaseType> CStringT<BaseType>::Tokenize(PCXSTR pszTokens, int& iStart) const {
  // A negative start throws even when no tokens remain.
  if (iStart < 0) AfxThrowInvalidArgException();
  const int length = GetLength();
  if (pszTokens == nullptr || *pszTokens == 0) {
    // No delimiters: the rest of the string is the token, iStart unchanged.
    if (iStart < length) return Mid(iStart);
  } else if (iStart < length) {
    // Skips the delimiters before the token; if only delimiters remain, the end of tokens is
    // reported below.
    const int leading = spanLength(text_, static_cast<size_t>(iStart), pszTokens, true);
    if (iStart + leading < length) {
      const int from = iStart + leading;
      const int tokenLength = spanLength(text_, static_cast<size_t>(from), pszTokens, false);
      // The next search starts one past the delimiter that ended this token. For "a,,b" with ",":
      // from 0 the token is "a" and iStart becomes 2; the next call skips the comma at 2, returns
      // "b" and sets iStart to 5; the third call returns "" with iStart -1.
      iStart = from + tokenLength + 1;
      return Mid(from, tokenLength);
    }
  }
  // Reached when the start is at or past the end, or only delimiters remain; -1 tells the caller
  // to stop looping.
  iStart = -1;
  return CStringT();
}

// Trimming

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::Trim() {
  // Trimming the right end first means the left erase only shifts the characters that are kept.
  return TrimRight().TrimLeft();
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::Trim(XCHAR chTarget) {
  return TrimRight(chTarget).TrimLeft(chTarget);
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::Trim(PCXSTR pszTargets) {
  return TrimRight(pszTargets).TrimLeft(pszTargets);
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::TrimLeft() {
  // White space is judged by the traits: iswspace for wide text, and the C-locale ASCII set for
  // narrow text.
  const auto first = std::find_if_not(text_.begin(), text_.end(), &Traits<BaseType>::isSpace);
  text_.erase(text_.begin(), first);
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::TrimLeft(XCHAR chTarget) {
  // When every character matches, find_first_not_of gives npos and erase(0, npos) empties the
  // string; "xxa" trimmed of 'x' keeps "a".
  text_.erase(0, text_.find_first_not_of(chTarget));
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::TrimLeft(PCXSTR pszTargets) {
  // A null or empty set leaves the string untouched.
  if (pszTargets == nullptr || *pszTargets == 0) return *this;
  text_.erase(0, text_.find_first_not_of(pszTargets));
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::TrimRight() {
  const auto last = std::find_if_not(text_.rbegin(), text_.rend(), &Traits<BaseType>::isSpace);
  // The reverse iterator's base() is one past the last kept character, so only the trailing run is
  // erased.
  text_.erase(last.base(), text_.end());
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::TrimRight(XCHAR chTarget) {
  const size_t last = text_.find_last_not_of(chTarget);
  // npos means every character matches, so the erase starts at 0 and empties the string.
  text_.erase(last == std::basic_string<BaseType>::npos ? 0 : last + 1);
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::TrimRight(PCXSTR pszTargets) {
  if (pszTargets == nullptr || *pszTargets == 0) return *this;
  const size_t last = text_.find_last_not_of(pszTargets);
  text_.erase(last == std::basic_string<BaseType>::npos ? 0 : last + 1);
  return *this;
}

// Case and order

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::MakeUpper() {
  Traits<BaseType>::makeUpper(text_);
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::MakeLower() {
  Traits<BaseType>::makeLower(text_);
  return *this;
}

template <typename BaseType>
CStringT<BaseType>& CStringT<BaseType>::MakeReverse() {
  std::reverse(text_.begin(), text_.end());
  return *this;
}

// Replacing, inserting, deleting

template <typename BaseType>
int CStringT<BaseType>::Replace(XCHAR chOld, XCHAR chNew) {
  // Returns how many characters changed, so equal old and new characters report 0 even when
  // present.
  if (chOld == chNew) return 0;
  int count = 0;
  for (XCHAR& ch : text_) {
    if (ch == chOld) {
      ch = chNew;
      ++count;
    }
  }
  return count;
}

template <typename BaseType>
int CStringT<BaseType>::Replace(PCXSTR pszOld, PCXSTR pszNew) {
  const int oldLength = Length(pszOld);
  // An empty or null pattern replaces nothing; a null replacement deletes each match.
  if (oldLength == 0) return 0;
  const std::basic_string<BaseType> replacement = pszNew == nullptr ? std::basic_string<BaseType>() : pszNew;
  std::basic_string<BaseType> result;
  int count = 0;
  size_t from = 0;
  // Matches are found in the unchanged text_ while the output is built apart, so a replacement
  // that contains the pattern is never searched again. Matches do not overlap: "aaa" with "aa"
  // replaced by "b" gives "ba" and a count of 1.
  for (size_t found = text_.find(pszOld, 0, static_cast<size_t>(oldLength)); found != std::basic_string<BaseType>::npos;
       found = text_.find(pszOld, from, static_cast<size_t>(oldLength))) {
    result.append(text_, from, found - from);
    result += replacement;
    from = found + static_cast<size_t>(oldLength);
    ++count;
  }
  // With no match, text_ is left as it was, so no copy is made.
  if (count > 0) {
    result.append(text_, from);
    text_ = std::move(result);
  }
  return count;
}

template <typename BaseType>
int CStringT<BaseType>::Remove(XCHAR chRemove) {
  // std::remove packs the kept characters forward, and the distance from the new end to the old
  // end is the number removed.
  const auto kept = std::remove(text_.begin(), text_.end(), chRemove);
  const int removed = static_cast<int>(text_.end() - kept);
  text_.erase(kept, text_.end());
  return removed;
}

template <typename BaseType>
int CStringT<BaseType>::Insert(int iIndex, XCHAR ch) {
  // The position is clamped, so Insert(99, 'x') appends; the return value is the new length.
  iIndex = std::clamp(iIndex, 0, GetLength());
  text_.insert(static_cast<size_t>(iIndex), 1, ch);
  return GetLength();
}

template <typename BaseType>
int CStringT<BaseType>::Insert(int iIndex, PCXSTR psz) {
  iIndex = std::clamp(iIndex, 0, GetLength());
  if (psz != nullptr) {
    const std::basic_string<BaseType> inserted = psz;  // psz may point into this string
    text_.insert(static_cast<size_t>(iIndex), inserted);
  }
  return GetLength();
}

template <typename BaseType>
int CStringT<BaseType>::Delete(int iIndex, int nCount) {
  const int length = GetLength();
  // A negative index or count becomes 0, and a count past the end is cut to what remains:
  // Delete(2, 10) on "abcde" leaves "ab" and returns 2.
  iIndex = std::max(iIndex, 0);
  nCount = std::max(nCount, 0);
  if (iIndex < length && nCount > 0) {
    text_.erase(static_cast<size_t>(iIndex), static_cast<size_t>(std::min(nCount, length - iIndex)));
  }
  return GetLength();
}

// Formatting

template <typename BaseType>
void CStringT<BaseType>::FormatV(PCXSTR pszFormat, va_list args) {
  if (pszFormat == nullptr) AfxThrowInvalidArgException();
  // The whole text is replaced; AppendFormatV below keeps it and adds the formatted text.
  text_ = Traits<BaseType>::format(pszFormat, args);
}

template <typename BaseType>
void CStringT<BaseType>::AppendFormatV(PCXSTR pszFormat, va_list args) {
  if (pszFormat == nullptr) AfxThrowInvalidArgException();
  text_ += Traits<BaseType>::format(pszFormat, args);
}

template <typename BaseType>
void CStringT<BaseType>::Format(PCXSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

template <typename BaseType>
void CStringT<BaseType>::Format(UINT nFormatID, ...) {
  CStringT format;
  // The format text comes from a string resource, and a missing resource throws before any
  // variable argument is read.
  if (!format.LoadString(nFormatID)) AfxThrowInvalidArgException();
  va_list args;
  va_start(args, nFormatID);
  FormatV(format.GetString(), args);
  va_end(args);
}

template <typename BaseType>
void CStringT<BaseType>::AppendFormat(PCXSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

template <typename BaseType>
void CStringT<BaseType>::AppendFormat(UINT nFormatID, ...) {
  CStringT format;
  if (!format.LoadString(nFormatID)) AfxThrowInvalidArgException();
  va_list args;
  va_start(args, nFormatID);
  AppendFormatV(format.GetString(), args);
  va_end(args);
}

template <typename BaseType>
void CStringT<BaseType>::FormatMessageV(PCXSTR pszFormat, va_list* pArgList) {
  if (pszFormat == nullptr) AfxThrowInvalidArgException();
  BaseType* buffer = nullptr;
  const DWORD length = Traits<BaseType>::formatMessage(pszFormat, &buffer, pArgList);
  // The buffer is owned from here, so LocalFree releases it on every path, including the throw
  // below.
  const std::unique_ptr<BaseType, LocalFreeDeleter> owner(buffer);
  // A zero length is how FormatMessage reports failure, and it always becomes a memory exception
  // here.
  if (length == 0 || buffer == nullptr) AfxThrowMemoryException();
  text_.assign(buffer, length);
}

template <typename BaseType>
void CStringT<BaseType>::FormatMessage(PCXSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  // The try block makes va_end run even when formatting throws, before the exception is passed on.
  try {
    FormatMessageV(pszFormat, &args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

template <typename BaseType>
void CStringT<BaseType>::FormatMessage(UINT nFormatID, ...) {
  CStringT format;
  if (!format.LoadString(nFormatID)) AfxThrowInvalidArgException();
  va_list args;
  va_start(args, nFormatID);
  try {
    FormatMessageV(format.GetString(), &args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

// The writable buffer

template <typename BaseType>
typename CStringT<BaseType>::PXSTR CStringT<BaseType>::GetBuffer() {
  // Returns the stored characters directly, so writing past the current length first needs
  // GetBuffer(n) or GetBufferSetLength.
  return text_.data();
}

template <typename BaseType>
typename CStringT<BaseType>::PXSTR CStringT<BaseType>::GetBuffer(int nMinBufferLength) {
  if (nMinBufferLength < 0) AfxThrowInvalidArgException();
  // Pads the string with NULs up to the requested length, but never shrinks it.
  if (nMinBufferLength > GetLength()) text_.resize(static_cast<size_t>(nMinBufferLength));
  return text_.data();
}

template <typename BaseType>
typename CStringT<BaseType>::PXSTR CStringT<BaseType>::GetBufferSetLength(int nLength) {
  if (nLength < 0) AfxThrowInvalidArgException();
  text_.resize(static_cast<size_t>(nLength));
  return text_.data();
}

template <typename BaseType>
void CStringT<BaseType>::ReleaseBuffer(int nNewLength) {
  // -1 means the caller wrote NUL-terminated text, so the length is cut at the first NUL; with no
  // NUL the length stays as it was.
  if (nNewLength == -1) {
    const size_t nul = text_.find(BaseType());
    if (nul != std::basic_string<BaseType>::npos) text_.resize(nul);
    return;
  }
  ReleaseBufferSetLength(nNewLength);
}

template <typename BaseType>
void CStringT<BaseType>::ReleaseBufferSetLength(int nNewLength) {
  // This call can only cut the buffer back, never lengthen it.
  if (nNewLength < 0 || nNewLength > GetLength()) AfxThrowInvalidArgException();
  text_.resize(static_cast<size_t>(nNewLength));
}

template <typename BaseType>
void CStringT<BaseType>::Preallocate(int nLength) {
  if (nLength < 0) AfxThrowInvalidArgException();
  text_.reserve(static_cast<size_t>(nLength));
}

// Resources

template <typename BaseType>
BOOL CStringT<BaseType>::LoadFrom(HINSTANCE hInstance, UINT nID) {
  std::basic_string<BaseType> text;
  // The string is loaded into a temporary, so a failed load leaves the current text unchanged.
  if (!Traits<BaseType>::loadString(hInstance, nID, text)) return FALSE;
  text_ = std::move(text);
  return TRUE;
}

template <typename BaseType>
BOOL CStringT<BaseType>::LoadString(UINT nID) {
  // Tries the current resource module and then the extension modules; it returns FALSE when none
  // holds the id, and the text stays unchanged.
  const HINSTANCE instance = AfxFindStringResourceHandle(nID);
  return instance != nullptr && LoadFrom(instance, nID);
}

template <typename BaseType>
BOOL CStringT<BaseType>::LoadString(HINSTANCE hInstance, UINT nID) {
  // Looks only in the given module, without the extension search.
  return LoadFrom(hInstance, nID);
}

// Both character widths get their definitions here, because the member templates are defined only
// in this file.
template class CStringT<wchar_t>;
template class CStringT<char>;
