/*
 * Implements the settings store as a two-level cache in front of the Win32 profile calls. Every
 * typed get or set first goes through entry, which finds or creates the section and key; only a
 * newly created key is filled from the INI file, and setters never touch the file. writeInt and
 * writeString write the file through writeToFile and then update the cache, while saveSectionTo
 * and loadSectionFromFile move a whole section between the cache and any file. The narrow
 * overloads only convert their text with WideText and call the wide forms.
 */
#include "GlobVar.h"

#include <tchar.h>

#include <charconv>
#include <new>
#include <vector>

#include "GlobVarCache.h"
#include "acedads.h"
#include "acutads.h"

// Built at module load, but the file is looked up only on the first filePath call.
GlobVar g_globVar(_T("Zavotrek.ini"));

namespace {

// Values are read through a buffer of 256 characters: at most 255 reach the cache.
constexpr DWORD kValueSize = 256;
// A section is first read through 1024 characters, doubled until it fits.
constexpr DWORD kFirstSectionSize = 1024;
// Starting at 1024, the loop reaches 2^28 after 18 doublings; the next size, 2^29, ends the read
// with false.
constexpr DWORD kLargestSectionSize = 1u << 28;

LPCWSTR orEmpty(LPCWSTR text) { return text != nullptr ? text : L""; }

// Narrow text in the thread's ANSI code page, as wide text; null stays null.
class WideText {
 public:
  explicit WideText(LPCSTR text) : m_isNull(text == nullptr) {
    if (m_isNull) {
      return;
    }
    // The size counts the terminator; a conversion that fails gives size 0 and leaves empty text
    // rather than null.
    const int size = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (size > 0) {
      std::vector<wchar_t> buffer(static_cast<size_t>(size));
      MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, buffer.data(), size);
      m_text = buffer.data();
    }
  }
  // A temporary WideText lives until the end of the full expression, so the pointer stays valid
  // for the whole wide call it is passed to.
  operator LPCWSTR() const { return m_isNull ? nullptr : m_text.GetString(); }

 private:
  CStringW m_text;
  bool m_isNull;
};

// The shortest text that reads back as the same double, with a point whatever the locale.
CString realText(double value) {
  char digits[32];
  // 32 characters hold any double's shortest form; std::to_chars writes no terminator, hence the
  // explicit length.
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  return CString(digits, static_cast<int>(result.ptr - digits));
}

CString colorText(const AcCmColor& color) {
  CString text;
  // Only a colour set by RGB is written as RGB:r,g,b; any other colour method writes its colour
  // index.
  if (color.colorMethod() == AcCmEntityColor::kByColor) {
    text.Format(_T("RGB:%d,%d,%d"), color.red(), color.green(), color.blue());
  } else {
    text.Format(_T("%d"), color.colorIndex());
  }
  return text;
}

// A colour text of the store into color; a text that is no colour leaves it as it was.
void parseColor(AcCmColor& color, LPCWSTR text) {
  static constexpr TCHAR kRgbPrefix[] = _T("RGB:");
  constexpr size_t kRgbPrefixLength = _countof(kRgbPrefix) - 1;
  // The comparison is case-sensitive, so only the exact prefix RGB: is read as a true colour and
  // anything else goes to the index parser.
  if (_tcsncmp(text, kRgbPrefix, kRgbPrefixLength) == 0) {
    accmGetColorFromRGBName(color, text + kRgbPrefixLength);
  } else {
    accmGetColorFromACIName(color, text);
  }
}

// A cached value as it is written into a file.
CString fileText(const resbufex& value) {
  switch (value.restype) {
    case RTREAL: return realText(value.resval.rreal);
    case RTLONG: {
      TCHAR digits[16];
      // _ltow writes into the local buffer, and the returned CString copies that text before the
      // buffer goes out of scope.
      return _ltow(value.resval.rlong, digits, 10);
    }
    case RTSTR: return value.string();
    // Any other type code, such as RTNONE, is written as this marker.
    default: return _T("<unknown>");
  }
}

