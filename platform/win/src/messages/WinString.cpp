// lstrlen, lstrcpy, lstrcpyn, lstrcat, lstrcmp, lstrcmpi in their wide and ANSI forms. As on
// Windows, a NULL string counts as empty and the copying forms never write past iMaxLength.
#include <windows.h>
#include <winstring.h>

#include <algorithm>
#include <string>

#include "duvrak/CodePage.h"

namespace {

// Counts characters before the terminator. A null pointer counts as length 0, and every caller
// below relies on that.
template <typename Char>
size_t length(const Char* text) {
  return text ? std::char_traits<Char>::length(text) : 0;
}

template <typename Char>
Char* copyAtMost(Char* target, const Char* source, int maxLength) {
  // A null target, or no room at all, writes nothing, and the target is returned unchanged.
  if (!target || maxLength <= 0) return target;
  // Leaves room for the terminator: with maxLength 4 and the source "hello", 3 characters are
  // copied, giving "hel".
  const size_t count = std::min(length(source), static_cast<size_t>(maxLength - 1));
  // With a null source the count is 0. The target is passed only to give copy a non-null pointer,
  // and the result is an empty string.
  std::char_traits<Char>::copy(target, source ? source : target, count);
  target[count] = 0;
  return target;
}

template <typename Char>
int compare(const Char* a, const Char* b) {
  // A null string sorts before any non-null one, and two nulls compare equal.
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  // Comparing one character past the shorter length takes in that string's terminator. So "ab"
  // against "abc" compares 0 with 'c' and comes out lower.
  const int result = std::char_traits<Char>::compare(a, b, std::min(length(a), length(b)) + 1);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// The C runtime's comparison folds accented letters too.
int compareFolded(const wchar_t* a, const wchar_t* b) {
  const int result = _wcsicmp(a, b);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

}  // namespace

extern "C" int lstrlenW(LPCWSTR lpString) { return static_cast<int>(length(lpString)); }
extern "C" int lstrlenA(LPCSTR lpString) { return static_cast<int>(length(lpString)); }

extern "C" LPWSTR lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2) {
  // Uses the source's own length plus one as the limit, so the whole string and its terminator are
  // copied with no bound on the target.
  return copyAtMost(lpString1, lpString2, static_cast<int>(length(lpString2) + 1));
}
extern "C" LPSTR lstrcpyA(LPSTR lpString1, LPCSTR lpString2) {
  return copyAtMost(lpString1, lpString2, static_cast<int>(length(lpString2) + 1));
}

extern "C" LPWSTR lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength) {
  return copyAtMost(lpString1, lpString2, iMaxLength);
}
extern "C" LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  return copyAtMost(lpString1, lpString2, iMaxLength);
}

extern "C" LPWSTR lstrcatW(LPWSTR lpString1, LPCWSTR lpString2) {
  // Copies the second string over the first one's terminator.
  if (lpString1) lstrcpyW(lpString1 + length(lpString1), lpString2);
  return lpString1;
}
extern "C" LPSTR lstrcatA(LPSTR lpString1, LPCSTR lpString2) {
  if (lpString1) lstrcpyA(lpString1 + length(lpString1), lpString2);
  return lpString1;
}

extern "C" int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2) { return compare(lpString1, lpString2); }
extern "C" int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) { return compare(lpString1, lpString2); }

extern "C" int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) {
  if (!lpString1 || !lpString2) return compare(lpString1, lpString2);
  return compareFolded(lpString1, lpString2);
}
extern "C" int lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return compare(lpString1, lpString2);
  // Widens both ANSI strings before the case-folding comparison. The temporaries live until the
  // call returns.
  return compareFolded(duvrak::fromAnsi(lpString1).c_str(), duvrak::fromAnsi(lpString2).c_str());
}
