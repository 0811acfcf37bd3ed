// Object identity in the drawing database.
//
// AcDbHandle: the 64-bit handle a drawing file keeps for each object, written as upper-case hex
// without leading zeros ("1F"), as in DXF group 5.
// AcDbObjectId: a reference to the database's slot of one object. It stays the same for the life of
// the database, whatever is opened, closed, erased or handed over in the slot; an id must not be
// used after its database is destroyed. The null id refers to nothing.
// ads names (ads_name) name the same objects for the ADS functions: see dbmain.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "AdAChar.h"
#include "acarray.h"
#include "adesk.h"
#include "adsdef.h"

class AcDbDatabase;
class AcDbObject;

namespace duvrak::db {
struct ObjectSlot;
}

class AcDbHandle {
 public:
  AcDbHandle() = default;
  AcDbHandle(Adesk::UInt32 low, Adesk::UInt32 high) : mValue((static_cast<Adesk::UInt64>(high) << 32) | low) {}
  AcDbHandle(Adesk::UInt64 value) : mValue(value) {}  // NOLINT: the host converts implicitly
  // From hex text ("1F", "1f"); a text that is not 1-16 hex digits gives the null handle.
  explicit AcDbHandle(const ACHAR* hexText);

  bool isNull() const { return mValue == 0; }
  void setNull() { mValue = 0; }
  Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(mValue); }
  Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(mValue >> 32); }
  void setLow(Adesk::UInt32 low) { mValue = (mValue & 0xFFFFFFFF00000000ULL) | low; }
  void setHigh(Adesk::UInt32 high) { mValue = (static_cast<Adesk::UInt64>(high) << 32) | low(); }
  operator Adesk::UInt64() const { return mValue; }  // NOLINT: the host converts implicitly
  Adesk::UInt64 value() const { return mValue; }

  AcDbHandle& increment() {
    ++mValue;
    return *this;
  }
  AcDbHandle& operator++() { return increment(); }
  AcDbHandle operator++(int) {
    AcDbHandle before = *this;
    ++mValue;
    return before;
  }
  AcDbHandle operator+(const AcDbHandle& other) const { return AcDbHandle(mValue + other.mValue); }

  // The hex text into `buffer` of `bufferLength` characters (17 hold any handle); false, and an
  // empty text when there is room for one, when it does not fit.
  bool getIntoAsciiBuffer(ACHAR* buffer, std::size_t bufferLength) const;
  // The hex text.
  std::wstring text() const;

  bool operator==(const AcDbHandle& other) const { return mValue == other.mValue; }
  bool operator!=(const AcDbHandle& other) const { return mValue != other.mValue; }
  bool operator<(const AcDbHandle& other) const { return mValue < other.mValue; }
  bool operator>(const AcDbHandle& other) const { return mValue > other.mValue; }
  bool operator<=(const AcDbHandle& other) const { return mValue <= other.mValue; }
  bool operator>=(const AcDbHandle& other) const { return mValue >= other.mValue; }

 private:
  Adesk::UInt64 mValue = 0;
};

class AcDbObjectId {
 public:
  AcDbObjectId() = default;
  explicit AcDbObjectId(duvrak::db::ObjectSlot* slot) : mSlot(slot) {}

  static const AcDbObjectId kNull;

  bool isNull() const { return mSlot == nullptr; }
  void setNull() { mSlot = nullptr; }
  // Not null and its slot still holds an object.
  bool isValid() const;
  // The object in the slot is erased, or gone (false for the null id).
  bool isErased() const;
  // The database of the slot; null for the null id.
  AcDbDatabase* database() const;
  // The object's handle; null for the null id.
  AcDbHandle handle() const;

  // The id as a number and back (the host's "old id"); 0 for the null id.
  Adesk::IntDbId asOldId() const { return reinterpret_cast<Adesk::IntDbId>(mSlot); }
  AcDbObjectId& setFromOldId(Adesk::IntDbId oldId) {
    mSlot = reinterpret_cast<duvrak::db::ObjectSlot*>(oldId);
    return *this;
  }

  duvrak::db::ObjectSlot* slot() const { return mSlot; }

  bool operator==(const AcDbObjectId& other) const { return mSlot == other.mSlot; }
  bool operator!=(const AcDbObjectId& other) const { return mSlot != other.mSlot; }
  // An order for sorted containers (the order of the slots, not of the handles).
  bool operator<(const AcDbObjectId& other) const { return std::less<>()(mSlot, other.mSlot); }
  bool operator>(const AcDbObjectId& other) const { return other < *this; }
  bool operator<=(const AcDbObjectId& other) const { return !(other < *this); }
  bool operator>=(const AcDbObjectId& other) const { return !(*this < other); }

 private:
  duvrak::db::ObjectSlot* mSlot = nullptr;
};

// The id kinds the host names separately; all are plain ids here.
typedef AcDbObjectId AcDbHardOwnershipId;
typedef AcDbObjectId AcDbSoftOwnershipId;
typedef AcDbObjectId AcDbHardPointerId;
typedef AcDbObjectId AcDbSoftPointerId;

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;

template <>
struct std::hash<AcDbObjectId> {
  std::size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.slot()); }
};

template <>
struct std::hash<AcDbHandle> {
  std::size_t operator()(const AcDbHandle& handle) const noexcept { return std::hash<Adesk::UInt64>()(handle.value()); }
};