// The section of a file as GetPrivateProfileSection gives it, read through a buffer that doubles
// until the section fits. False when memory cannot be had.
bool readSection(LPCWSTR filePath, LPCWSTR section, std::vector<wchar_t>& buffer) {
  try {
    for (DWORD size = kFirstSectionSize;; size *= 2) {
      if (size > kLargestSectionSize) {
        return false;
      }
      buffer.assign(size, L'\0');
      const DWORD length = GetPrivateProfileSection(section, buffer.data(), size, filePath);
      // GetPrivateProfileSection returns size - 2 when the section was cut short: with 1024
      // characters a return of 1022 doubles the buffer to 2048.
      if (length < size - 2) {
        return true;
      }
    }
  } catch (const std::bad_alloc&) {
    // Swapping with an empty vector releases the memory already held.
    std::vector<wchar_t>().swap(buffer);
    return false;
  }
}

}  // namespace

GlobVar::GlobVar(LPCTSTR fileName) : m_pImp(std::make_unique<GlobVarImp>()), m_fileName(fileName) {
  m_filePath[0] = _T('\0');
}

GlobVar::~GlobVar() = default;

LPCTSTR GlobVar::filePath() {
  // A found path is kept; while the file is not found, each call searches again and prints the
  // line again.
  if (m_filePath[0] == _T('\0') && acedFindFile(m_fileName, m_filePath, MAX_PATH) != RTNORM) {
    m_filePath[0] = _T('\0');
    acutPrintf(_T("*** file \"%s\" not found\n"), m_fileName.GetString());
  }
  return m_filePath;
}

resbufex& GlobVar::entry(LPCWSTR section, LPCWSTR key, short type, bool& added) {
  CMapStringToResbufex& keys = m_pImp->section(orEmpty(section));
  // An existing key is returned whatever its type, and callers compare restype with the type they
  // asked for.
  if (CMapStringToResbufex::CPair* pair = keys.PLookup(orEmpty(key))) {
    added = false;
    return pair->value;
  }
  // operator[] inserts the key, and the new value gets `type` with a zero or empty value until the
  // caller fills it.
  resbufex& value = keys[orEmpty(key)];
  switch (type) {
    case RTREAL: value.setReal(0.0); break;
    case RTLONG: value.setLong(0); break;
    default: value.setEmptyString(); break;
  }
  added = true;
  return value;
}

double GlobVar::getReal(LPCWSTR section, LPCWSTR key, double defaultValue) {
  bool added = false;
  resbufex& value = entry(section, key, RTREAL, added);
  if (added) {
    TCHAR text[kValueSize];
    GetPrivateProfileString(orEmpty(section), orEmpty(key), _T(""), text, kValueSize, filePath());
    // An empty or missing file value takes the default, while non-numeric text reads as 0 through
    // _wtof.
    value.setReal(text[0] != _T('\0') ? _wtof(text) : defaultValue);
  } else if (value.restype != RTREAL) {
    acutPrintf(_T("Var '%s' not a real!\n"), orEmpty(key));
    return 0.0;
  }
  return value.resval.rreal;
}

int GlobVar::getInt(LPCWSTR section, LPCWSTR key, int defaultValue) {
  bool added = false;
  resbufex& value = entry(section, key, RTLONG, added);
  if (added) {
    // GetPrivateProfileInt applies the default itself when the key is absent.
    value.setLong(
        static_cast<Adesk::Int32>(GetPrivateProfileInt(orEmpty(section), orEmpty(key), defaultValue, filePath())));
  } else if (value.restype != RTLONG) {
    acutPrintf(_T("Var '%s' not an int!\n"), orEmpty(key));
    return 0;
  }
  return value.resval.rlong;
}

LPCWSTR GlobVar::readString(resbufex& value, LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue) {
  TCHAR text[kValueSize];
  // GetPrivateProfileString copies the default when the key is absent; text longer than 255
  // characters is cut.
  GetPrivateProfileString(orEmpty(section), orEmpty(key), orEmpty(defaultValue), text, kValueSize, filePath());
  value.setString(text);
  return value.string();
}

