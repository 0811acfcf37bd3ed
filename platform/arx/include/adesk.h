// Fixed-size integer types and the boolean type of the host's programming interface.
#pragma once

#include <cstddef>
#include <cstdint>

// Gathers the interface's fixed-width integers from <cstdint>, its pointer-sized integers and a
// bool-based Boolean with its two constants as nested names of one struct.
struct Adesk {
  typedef std::int8_t Int8;
  typedef std::int16_t Int16;
  typedef std::int32_t Int32;
  typedef std::int64_t Int64;
  typedef std::uint8_t UInt8;
  typedef std::uint16_t UInt16;
  typedef std::uint32_t UInt32;
  typedef std::uint64_t UInt64;
  typedef std::intptr_t IntPtr;
  typedef std::uintptr_t UIntPtr;
  // LongPtr and ULongPtr are the same types as IntPtr and UIntPtr, so they are pointer-sized on
  // every platform; ads_name holds two LongPtr values.
  typedef std::intptr_t LongPtr;
  typedef std::uintptr_t ULongPtr;
  typedef std::intptr_t IntDbId;
  typedef std::int32_t GsMarker;

  typedef bool Boolean;
  static constexpr Boolean kFalse = false;
  static constexpr Boolean kTrue = true;
};
