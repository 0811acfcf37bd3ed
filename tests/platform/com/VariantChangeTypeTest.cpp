// VariantChangeType: the conversions the system relies on, locale-independent.
#include <comdef.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps a wide literal in a VT_BSTR variant, which keeps the table rows short.
_variant_t text(const wchar_t* value) { return _variant_t(value); }

// Starts as VT_EMPTY and changes only the type tag to VT_NULL, which carries no payload to free.
_variant_t nullValue() {
  _variant_t value;
  value.vt = VT_NULL;
  return value;
}

// One row of the table. For rows expected to fail, result stays default-constructed and is never
// read.
struct Conversion {
  const char* name;
  _variant_t source;
  VARTYPE target;
  HRESULT expected;
  _variant_t result;  // compared when the conversion succeeds
};

// Lets googletest print a row by its name in failure messages instead of dumping its bytes.
void PrintTo(const Conversion& conversion, std::ostream* out) { *out << conversion.name; }

class VariantConversion : public testing::TestWithParam<Conversion> {};

TEST_P(VariantConversion, GivesTheValueOrTheError) {
  const Conversion& c = GetParam();
  // The destination is filled with a BSTR beforehand, so a failing conversion that cleared or
  // overwrote it is caught below.
  _variant_t destination(L"untouched");
  // wFlags 0 asks for the default conversion, with no VARIANT_ALPHABOOL or similar flag.
  const HRESULT hr = VariantChangeType(&destination, &c.source, 0, c.target);
  ASSERT_EQ(hr, c.expected);
  if (FAILED(hr)) {
    EXPECT_TRUE(destination == _variant_t(L"untouched"));  // a failure leaves the destination
    return;
  }
  ASSERT_EQ(destination.vt, c.result.vt);
  // Text results are compared with EXPECT_STREQ so that a mismatch prints both strings.
  if (destination.vt == VT_BSTR) {
    EXPECT_STREQ(destination.bstrVal, c.result.bstrVal);
  } else {
    // On a mismatch the message prints the union's 64-bit integer member, a raw view of whichever
    // type came back.
    EXPECT_TRUE(destination == c.result) << "got " << destination.llVal;
  }
}

