// BSTR allocation and _bstr_t: lengths, UTF-16 byte counts, sharing, ANSI conversions, comparisons.
#include <comdef.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Bstr, KeepsItsLengthAndCountsUtf16Bytes) {
  BSTR text = SysAllocStringLen(L"ab\0cd", 5);  // an embedded NUL is part of the string
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 5u);
  EXPECT_EQ(SysStringByteLen(text), 10u);
  EXPECT_EQ(text[5], L'\0');
  EXPECT_TRUE(SysReAllocString(&text, L"città"));
  EXPECT_EQ(SysStringLen(text), 5u);
  EXPECT_STREQ(text, L"città");
  SysFreeString(text);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(BstrT, SharesItsStringAndCopiesOnDemand) {
  const _bstr_t first(L"Zona");
  const _bstr_t second = first;
  EXPECT_EQ(static_cast<const wchar_t*>(first), static_cast<const wchar_t*>(second));
  BSTR own = first.copy();
  EXPECT_NE(own, static_cast<const wchar_t*>(first));
  EXPECT_STREQ(own, L"Zona");
  SysFreeString(own);

  _bstr_t changed = first;
  changed.GetBSTR()[0] = L'L';  // writing makes the string its own
  EXPECT_STREQ(static_cast<const wchar_t*>(first), L"Zona");
  EXPECT_STREQ(static_cast<const wchar_t*>(changed), L"Lona");
}

TEST(BstrT, ConvertsThroughTheAnsiCodePage) {
  const _bstr_t fromNarrow("Citt\xE0 \x80");  // Windows-1252: a-grave, euro sign
  EXPECT_STREQ(static_cast<const wchar_t*>(fromNarrow), L"Città €");
  const _bstr_t wide(L"Perché Ω");
  EXPECT_STREQ(static_cast<const char*>(wide), "Perch\xE9 ?");  // omega is not in the code page
}

TEST(BstrT, NullEmptyConcatenationAndComparison) {
  const _bstr_t null;
  const _bstr_t empty(L"");
  EXPECT_TRUE(!null);
  EXPECT_FALSE(!empty);
  EXPECT_EQ(static_cast<const wchar_t*>(null), nullptr);
  EXPECT_EQ(null.length(), 0u);
  EXPECT_TRUE(null == empty);  // both read as ""

  const _bstr_t joined = L"DFS" + _bstr_t(L"1") + "U";
  EXPECT_EQ(joined.length(), 5u);
  EXPECT_TRUE(joined == L"DFS1U");
  EXPECT_TRUE(joined == "DFS1U");
  EXPECT_TRUE(joined != L"dfs1u");
  EXPECT_TRUE(_bstr_t(L"A") < _bstr_t(L"B"));

  _bstr_t appended(L"a");
  appended += L"b";
  EXPECT_TRUE(appended == L"ab");
}

}  // namespace
