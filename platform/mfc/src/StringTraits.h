// What differs between the wide and the narrow string: the other character type's conversion
// (through the ANSI code page), case mapping, white space, comparisons and printf formatting.
// Wide text goes through the runtime's Unicode functions, narrow text through the code page.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "windows.h"

namespace duvrak::mfc {

template <typename Char>
struct StringTraits;

template <>
struct StringTraits<wchar_t> {
  using Other = char;
  static std::wstring fromOther(std::string_view text);
  static wchar_t fromOther(char ch);
  static bool isSpace(wchar_t ch);
  static void makeUpper(std::wstring& text);
  static void makeLower(std::wstring& text);
  static int compare(const wchar_t* a, const wchar_t* b);
  static int compareNoCase(const wchar_t* a, const wchar_t* b);
  static int collate(const wchar_t* a, const wchar_t* b);
  static std::wstring format(const wchar_t* format, va_list args);
  static DWORD formatMessage(const wchar_t* format, wchar_t** allocated, va_list* args);
  static bool loadString(HINSTANCE instance, UINT id, std::wstring& text);
};

template <>
struct StringTraits<char> {
  using Other = wchar_t;
  static std::string fromOther(std::wstring_view text);
  static char fromOther(wchar_t ch);
  static bool isSpace(char ch);
  static void makeUpper(std::string& text);
  static void makeLower(std::string& text);
  static int compare(const char* a, const char* b);
  static int compareNoCase(const char* a, const char* b);
  static int collate(const char* a, const char* b);
  static std::string format(const char* format, va_list args);
  static DWORD formatMessage(const char* format, char** allocated, va_list* args);
  static bool loadString(HINSTANCE instance, UINT id, std::string& text);
};

}  // namespace duvrak::mfc
