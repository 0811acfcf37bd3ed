/*
 * Reads and writes host system variables through acedGetVar and acedSetVar, using resbufs on the
 * stack. Strings that acedGetVar returns are released with acutDelString, including on the failure
 * paths of the integer and point readers. DWGNAME is special-cased in stringValue, which rebuilds
 * it from DWGNAME and DWGPREFIX into a full path. All three DvGetVarString forms go through
 * stringValue, so they agree.
 */
#include "DvSysVars.h"

#include <cwchar>
#include <optional>

#include "DvPathUtil.h"
#include "acedads.h"
#include "acutmem.h"

namespace {

constexpr wchar_t kDrawingName[] = L"DWGNAME";
constexpr wchar_t kDrawingFolder[] = L"DWGPREFIX";
constexpr wchar_t kDrawingExtension[] = L".dwg";

// The value of a string variable; nothing when it cannot be read or is no string.
std::optional<CString> readString(LPCTSTR name) {
  resbuf value{};
  if (acedGetVar(name, &value) != RTNORM) return std::nullopt;
  if (value.restype != RTSTR) return std::nullopt;
  CString text(value.resval.rstring != nullptr ? value.resval.rstring : L"");
  // acedGetVar allocated this string; it is released once its text has been copied.
  acutDelString(value.resval.rstring);
  return text;
}

// The drawing's full path without a ".dwg" extension; nothing unless folder and name are both
// there.
std::optional<CString> drawingPath() {
  std::optional<CString> fileName = readString(kDrawingName);
  if (!fileName) return std::nullopt;
  std::optional<CString> path = readString(kDrawingFolder);
  if (!path) return std::nullopt;
  if (DvEndsWithNoCase(*fileName, kDrawingExtension) == 0) {
    // The cut is the extension's length without its terminator: std::size gives 5 for ".dwg", so 4
    // characters go, and "plan.dwg" becomes "plan".
    fileName->Truncate(fileName->GetLength() - static_cast<int>(std::size(kDrawingExtension) - 1));
  }
  DvPathAppend(*path, *fileName);
  return path;
}

// The string form's value: the drawing path for DWGNAME, the variable's text otherwise.
std::optional<CString> stringValue(LPCTSTR name) {
  if (name != nullptr && _wcsicmp(name, kDrawingName) == 0) return drawingPath();
  return readString(name);
}

int setValue(LPCTSTR name, const resbuf& value) { return acedSetVar(name, &value); }

}  // namespace

int DvSetVarInt(LPCTSTR name, int value) {
  resbuf item{};
  item.restype = RTSHORT;
  // Only the low 16 bits are kept, so 70000 is stored as 4464.
  item.resval.rint = static_cast<short>(value);
  return setValue(name, item);
}

int DvSetVarReal(LPCTSTR name, double value) {
  resbuf item{};
  item.restype = RTREAL;
  item.resval.rreal = value;
  return setValue(name, item);
}

int DvReadVarInt(LPCTSTR name, int& value) {
  resbuf item{};
  const int status = acedGetVar(name, &item);
  if (status != RTNORM) return status;
  switch (item.restype) {
    case RTSHORT: value = item.resval.rint; return RTNORM;
    // A long is narrowed the same way, so callers always get a 16-bit value.
    case RTLONG: value = static_cast<short>(item.resval.rlong); return RTNORM;
    default:
      if (item.restype == RTSTR) acutDelString(item.resval.rstring);
      return RTERROR;
  }
}

int DvGetVarInt(LPCTSTR name) {
  int value = 0;
  return DvReadVarInt(name, value) == RTNORM ? value : 0;
}

double DvGetVarReal(LPCTSTR name) {
  resbuf item{};
  if (acedGetVar(name, &item) != RTNORM) return 0.0;
  switch (item.restype) {
    case RTREAL: return item.resval.rreal;
    // A 16-bit integer variable is widened, so this reader serves both kinds.
    case RTSHORT: return item.resval.rint;
    case RTSTR: acutDelString(item.resval.rstring); return 0.0;
    default: return 0.0;
  }
}

int DvGetVarPoint(LPCTSTR name, ads_point point) {
  resbuf item{};
  const int status = acedGetVar(name, &item);
  if (status != RTNORM) return status;
  if (item.restype != RTPOINT && item.restype != RT3DPOINT) {
    if (item.restype == RTSTR) acutDelString(item.resval.rstring);
    return RTERROR;
  }
  point[X] = item.resval.rpoint[X];
  point[Y] = item.resval.rpoint[Y];
  // A 2D point gets a Z of 0, so the output is always a full 3D point.
  point[Z] = item.restype == RT3DPOINT ? item.resval.rpoint[Z] : 0.0;
  return RTNORM;
}

LPCTSTR DvGetVarString(LPCTSTR name, CString& value) {
  std::optional<CString> text = stringValue(name);
  if (!text) return nullptr;
  value = *text;
  return value;
}

LPTSTR DvGetVarString(LPCTSTR name, LPTSTR buffer, size_t length) {
  if (buffer == nullptr || length == 0) return nullptr;
  const std::optional<CString> text = stringValue(name);
  if (!text) return nullptr;
  size_t kept = static_cast<size_t>(text->GetLength());
  // With a length of 10, at most 9 characters fit before the NUL, so a 12-character value is cut
  // to 9.
  if (kept >= length) {
    // A path cut short names another file: the drawing path fits whole or not at all.
    if (_wcsicmp(name, kDrawingName) == 0) return nullptr;
    kept = length - 1;
  }
  wmemcpy(buffer, static_cast<LPCTSTR>(*text), kept);
  buffer[kept] = L'\0';
  return buffer;
}

CString DvGetVarString(LPCTSTR name) { return stringValue(name).value_or(CString()); }

int DvGetCvport() {
  // Model space has no viewport number, so CVPORT is not read there.
  if (DvGetVarInt(L"TILEMODE") != 0) return 0;
  return DvGetVarInt(L"CVPORT");
}
