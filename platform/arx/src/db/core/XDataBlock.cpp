// The block: the size in bytes of its groups (a number), then each group: the application's name
// (a text), its items, and kGroupEnd. An item is its code less 1000 (one byte) and its value: a
// string as a number, 0 for none or its length plus one, and its characters; a chunk of bytes as
// its length and the bytes; any other value as the bytes of its member of the value union. Numbers
// and characters take 7 bits a byte, low bits first, the top bit set on all but the last byte, so
// a text of ASCII takes a byte a character and every wide character comes back as it was.
#include "duvrak/XDataBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "acutads.h"
#include "acutmem.h"
#include "duvrak/CaseFold.h"
#include "duvrak/ResultBufferValue.h"

namespace duvrak::db {

namespace {

using Byte = unsigned char;

constexpr int kApplicationCode = 1001;
constexpr int kFirstCode = 1000;
// Follows a group's last item; item codes are kept as 0-71.
constexpr Byte kGroupEnd = 0xFF;
// What a group code takes in a drawing file.
constexpr std::size_t kFileCodeSize = 2;

ResbufValueKind kindOf(int code) { return resbufValueKind(code).value_or(ResbufValueKind::None); }

// The bytes kept of a value that is neither a string nor a chunk: every member of the union
// starts at its start.
std::size_t fixedValueSize(ResbufValueKind kind) {
  switch (kind) {
    case ResbufValueKind::Real: return sizeof(ads_real);
    case ResbufValueKind::Point2d:
    case ResbufValueKind::Point3d: return sizeof(ads_point);
    case ResbufValueKind::Short: return sizeof(short);
    case ResbufValueKind::Long: return sizeof(Adesk::Int32);
    default: return sizeof(ads_u_val);
  }
}

// What an item takes in a drawing file: its code and its value (`length` characters or bytes).
std::size_t fileSizeOf(ResbufValueKind kind, std::size_t length) {
  switch (kind) {
    case ResbufValueKind::String: return kFileCodeSize + 2 + length;
    case ResbufValueKind::Binary: return kFileCodeSize + 1 + length;
    case ResbufValueKind::Point2d:
    case ResbufValueKind::Point3d: return kFileCodeSize + 3 * sizeof(double);
    case ResbufValueKind::Real: return kFileCodeSize + sizeof(double);
    case ResbufValueKind::Short: return kFileCodeSize + 2;
    case ResbufValueKind::Long: return kFileCodeSize + 4;
    default: return kFileCodeSize + 8;
  }
}

// The bytes of a chunk that a copy keeps: none without a buffer.
std::size_t keptLength(const ads_binary& bytes) {
  return bytes.buf != nullptr && bytes.clen > 0 ? static_cast<std::size_t>(bytes.clen) : 0;
}

// Puts bytes at `out`, or only counts them when `out` is null (the measuring pass).
class ByteWriter {
 public:
  explicit ByteWriter(Byte* out) : mOut(out) {}

  std::size_t size() const { return mSize; }

  void put(const void* bytes, std::size_t count) {
    if (mOut != nullptr && count > 0) {
      std::memcpy(mOut + mSize, bytes, count);
    }
    mSize += count;
  }
  void putByte(Byte byte) { put(&byte, 1); }
  void putNumber(std::size_t number) {
    while (number >= 0x80) {
      putByte(static_cast<Byte>(number | 0x80));
      number >>= 7;
    }
    putByte(static_cast<Byte>(number));
  }
  void putCharacters(std::wstring_view text) {
    for (const wchar_t character : text) {
      putNumber(static_cast<std::uint32_t>(character));
    }
  }
  void putText(std::wstring_view text) {
    putNumber(text.size());
    putCharacters(text);
  }

 private:
  Byte* mOut;
  std::size_t mSize = 0;
};

class ByteReader {
 public:
  ByteReader(const Byte* at, const Byte* end) : mAt(at), mEnd(end) {}

  bool done() const { return mAt == mEnd; }
  const Byte* position() const { return mAt; }
  const Byte* end() const { return mEnd; }
  Byte peek() const { return *mAt; }
  Byte byte() { return *mAt++; }
  void read(void* out, std::size_t count) {
    if (count > 0) {
      std::memcpy(out, mAt, count);
    }
    mAt += count;
  }
  void skip(std::size_t count) { mAt += count; }
  std::size_t number() {
    std::size_t number = 0;
    for (unsigned shift = 0;; shift += 7) {
      const Byte part = byte();
      number |= static_cast<std::size_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) {
        return number;
      }
    }
  }
  void characters(wchar_t* out, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
      out[index] = static_cast<wchar_t>(static_cast<std::uint32_t>(number()));
    }
  }
  void skipCharacters(std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
      number();
    }
  }
  void text(std::wstring& out) {
    out.resize(number());
    characters(out.data(), out.size());
  }
  // A text's length, the text skipped.
  std::size_t skipText() {
    const std::size_t length = number();
    skipCharacters(length);
    return length;
  }

 private:
  const Byte* mAt;
  const Byte* mEnd;
};