// Rounding is half to even: 2.5 becomes 2 and 3.5 becomes 4, and text "7.6" rounds to 8.
// VARIANT_TRUE is -1, so true becomes short -1 and the text "-1". Empty converts to 0, "" or
// false, but NULL only converts to NULL. Dates count days from 1899-12-30, so 1899-12-31 is 1.0,
// and the .5 in 45000.5 gives 12:00:00. The decimal separator expected is the period, so "12,5"
// fails.
INSTANTIATE_TEST_SUITE_P(
    Table, VariantConversion,
    testing::Values(Conversion{"textToDouble", text(L" 12.5 "), VT_R8, S_OK, _variant_t(12.5)},
                    Conversion{"textWithCommaIsNoNumber", text(L"12,5"), VT_R8, DISP_E_TYPEMISMATCH, {}},
                    Conversion{"textWithLettersIsNoNumber", text(L"12a"), VT_R8, DISP_E_TYPEMISMATCH, {}},
                    Conversion{"emptyTextIsNoNumber", text(L""), VT_R8, DISP_E_TYPEMISMATCH, {}},
                    Conversion{"exponentText", text(L"-1.5E3"), VT_R8, S_OK, _variant_t(-1500.0)},
                    Conversion{"doubleToText", _variant_t(0.1), VT_BSTR, S_OK, text(L"0.1")},
                    Conversion{"largeDoubleToText", _variant_t(1e20), VT_BSTR, S_OK, text(L"1E+20")},
                    Conversion{"integerToText", _variant_t(-42), VT_BSTR, S_OK, text(L"-42")},
                    Conversion{"doubleRoundsHalfToEven", _variant_t(2.5), VT_I4, S_OK, _variant_t(2)},
                    Conversion{"doubleRoundsHalfToEvenUp", _variant_t(3.5), VT_I4, S_OK, _variant_t(4)},
                    Conversion{"textRoundsToInteger", text(L"7.6"), VT_I2, S_OK, _variant_t(short{8})},
                    Conversion{"shortOverflow", _variant_t(40000), VT_I2, DISP_E_OVERFLOW, {}},
                    Conversion{"textOverflow", text(L"99999999999"), VT_I4, DISP_E_OVERFLOW, {}},
                    Conversion{"negativeToByteOverflows", _variant_t(-1), VT_UI1, DISP_E_OVERFLOW, {}},
                    Conversion{"trueIsMinusOne", _variant_t(true), VT_I2, S_OK, _variant_t(short{-1})},
                    Conversion{"falseIsZero", _variant_t(false), VT_R8, S_OK, _variant_t(0.0)},
                    Conversion{"numberToBool", _variant_t(3), VT_BOOL, S_OK, _variant_t(true)},
                    Conversion{"boolToText", _variant_t(true), VT_BSTR, S_OK, text(L"-1")},
                    Conversion{"trueTextToBool", text(L"true"), VT_BOOL, S_OK, _variant_t(true)},
                    Conversion{"numericTextToBool", text(L"0"), VT_BOOL, S_OK, _variant_t(false)},
                    Conversion{"wordTextIsNoBool", text(L"Vero"), VT_BOOL, DISP_E_TYPEMISMATCH, {}},
                    Conversion{"nullToNumberFails", nullValue(), VT_R8, DISP_E_TYPEMISMATCH, {}},
                    Conversion{"nullToTextFails", nullValue(), VT_BSTR, DISP_E_TYPEMISMATCH, {}},
                    Conversion{"nullToNull", nullValue(), VT_NULL, S_OK, nullValue()},
                    Conversion{"emptyToNumber", _variant_t(), VT_I4, S_OK, _variant_t(0)},
                    Conversion{"emptyToText", _variant_t(), VT_BSTR, S_OK, text(L"")},
                    Conversion{"emptyToBool", _variant_t(), VT_BOOL, S_OK, _variant_t(false)},
                    Conversion{"dateToText", _variant_t(45000.5, VT_DATE), VT_BSTR, S_OK, text(L"2023-03-15 12:00:00")},
                    Conversion{"textToDate", text(L"1899-12-31"), VT_DATE, S_OK, _variant_t(1.0, VT_DATE)},
                    Conversion{"badDateText", text(L"2023-02-30"), VT_DATE, DISP_E_TYPEMISMATCH, {}},
                    Conversion{"missingArgumentToNumber", vtMissing, VT_I4, DISP_E_TYPEMISMATCH, {}},
                    Conversion{"unknownTarget", _variant_t(1), static_cast<VARTYPE>(99), DISP_E_BADVARTYPE, {}}),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// With VARIANT_ALPHABOOL, true becomes the word "True" instead of the "-1" that the boolToText row
// gets without flags.
TEST(VariantChangeTypeFlags, AlphaBoolWritesTrueAndFalse) {
  const _variant_t yes(true);
  _variant_t out;
  ASSERT_EQ(VariantChangeType(&out, &yes, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_STREQ(out.bstrVal, L"True");
}

TEST(VariantChangeTypeInPlace, ConvertsTheSameVariant) {
  _variant_t value(L"3.25");
  // Source and destination are the same variant. The BSTR is converted in place and the variant is
  // left holding VT_R8.
  ASSERT_EQ(VariantChangeType(&value, &value, 0, VT_R8), S_OK);
  EXPECT_EQ(value.vt, VT_R8);
  EXPECT_DOUBLE_EQ(value.dblVal, 3.25);
}

// The _variant_t extractors convert through VariantChangeType. On failure they raise a _com_error
// carrying that call's HRESULT, as the "abc" case checks.
TEST(VariantT, ExtractorsConvertOrRaiseTheConversionError) {
  EXPECT_DOUBLE_EQ(static_cast<double>(_variant_t(L"2.75")), 2.75);
  EXPECT_EQ(static_cast<long>(_variant_t(L"12")), 12);
  EXPECT_STREQ(static_cast<const wchar_t*>(static_cast<_bstr_t>(_variant_t(1.5))), L"1.5");
  EXPECT_TRUE(static_cast<bool>(_variant_t(short{-1})));
  try {
    const double converted = static_cast<double>(_variant_t(L"abc"));
    FAIL() << "no error raised, got " << converted;
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), DISP_E_TYPEMISMATCH);
  }
  // 5000000000 exceeds 2147483647, the largest value VT_I4 can hold, so the long constructor
  // raises instead of storing it.
  EXPECT_THROW(_variant_t(5000000000L), _com_error);  // beyond a Windows long
}

// int and long both map to VT_I4, and bool stores VARIANT_TRUE in boolVal. vtMissing is a VT_ERROR
// holding DISP_E_PARAMNOTFOUND, the form an omitted optional argument takes.
TEST(VariantT, ConstructorsGiveTheWindowsTypes) {
  EXPECT_EQ(_variant_t(short{1}).vt, VT_I2);
  EXPECT_EQ(_variant_t(1).vt, VT_I4);
  EXPECT_EQ(_variant_t(1L).vt, VT_I4);
  EXPECT_EQ(_variant_t(1.0).vt, VT_R8);
  EXPECT_EQ(_variant_t(true).boolVal, VARIANT_TRUE);
  EXPECT_EQ(_variant_t(short{0}, VT_BOOL).vt, VT_BOOL);
  EXPECT_EQ(vtMissing.vt, VT_ERROR);
  EXPECT_EQ(vtMissing.scode, DISP_E_PARAMNOTFOUND);
}

}  // namespace
