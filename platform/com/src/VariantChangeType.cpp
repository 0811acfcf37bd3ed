// VariantChangeType: conversions between the scalar variant types, independent of the locale.
#include <cwctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "VariantDates.h"
#include "duvrak/CaseFold.h"
#include "oleauto.h"

namespace {

using duvrak::com::kMaxDate;
using duvrak::com::kMinDate;

// A source value reduced to what the conversions work from.
struct Scalar {
  // The kind picks which field holds the value: integer for Integer, Bool and Currency,
  // unsignedInteger for Unsigned, real for Real and Date, and text for Text.
  enum class Kind { Empty, Integer, Unsigned, Real, Date, Currency, Bool, Text };
  Kind kind = Kind::Empty;
  // Currency keeps its scaled 64-bit form here, at ten thousand units per one; Bool is stored as
  // -1 or 0.
  long long integer = 0;
  unsigned long long unsignedInteger = 0;
  double real = 0;
  // Borrows the source BSTR, so it is valid only while the source variant lives.
  std::wstring_view text;
};

// What a failed step reports.
struct Failure {
  // Thrown by the conversion steps and turned into the return code by changeType.
  HRESULT hr;
};

// Returns nullopt for any type that is not a scalar, such as interfaces, arrays or VT_NULL.
std::optional<Scalar> readScalar(const VARIANT& v) {
  Scalar s;
  using K = Scalar::Kind;
  // clang-format off
  switch (v.vt) {
    case VT_EMPTY: s.kind = K::Empty; break;
    case VT_I1: s.kind = K::Integer; s.integer = v.cVal; break;
    case VT_I2: s.kind = K::Integer; s.integer = v.iVal; break;
    case VT_I4: s.kind = K::Integer; s.integer = v.lVal; break;
    case VT_INT: s.kind = K::Integer; s.integer = v.intVal; break;
    case VT_I8: s.kind = K::Integer; s.integer = v.llVal; break;
    // Every unsigned type up to 32 bits fits in long long and is read as Integer; only VT_UI8
    // needs Unsigned.
    case VT_UI1: s.kind = K::Integer; s.integer = v.bVal; break;
    case VT_UI2: s.kind = K::Integer; s.integer = v.uiVal; break;
    case VT_UI4: s.kind = K::Integer; s.integer = v.ulVal; break;
    case VT_UINT: s.kind = K::Integer; s.integer = v.uintVal; break;
    case VT_UI8: s.kind = K::Unsigned; s.unsignedInteger = v.ullVal; break;
    case VT_R4: s.kind = K::Real; s.real = v.fltVal; break;
    case VT_R8: s.kind = K::Real; s.real = v.dblVal; break;
    case VT_DATE: s.kind = K::Date; s.real = v.date; break;
    case VT_CY: s.kind = K::Currency; s.integer = v.cyVal.int64; break;
    // Any nonzero VARIANT_BOOL counts as true and becomes -1.
    case VT_BOOL: s.kind = K::Bool; s.integer = v.boolVal ? -1 : 0; break;
    // A null BSTR reads as empty text with length 0.
    case VT_BSTR: s.kind = K::Text; s.text = std::wstring_view(v.bstrVal ? v.bstrVal : L"", SysStringLen(v.bstrVal)); break;
    default: return std::nullopt;
  }
  // clang-format on
  return s;
}

std::wstring_view trimBlanks(std::wstring_view text) {
  auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The ASCII form of a number's text; empty when a character cannot belong to a number.
std::string numberCharacters(std::wstring_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (wchar_t c : text) {
    // Commas, currency signs, hex digits other than e, and any other character reject the whole
    // text.
    if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'+' || c == L'-' || c == L'e' || c == L'E')) return {};
    ascii.push_back(static_cast<char>(c));
  }
  return ascii;
}

// A number written with a point as the decimal separator, nothing else around it but blanks.
struct ParsedNumber {
  bool exactInteger;
  long long integer;
  double real;
};