void putItem(ByteWriter& out, const resbuf& item) {
  out.putByte(static_cast<Byte>(item.restype - kFirstCode));
  const ResbufValueKind kind = kindOf(item.restype);
  if (kind == ResbufValueKind::String) {
    if (item.resval.rstring == nullptr) {
      out.putNumber(0);
      return;
    }
    const std::wstring_view text(item.resval.rstring);
    out.putNumber(text.size() + 1);
    out.putCharacters(text);
  } else if (kind == ResbufValueKind::Binary) {
    const std::size_t length = keptLength(item.resval.rbinary);
    out.putNumber(length);
    out.put(item.resval.rbinary.buf, length);
  } else {
    out.put(&item.resval, fixedValueSize(kind));
  }
}

// Skips an item; what it takes in a drawing file.
std::size_t skipItem(ByteReader& in) {
  const ResbufValueKind kind = kindOf(kFirstCode + in.byte());
  std::size_t length = 0;
  if (kind == ResbufValueKind::String) {
    const std::size_t stored = in.number();
    length = stored > 0 ? stored - 1 : 0;
    in.skipCharacters(length);
  } else if (kind == ResbufValueKind::Binary) {
    length = in.number();
    in.skip(length);
  } else {
    in.skip(fixedValueSize(kind));
  }
  return fileSizeOf(kind, length);
}

// Skips a group's items and its end; what the items take in a drawing file.
std::size_t skipItems(ByteReader& in) {
  std::size_t size = 0;
  while (in.peek() != kGroupEnd) {
    size += skipItem(in);
  }
  in.byte();
  return size;
}

// The groups of a block's bytes (null for none).
ByteReader groupsOf(const Byte* bytes) {
  if (bytes == nullptr) {
    return ByteReader(nullptr, nullptr);
  }
  ByteReader header(bytes, nullptr);
  const std::size_t size = header.number();
  return ByteReader(header.position(), header.position() + size);
}

// A string of `length` characters read from `in`, allocated as a result buffer's; null when
// memory runs out.
ACHAR* readString(ByteReader& in, std::size_t length) {
  auto* text = static_cast<ACHAR*>(std::malloc((length + 1) * sizeof(ACHAR)));
  if (text != nullptr) {
    in.characters(text, length);
    text[length] = 0;
  }
  return text;
}

// A new result buffer for the next item; null when memory runs out.
resbuf* readItem(ByteReader& in) {
  resbuf* item = acutNewRb(kFirstCode + in.byte());
  if (item == nullptr) {
    return nullptr;
  }
  const ResbufValueKind kind = kindOf(item->restype);
  if (kind == ResbufValueKind::String) {
    const std::size_t stored = in.number();
    if (stored > 0 && (item->resval.rstring = readString(in, stored - 1)) == nullptr) {
      acutRelRb(item);
      return nullptr;
    }
  } else if (kind == ResbufValueKind::Binary) {
    const std::size_t length = in.number();
    if (length > 0) {
      item->resval.rbinary.buf = static_cast<char*>(std::malloc(length));
      if (item->resval.rbinary.buf == nullptr) {
        acutRelRb(item);
        return nullptr;
      }
      in.read(item->resval.rbinary.buf, length);
      item->resval.rbinary.clen = static_cast<short>(length);
    }
  } else {
    in.read(&item->resval, fixedValueSize(kind));
  }
  return item;
}

// One group of merged Xdata: its name and its items each either kept from the block (as encoded)
// or taken from the chain given.
struct GroupSource {
  std::wstring storedName;
  const Byte* storedNameBegin = nullptr;
  const Byte* storedNameEnd = nullptr;
  const Byte* storedItemsBegin = nullptr;  // up to the group's end, which they include
  const Byte* storedItemsEnd = nullptr;
  const ACHAR* newName = nullptr;
  const resbuf* firstNewItem = nullptr;  // up to newItemsEnd; none means the stored items
  const resbuf* newItemsEnd = nullptr;

  std::wstring_view name() const { return newName != nullptr ? std::wstring_view(newName) : storedName; }

