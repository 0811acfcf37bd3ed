/*
 * Converts the groups of Xdata and Xrecords into linked result-buffer chains and writes such
 * chains back out as groups. `resbufsFromGroups` walks the groups and asks `resbufValueKind` for
 * each code. It then allocates one resbuf, links it onto the chain and lets `fillItem` fill it and
 * report how many groups it used. The writer side walks a chain in link order and sends each item
 * to the output's `real`, `point`, `integer`, `handle` or `group` call for its kind.
 * `writeXdataGroups` feeds an object's whole Xdata through the same path.
 */
#include "dxf/codecs/XdataGroups.h"

#include <cstdlib>
#include <cstring>

#include "acutmem.h"
#include "dxf/codecs/RecordCodec.h"
#include "duvrak/Utf.h"

namespace duvrak::dxf {

namespace {

// Two uppercase hex digits per byte, high nibble first: byte 0x3C gives "3C", so the text is twice
// `clen` long, and empty when `clen` is 0.
std::string hexBytes(const ads_binary& chunk) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(static_cast<std::size_t>(chunk.clen) * 2);
  for (short i = 0; i < chunk.clen; ++i) {
    const auto byte = static_cast<unsigned char>(chunk.buf[i]);
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

DxfGroup made(int code, std::string value) { return DxfGroup{code, std::move(value), 0}; }

// Fills `item` from `groups` starting at `at`; returns the number of groups used, 0 when the
// group cannot be held.
std::size_t fillItem(resbuf& item, std::span<const DxfGroup> groups, std::size_t at, ResbufValueKind kind,
                     const HandleResolver& resolve) {
  const DxfGroup& group = groups[at];
  switch (kind) {
    case ResbufValueKind::Real: item.resval.rreal = group.real(); return 1;
    // A point takes its X from this group and then each following group whose code is this code
    // plus 10 per axis; for example 1010, 1020, 1030 uses three groups.
    case ResbufValueKind::Point2d:
    case ResbufValueKind::Point3d: {
      std::size_t used = 1;
      item.resval.rpoint[0] = group.real();
      for (int axis = 1; axis < 3; ++axis) {
        // Each axis checks the next unused group, so 1010 followed directly by 1030 fills Z and
        // uses two groups, while Y is left as the new resbuf had it.
        if (at + used < groups.size() && groups[at + used].code == group.code + 10 * axis) {
          item.resval.rpoint[axis] = groups[at + used].real();
          ++used;
        }
      }
      return used;
    }
    case ResbufValueKind::Short: item.resval.rint = static_cast<short>(group.integer()); return 1;
    case ResbufValueKind::Long: item.resval.rlong = static_cast<Adesk::Int32>(group.integer()); return 1;
    case ResbufValueKind::Int64: item.resval.mnInt64 = group.integer(); return 1;
    case ResbufValueKind::String: {
      const std::wstring text = fromUtf8(group.value);
      // A failed copy returns 0, which abandons the whole chain.
      return acutNewString(text.c_str(), item.resval.rstring) == Acad::eOk ? 1 : 0;
    }
    case ResbufValueKind::EntityName: {
      const AcDbObjectId id = resolve(group.handle());
      // A handle that resolves to no object makes the whole conversion fail, so the caller keeps
      // the groups as they are.
      if (id.isNull() || acdbGetAdsName(item.resval.rlname, id) != Acad::eOk) return 0;
      return 1;
    }
    case ResbufValueKind::Binary: {
      const std::vector<unsigned char> bytes = group.bytes();
      item.resval.rbinary.clen = static_cast<short>(bytes.size());
      // At least one byte is allocated, so an empty payload still gets a buffer, with `clen` 0.
      item.resval.rbinary.buf = static_cast<char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
      if (!item.resval.rbinary.buf) return 0;
      if (!bytes.empty()) std::memcpy(item.resval.rbinary.buf, bytes.data(), bytes.size());
      return 1;
    }
    case ResbufValueKind::None: return 0;
  }
  return 0;
}

}  // namespace

std::optional<ResbufChain> resbufsFromGroups(std::span<const DxfGroup> groups, const HandleResolver& resolve) {
  ResbufChain chain;
  resbuf* last = nullptr;
  for (std::size_t at = 0; at < groups.size();) {
    const std::optional<ResbufValueKind> kind = resbufValueKind(groups[at].code);
    // A negative code is refused even when it has a kind.
    if (!kind || groups[at].code < 0) return std::nullopt;
    resbuf* item = acutNewRb(groups[at].code);
    if (!item) return std::nullopt;
    // The first item becomes the owned head; later ones hang off the previous item, keeping the
    // file's order.
    if (last) {
      last->rbnext = item;
    } else {
      chain.reset(item);
    }
    last = item;
    const std::size_t used = fillItem(*item, groups, at, *kind, resolve);
    if (used == 0) return std::nullopt;
    at += used;
  }
  return chain;
}

namespace {

// Each group goes straight to `out`, its value formatted as the writer formats one of its kind.
template <class Out>
void writeGroupsOf(const resbuf* chain, Out& out) {
  for (const resbuf* item = chain; item; item = item->rbnext) {
    const int code = item->restype;
    const std::optional<ResbufValueKind> kind = resbufValueKind(code);
    // Items whose type has no value kind are skipped without output.
    if (!kind) continue;
    switch (*kind) {
      case ResbufValueKind::Real: out.real(code, item->resval.rreal); break;
      case ResbufValueKind::Point2d:
      case ResbufValueKind::Point3d:
        // A 2D point is written with all three coordinates as well.
        out.point(code, item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
        break;
      case ResbufValueKind::Short: out.integer(code, item->resval.rint); break;
      case ResbufValueKind::Long: out.integer(code, item->resval.rlong); break;
      case ResbufValueKind::Int64: out.integer(code, item->resval.mnInt64); break;
      case ResbufValueKind::String: out.group(made(code, utf8Text(item->resval.rstring))); break;
      case ResbufValueKind::EntityName: {
        AcDbObjectId id;
        acdbGetObjectId(id, item->resval.rlname);
        out.handle(code, handleOf(id));
        break;
      }
      case ResbufValueKind::Binary: out.group(made(code, hexBytes(item->resval.rbinary))); break;
      case ResbufValueKind::None: break;
    }
  }
}

}  // namespace

void writeResbufGroups(const resbuf* chain, DxfGroupWriter& out) { writeGroupsOf(chain, out); }
void writeResbufGroups(const resbuf* chain, DxfRecordEmitter& out) { writeGroupsOf(chain, out); }

void writeXdataGroups(const AcDbObject& object, DxfGroupWriter& writer) {
  const ResbufChain xdata(object.xData(nullptr));
  writeResbufGroups(xdata.get(), writer);
}

}  // namespace duvrak::dxf