std::optional<ParsedNumber> parseNumber(std::wstring_view text) {
  std::string ascii = numberCharacters(trimBlanks(text));
  if (ascii.empty()) return std::nullopt;
  std::string_view digits = ascii;
  // The minus stays in the text because from_chars accepts a leading minus but not a plus.
  const bool negative = digits.front() == '-';
  if (digits.front() == '+') digits.remove_prefix(1);
  // Rejects a lone "+" and doubled signs such as "++5".
  if (digits.empty() || digits.front() == '+') return std::nullopt;
  const char* end = digits.data() + digits.size();
  ParsedNumber number{};
  // An exact integer reading comes first, so values too precise for a double, such as
  // 9007199254740993, keep every digit.
  auto [integerEnd, integerError] = std::from_chars(digits.data(), end, number.integer);
  if (integerError == std::errc() && integerEnd == end) {
    number.exactInteger = true;
    number.real = static_cast<double>(number.integer);
    return number;
  }
  // Otherwise the text is read as a double; "1.5" and "2e3" land here.
  auto [realEnd, realError] = std::from_chars(digits.data(), end, number.real);
  if (realEnd != end || (realError != std::errc() && realError != std::errc::result_out_of_range)) return std::nullopt;
  // An exponent that is too large, such as "1e999", gives an infinity of the matching sign, which
  // callers report as overflow.
  if (realError == std::errc::result_out_of_range) number.real = negative ? -HUGE_VAL : HUGE_VAL;
  return number;
}

// Rounds half to even, as the platform's conversions to integers do.
double roundHalfEven(double value) {
  // 2.5 rounds to 2 and 3.5 to 4; -2.5 rounds to -2, because its floor, -3, is odd.
  const double floor = std::floor(value);
  const double difference = value - floor;
  if (difference > 0.5) return floor + 1;
  if (difference < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// The value as a whole number within [minimum, maximum].
long long toInteger(const Scalar& s, long long minimum, long long maximum) {
  using K = Scalar::Kind;
  double real = 0;
  switch (s.kind) {
    case K::Empty: return 0;
    case K::Integer:
    case K::Bool:
      // These are exact checks; True is -1, so converting it to VT_UI1 overflows.
      if (s.integer < minimum || s.integer > maximum) throw Failure{DISP_E_OVERFLOW};
      return s.integer;
    case K::Unsigned:
      // The value is never negative, so only the maximum needs checking.
      if (s.unsignedInteger > static_cast<unsigned long long>(maximum)) throw Failure{DISP_E_OVERFLOW};
      return static_cast<long long>(s.unsignedInteger);
    // Currency is fixed-point: 25000 means 2.5, which then rounds half to even to 2.
    case K::Currency: real = static_cast<double>(s.integer) / 10000.0; break;
    case K::Real:
    case K::Date: real = s.real; break;
    case K::Text: {
      const std::optional<ParsedNumber> number = parseNumber(s.text);
      if (!number) throw Failure{DISP_E_TYPEMISMATCH};
      // Exact integers skip the double path and its rounding.
      if (number->exactInteger) {
        if (number->integer < minimum || number->integer > maximum) throw Failure{DISP_E_OVERFLOW};
        return number->integer;
      }
      real = number->real;
      break;
    }
  }
  // NaN and infinities cannot be rounded to an integer.
  if (!std::isfinite(real)) throw Failure{DISP_E_OVERFLOW};
  const double rounded = roundHalfEven(real);
  // The bounds as doubles: a 64-bit bound is not exact, hence the strict comparison at the top.
  if (rounded < static_cast<double>(minimum) || rounded >= static_cast<double>(maximum) + 1.0)
    throw Failure{DISP_E_OVERFLOW};
  return static_cast<long long>(rounded);
}

unsigned long long toUnsigned64(const Scalar& s) {
  // VT_UI8 reaches beyond long long, so unsigned sources and plain digit texts are read directly;
  // "18446744073709551615" converts.
  if (s.kind == Scalar::Kind::Unsigned) return s.unsignedInteger;
  if (s.kind == Scalar::Kind::Text) {
    const std::string ascii = numberCharacters(trimBlanks(s.text));
    unsigned long long value = 0;
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (!ascii.empty() && error == std::errc() && end == ascii.data() + ascii.size()) return value;
    // Only digit text that is too large fails here. Other text, such as "1.5" or "-1", falls
    // through to toInteger, which rounds it or reports overflow.
    if (error == std::errc::result_out_of_range) throw Failure{DISP_E_OVERFLOW};
  }
  return static_cast<unsigned long long>(toInteger(s, 0, std::numeric_limits<long long>::max()));
}

double toReal(const Scalar& s) {
  using K = Scalar::Kind;
  switch (s.kind) {
    case K::Empty: return 0;
    case K::Integer:
    case K::Bool: return static_cast<double>(s.integer);
    case K::Unsigned: return static_cast<double>(s.unsignedInteger);
    // Scaled back from ten thousandths, so 12345 gives 1.2345.
    case K::Currency: return static_cast<double>(s.integer) / 10000.0;
    case K::Real:
    case K::Date: return s.real;
    case K::Text: {
      const std::optional<ParsedNumber> number = parseNumber(s.text);
      if (!number) throw Failure{DISP_E_TYPEMISMATCH};
      if (!std::isfinite(number->real)) throw Failure{DISP_E_OVERFLOW};
      return number->real;
    }
  }
  return 0;
}

bool toBool(const Scalar& s) {
  if (s.kind == Scalar::Kind::Text) {
    const std::wstring_view text = trimBlanks(s.text);
    // The words true and false are checked first. Other text is read as a number, so "0" is false,
    // "2" is true, and non-numeric text is a type mismatch.
    if (duvrak::equalNoCase(text, L"true")) return true;
    if (duvrak::equalNoCase(text, L"false")) return false;
  }
  if (s.kind == Scalar::Kind::Unsigned) return s.unsignedInteger != 0;
  return toReal(s) != 0;
}

DATE toDate(const Scalar& s) {
  if (s.kind == Scalar::Kind::Text) {
    // Text is read by dateFromText alone, and a failed reading is a type mismatch.
    const std::optional<DATE> date = duvrak::com::dateFromText(s.text);
    if (!date) throw Failure{DISP_E_TYPEMISMATCH};
    return *date;
  }
  const double value = toReal(s);
  // A number is used as the DATE value itself and must lie within [kMinDate, kMaxDate).
  if (value < kMinDate || value >= kMaxDate) throw Failure{DISP_E_OVERFLOW};
  return value;
}

std::wstring realToText(double value, int precision) {
  char buffer[64];
  // Uses general format with `precision` significant digits; 1e20 at 15 digits gives "1e+20",
  // which the loop below writes as "1E+20".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
  // Only a buffer that is too small fails, and it leaves empty text.
  if (error != std::errc()) return {};
  std::wstring text;
  for (const char* c = buffer; c != end; ++c) text.push_back(static_cast<wchar_t>(*c == 'e' ? 'E' : *c));
  return text;
}

std::wstring toText(const Scalar& s, VARTYPE sourceType, USHORT flags) {
  using K = Scalar::Kind;
  switch (s.kind) {
    case K::Empty: return {};
    case K::Integer: return std::to_wstring(s.integer);
    case K::Unsigned: return std::to_wstring(s.unsignedInteger);
    case K::Bool:
      // Both flags give English words, since conversions here ignore the locale.
      if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL)) return s.integer ? L"True" : L"False";
      return s.integer ? L"-1" : L"0";
    // VT_R4 uses seven digits, so 0.1f prints as "0.1" rather than the digits of its double value.
    case K::Real: return realToText(s.real, sourceType == VT_R4 ? 7 : 15);
    case K::Currency: return realToText(static_cast<double>(s.integer) / 10000.0, 19);
    case K::Date: return duvrak::com::dateToText(s.real);
    case K::Text: return std::wstring(s.text);
  }
  return {};
}