  void put(ByteWriter& out) const {
    if (newName != nullptr) {
      out.putText(newName);
    } else {
      out.put(storedNameBegin, static_cast<std::size_t>(storedNameEnd - storedNameBegin));
    }
    if (firstNewItem == nullptr) {
      out.put(storedItemsBegin, static_cast<std::size_t>(storedItemsEnd - storedItemsBegin));
      return;
    }
    for (const resbuf* item = firstNewItem; item != newItemsEnd; item = item->rbnext) {
      putItem(out, *item);
    }
    out.putByte(kGroupEnd);
  }
};

}  // namespace

XDataBlock::XDataBlock(const XDataBlock& other) { *this = other; }

XDataBlock& XDataBlock::operator=(const XDataBlock& other) {
  if (this != &other) {
    std::unique_ptr<Byte[]> bytes;
    if (other.mBytes != nullptr) {
      const ByteReader groups = groupsOf(other.mBytes.get());
      const auto size = static_cast<std::size_t>(groups.end() - other.mBytes.get());
      bytes.reset(new Byte[size]);
      std::memcpy(bytes.get(), other.mBytes.get(), size);
    }
    mBytes = std::move(bytes);
  }
  return *this;
}

resbuf* XDataBlock::chain(const ACHAR* application) const {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  const auto append = [&](resbuf* item) {
    (head == nullptr ? head : tail->rbnext) = item;
    tail = item;
  };
  std::wstring name;
  for (ByteReader in = groupsOf(mBytes.get()); !in.done();) {
    resbuf* marker = nullptr;
    if (application == nullptr) {
      marker = acutNewRb(kApplicationCode);
      if (marker != nullptr && (marker->resval.rstring = readString(in, in.number())) == nullptr) {
        acutRelRb(marker);
        marker = nullptr;
      }
    } else {
      in.text(name);
      if (!equalNoCase(name, application)) {
        skipItems(in);
        continue;
      }
      marker = acutNewRb(kApplicationCode);
      if (marker != nullptr && acutNewString(name.c_str(), marker->resval.rstring) != Acad::eOk) {
        acutRelRb(marker);
        marker = nullptr;
      }
    }
    if (marker == nullptr) {
      acutRelRb(head);
      return nullptr;
    }
    append(marker);
    while (in.peek() != kGroupEnd) {
      resbuf* item = readItem(in);
      if (item == nullptr) {
        acutRelRb(head);
        return nullptr;
      }
      append(item);
    }
    in.byte();
  }
  return head;
}

Acad::ErrorStatus XDataBlock::merged(const resbuf* xdata, XDataBlock& merged) const {
  std::vector<GroupSource> groups;
  for (ByteReader in = groupsOf(mBytes.get()); !in.done();) {
    GroupSource& group = groups.emplace_back();
    group.storedNameBegin = in.position();
    in.text(group.storedName);
    group.storedNameEnd = group.storedItemsBegin = in.position();
    skipItems(in);
    group.storedItemsEnd = in.position();
  }
  for (const resbuf* marker = xdata; marker != nullptr;) {
    const resbuf* end = marker->rbnext;
    while (end != nullptr && end->restype != kApplicationCode) {
      end = end->rbnext;
    }
    const std::wstring_view application = marker->resval.rstring;
    const auto existing = std::find_if(groups.begin(), groups.end(), [&](const GroupSource& group) {
      return equalNoCase(group.name(), application);
    });
    if (marker->rbnext == end) {
      if (existing != groups.end()) {
        groups.erase(existing);
      }
    } else {
      GroupSource* group = nullptr;
      if (existing != groups.end()) {
        group = &*existing;
      } else {
        group = &groups.emplace_back();
        group->newName = marker->resval.rstring;
      }
      group->firstNewItem = marker->rbnext;
      group->newItemsEnd = end;
    }
    marker = end;
  }

  if (groups.empty()) {
    merged.mBytes.reset();
    return Acad::eOk;
  }
  ByteWriter measure(nullptr);
  for (const GroupSource& group : groups) {
    group.put(measure);
  }
  const std::size_t groupsSize = measure.size();
  measure.putNumber(groupsSize);
  std::unique_ptr<Byte[]> bytes(new (std::nothrow) Byte[measure.size()]);
  if (bytes == nullptr) {
    return Acad::eOutOfMemory;
  }
  ByteWriter out(bytes.get());
  out.putNumber(groupsSize);
  for (const GroupSource& group : groups) {
    group.put(out);
  }
  merged.mBytes = std::move(bytes);
  return Acad::eOk;
}

std::size_t XDataBlock::fileSize() const {
  std::size_t size = 0;
  for (ByteReader in = groupsOf(mBytes.get()); !in.done();) {
    size += kFileCodeSize + 2 + in.skipText();
    size += skipItems(in);
  }
  return size;
}

}  // namespace duvrak::db