LPCWSTR GlobVar::getString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue) {
  bool added = false;
  resbufex& value = entry(section, key, RTSTR, added);
  if (added) {
    return readString(value, section, key, defaultValue);
  }
  if (value.restype != RTSTR) {
    acutPrintf(_T("Var '%s' not a string!\n"), orEmpty(key));
    return _T("<error>");
  }
  return value.string();
}

AcCmColor& GlobVar::getColor(AcCmColor& color, LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue) {
  bool added = false;
  resbufex& value = entry(section, key, RTSTR, added);
  if (!added && value.restype != RTSTR) {
    acutPrintf(_T("Var '%s' not a color!\n"), orEmpty(key));
    // A key cached as a real or an integer resets color to a default-constructed AcCmColor.
    color = AcCmColor();
    return color;
  }
  // A new key first reads the file's text, or the default, into the cache; an existing key parses
  // the text already cached.
  parseColor(color, added ? readString(value, section, key, defaultValue) : value.string());
  return color;
}

int GlobVar::setReal(LPCWSTR section, LPCWSTR key, double value) {
  bool added = false;
  resbufex& cached = entry(section, key, RTREAL, added);
  // A missing key was just created as RTREAL by entry, so only a key cached with another type
  // fails here.
  if (cached.restype != RTREAL) {
    return RTERROR;
  }
  cached.setReal(value);
  return RTNORM;
}

int GlobVar::setInt(LPCWSTR section, LPCWSTR key, int value) {
  bool added = false;
  resbufex& cached = entry(section, key, RTLONG, added);
  if (cached.restype != RTLONG) {
    return RTERROR;
  }
  cached.setLong(value);
  return RTNORM;
}

int GlobVar::setString(LPCWSTR section, LPCWSTR key, LPCWSTR value) {
  bool added = false;
  resbufex& cached = entry(section, key, RTSTR, added);
  if (cached.restype != RTSTR) {
    return RTERROR;
  }
  // When the copy fails on a newly created key, that key stays cached as an empty string.
  return cached.setString(value) ? RTNORM : RTERROR;
}

int GlobVar::setColor(LPCWSTR section, LPCWSTR key, const AcCmColor& color) {
  return setString(section, key, colorText(color));
}

int GlobVar::setColor(LPCWSTR section, LPCWSTR key, const CAcUiTrueColorComboBox& combo) {
  AcCmColor color;
  if (!combo.GetCurrentItemColor(color)) {
    return RTERROR;
  }
  return setColor(section, key, color);
}

bool GlobVar::writeToFile(LPCWSTR section, LPCWSTR key, LPCWSTR text) {
  LPCTSTR path = filePath();
  // Without a found INI file nothing is written and false is returned.
  return path[0] != _T('\0') && WritePrivateProfileString(orEmpty(section), orEmpty(key), text, path) != FALSE;
}

int GlobVar::writeInt(LPCWSTR section, LPCWSTR key, int value) {
  TCHAR text[16];
  const bool written = writeToFile(section, key, _itow(value, text, 10));
  // The cache is updated even when the file write failed, but the result is then RTERROR.
  const int status = setInt(section, key, value);
  return written ? status : RTERROR;
}

int GlobVar::writeString(LPCWSTR section, LPCWSTR key, LPCWSTR value) {
  const bool written = writeToFile(section, key, orEmpty(value));
  const int status = setString(section, key, value);
  return written ? status : RTERROR;
}

bool GlobVar::saveSectionTo(LPCWSTR filePath, LPCWSTR section) {
  if (filePath == nullptr || filePath[0] == _T('\0')) {
    return false;
  }
  const CMapStringToResbufex* keys = m_pImp->findSection(orEmpty(section));
  if (keys == nullptr) {
    // A section that was never cached has nothing to write and counts as success.
    return true;
  }
  for (const CMapStringToResbufex::CPair* pair = keys->PGetFirstAssoc(); pair != nullptr;
       pair = keys->PGetNextAssoc(pair)) {
    // Keys are written in the map's iteration order; the first failing write stops the loop, and
    // the keys written before it stay written.
    if (!WritePrivateProfileString(section, pair->key, fileText(pair->value), filePath)) {
      return false;
    }
  }
  return true;
}