// Converts a scalar source into `result`, which holds nothing yet.
void convertScalar(const VARIANT& source, VARTYPE vt, USHORT flags, VARIANT& result) {
  const std::optional<Scalar> scalar = readScalar(source);
  if (!scalar) throw Failure{DISP_E_TYPEMISMATCH};
  const Scalar& s = *scalar;
  // vt is set before converting. If a step throws, changeType clears result, which then holds only
  // the zeroed value VariantInit left.
  result.vt = vt;
  switch (vt) {
    case VT_I1: result.cVal = static_cast<CHAR>(toInteger(s, INT8_MIN, INT8_MAX)); break;
    case VT_I2: result.iVal = static_cast<SHORT>(toInteger(s, INT16_MIN, INT16_MAX)); break;
    case VT_I4: result.lVal = static_cast<LONG>(toInteger(s, INT32_MIN, INT32_MAX)); break;
    case VT_INT: result.intVal = static_cast<INT>(toInteger(s, INT32_MIN, INT32_MAX)); break;
    case VT_I8: result.llVal = toInteger(s, INT64_MIN, INT64_MAX); break;
    case VT_UI1: result.bVal = static_cast<BYTE>(toInteger(s, 0, UINT8_MAX)); break;
    case VT_UI2: result.uiVal = static_cast<USHORT>(toInteger(s, 0, UINT16_MAX)); break;
    case VT_UI4: result.ulVal = static_cast<ULONG>(toInteger(s, 0, UINT32_MAX)); break;
    case VT_UINT: result.uintVal = static_cast<UINT>(toInteger(s, 0, UINT32_MAX)); break;
    case VT_UI8: result.ullVal = toUnsigned64(s); break;
    case VT_R8: result.dblVal = toReal(s); break;
    case VT_R4: {
      const double value = toReal(s);
      // A double beyond float's range cannot be narrowed.
      if (std::fabs(value) > std::numeric_limits<float>::max()) throw Failure{DISP_E_OVERFLOW};
      result.fltVal = static_cast<float>(value);
      break;
    }
    case VT_CY: {
      // Scales to ten thousandths: 1.23456 gives 12345.6, which is stored as 12346.
      const double scaled = roundHalfEven(toReal(s) * 10000.0);
      // The bound is 2 to the 63rd as a double, and the negated test also rejects NaN.
      if (!(std::fabs(scaled) < 9.2233720368547758e18)) throw Failure{DISP_E_OVERFLOW};
      result.cyVal.int64 = static_cast<long long>(scaled);
      break;
    }
    case VT_DATE: result.date = toDate(s); break;
    case VT_BOOL: result.boolVal = toBool(s) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_BSTR: {
      const std::wstring text = toText(s, source.vt, flags);
      result.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      if (!result.bstrVal) throw Failure{E_OUTOFMEMORY};
      break;
    }
    default: throw Failure{DISP_E_BADVARTYPE};
  }
}

