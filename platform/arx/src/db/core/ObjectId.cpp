/*
 * Parses and prints object handles as hexadecimal text, and answers object-id queries through the
 * slot an id points to. Handle text goes in as one to sixteen hex digits of either case and comes
 * out as uppercase digits with no leading zeros. An id with no slot reports no database and a
 * default handle.
 */
#include "dbid.h"

#include <cwctype>

#include "duvrak/DatabaseContent.h"

// Null text, empty text, any character that is not a hex digit, or more than sixteen digits all
// return before mValue is assigned, so partial input is never kept; "1a" gives 0x1A.
AcDbHandle::AcDbHandle(const ACHAR* hexText) {
  if (hexText == nullptr) {
    return;
  }
  Adesk::UInt64 value = 0;
  std::size_t digits = 0;
  for (const ACHAR* c = hexText; *c != 0; ++c, ++digits) {
    int digit;
    if (*c >= L'0' && *c <= L'9') {
      digit = *c - L'0';
    } else if (*c >= L'a' && *c <= L'f') {
      digit = *c - L'a' + 10;
    } else if (*c >= L'A' && *c <= L'F') {
      digit = *c - L'A' + 10;
    } else {
      return;
    }
    // digits counts the digits already accepted, so this rejects a seventeenth digit before the
    // shift would push the top bits out of 64.
    if (digits == 16) {
      return;
    }
    value = (value << 4) | static_cast<Adesk::UInt64>(digit);
  }
  if (digits > 0) {
    mValue = value;
  }
}

std::wstring AcDbHandle::text() const {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring reversed;
  Adesk::UInt64 rest = mValue;
  // A do-while, so a value of zero still yields "0" rather than empty text.
  do {
    reversed.push_back(kDigits[rest & 0xF]);
    rest >>= 4;
  } while (rest != 0);
  return {reversed.rbegin(), reversed.rend()};
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, std::size_t bufferLength) const {
  if (buffer == nullptr || bufferLength == 0) {
    return false;
  }
  const std::wstring hex = text();
  // The buffer must also hold the terminator: handle 0x1A needs a length of at least 3. A buffer
  // that is too short is left as empty text.
  if (hex.size() + 1 > bufferLength) {
    buffer[0] = 0;
    return false;
  }
  hex.copy(buffer, hex.size());
  buffer[hex.size()] = 0;
  return true;
}

const AcDbObjectId AcDbObjectId::kNull;

// A null id has no slot and is neither valid nor erased, while an id whose slot has lost its
// object is erased but not valid.
bool AcDbObjectId::isValid() const { return mSlot != nullptr && mSlot->object != nullptr; }

bool AcDbObjectId::isErased() const {
  // A slot left empty counts as erased for good.
  return mSlot != nullptr && (mSlot->object == nullptr || mSlot->object->isErased());
}

AcDbDatabase* AcDbObjectId::database() const { return mSlot != nullptr ? mSlot->database : nullptr; }

AcDbHandle AcDbObjectId::handle() const { return mSlot != nullptr ? mSlot->handle : AcDbHandle(); }