bool GlobVar::saveSection(LPCWSTR section) { return saveSectionTo(filePath(), section); }

bool GlobVar::saveSectionToFile(LPCWSTR filePath, LPCWSTR section) { return saveSectionTo(filePath, section); }

bool GlobVar::loadSectionFromFile(LPCWSTR filePath, LPCWSTR section) {
  std::vector<wchar_t> buffer;
  // A missing file or section leaves the buffer starting with a null, so the loop below does not
  // run and the result is true.
  if (!readSection(filePath, orEmpty(section), buffer)) {
    return false;
  }
  CMapStringToResbufex* keys = m_pImp->findSection(orEmpty(section));
  // The buffer holds key=value entries, each ended by a null, with an empty entry after the last
  // one; the step skips an entry and its terminator.
  for (LPCWSTR item = buffer.data(); *item != L'\0'; item += wcslen(item) + 1) {
    LPCWSTR equals = wcschr(item, L'=');
    if (equals == nullptr) {
      acutPrintf(_T("Var '%s': missing '='!\n"), item);
      return false;
    }
    const CString key(item, static_cast<int>(equals - item));
    // A section that is not cached makes every entry a miss, so nothing is loaded.
    CMapStringToResbufex::CPair* pair = keys != nullptr ? keys->PLookup(key) : nullptr;
    if (pair == nullptr) {
      continue;  // a key the module has not read or set yet is not taken from the file
    }
    LPCWSTR text = equals + 1;
    resbufex& value = pair->value;
    switch (value.restype) {
      case RTREAL: value.setReal(_wtof(text)); break;
      // Text is converted by the cached type: "2.5" for an RTLONG key reads as 2 through _wtoi.
      case RTLONG: value.setLong(_wtoi(text)); break;
      case RTSTR:
        if (!value.setString(text)) {
          return false;
        }
        break;
      default: acutPrintf(_T("Var '%s': unknown type!\n"), key.GetString()); return false;
    }
  }
  return true;
}

// The narrow forms.

double GlobVar::getReal(LPCSTR section, LPCSTR key, double defaultValue) {
  return getReal(WideText(section), WideText(key), defaultValue);
}

int GlobVar::getInt(LPCSTR section, LPCSTR key, int defaultValue) {
  return getInt(WideText(section), WideText(key), defaultValue);
}

LPCWSTR GlobVar::getString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  return getString(WideText(section), WideText(key), WideText(defaultValue));
}

AcCmColor& GlobVar::getColor(AcCmColor& color, LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  return getColor(color, WideText(section), WideText(key), WideText(defaultValue));
}

int GlobVar::setReal(LPCSTR section, LPCSTR key, double value) {
  return setReal(WideText(section), WideText(key), value);
}

int GlobVar::setInt(LPCSTR section, LPCSTR key, int value) { return setInt(WideText(section), WideText(key), value); }

int GlobVar::setString(LPCSTR section, LPCSTR key, LPCWSTR value) {
  return setString(WideText(section), WideText(key), value);
}

int GlobVar::setColor(LPCSTR section, LPCSTR key, const AcCmColor& color) {
  return setColor(WideText(section), WideText(key), color);
}

int GlobVar::setColor(LPCSTR section, LPCSTR key, const CAcUiTrueColorComboBox& combo) {
  return setColor(WideText(section), WideText(key), combo);
}

int GlobVar::writeInt(LPCSTR section, LPCSTR key, int value) {
  return writeInt(WideText(section), WideText(key), value);
}

int GlobVar::writeString(LPCSTR section, LPCSTR key, LPCWSTR value) {
  return writeString(WideText(section), WideText(key), value);
}

bool GlobVar::saveSection(LPCSTR section) { return saveSection(WideText(section)); }

bool GlobVar::saveSectionToFile(LPCWSTR filePath, LPCSTR section) {
  return saveSectionToFile(filePath, WideText(section));
}

bool GlobVar::loadSectionFromFile(LPCWSTR filePath, LPCSTR section) {
  return loadSectionFromFile(filePath, WideText(section));
}