bool isKnownType(VARTYPE vt) {
  // VT_ARRAY is stripped so array types pass this check; array conversions are refused later.
  switch (vt & ~VT_ARRAY) {
    // clang-format off
    case VT_EMPTY: case VT_NULL: case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: case VT_UI8: case VT_R4: case VT_R8:
    case VT_CY: case VT_DATE: case VT_BSTR: case VT_BOOL: case VT_ERROR: case VT_UNKNOWN:
    case VT_DISPATCH: case VT_VARIANT:
      return true;
    default:
      return false;
      // clang-format on
  }
}

HRESULT changeType(VARIANT& result, const VARIANT& source, USHORT flags, VARTYPE vt) {
  if (!isKnownType(vt) || (vt & VT_BYREF)) return DISP_E_BADVARTYPE;
  // For the same type this is a plain deep copy, which also covers arrays, VT_ERROR and
  // VT_VARIANT.
  if (source.vt == vt) return VariantCopy(&result, &source);
  // result is already VT_EMPTY from VariantInit.
  if (vt == VT_EMPTY) return S_OK;
  // A NULL source converts to no other type.
  if (source.vt == VT_NULL) return vt == VT_NULL ? S_OK : DISP_E_TYPEMISMATCH;
  if (vt == VT_NULL) {
    // Only an empty source becomes NULL.
    if (source.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    result.vt = VT_NULL;
    return S_OK;
  }
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    // Only an interface source with a non-null pointer can convert.
    if ((source.vt != VT_UNKNOWN && source.vt != VT_DISPATCH) || !source.punkVal) return DISP_E_TYPEMISMATCH;
    void* found = nullptr;
    // QueryInterface gives result its own reference to the requested interface.
    const HRESULT hr =
        source.punkVal->QueryInterface(vt == VT_DISPATCH ? __uuidof(IDispatch) : __uuidof(IUnknown), &found);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    result.vt = vt;
    result.punkVal = static_cast<IUnknown*>(found);
    return S_OK;
  }
  // Arrays, VT_ERROR and VT_VARIANT convert only between identical types, which is handled above.
  if ((vt & VT_ARRAY) || (source.vt & VT_ARRAY) || vt == VT_ERROR || vt == VT_VARIANT) return DISP_E_TYPEMISMATCH;
  try {
    convertScalar(source, vt, flags, result);
    return S_OK;
  } catch (const Failure& failure) {
    VariantClear(&result);
    return failure.hr;
  } catch (...) {
    VariantClear(&result);
    return E_OUTOFMEMORY;
  }
}

}  // namespace

extern "C" {

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  VARIANT source;
  VariantInit(&source);
  // References are resolved first, so changeType sees only values; source is an owned copy,
  // cleared once used.
  HRESULT hr = VariantCopyInd(&source, pvarSrc);
  if (FAILED(hr)) return hr;
  VARIANT result;
  VariantInit(&result);
  hr = changeType(result, source, wFlags, vt);
  VariantClear(&source);
  if (FAILED(hr)) return hr;
  // The destination is cleared only after success, and because the source was copied first,
  // pvargDest may equal pvarSrc.
  hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  *pvargDest = result;
  return S_OK;
}

// The locale is ignored, so the conversion is the same for every LCID.
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID, USHORT wFlags, VARTYPE vt) {
  return VariantChangeType(pvargDest, pvarSrc, wFlags, vt);
}

}  // extern "C"
