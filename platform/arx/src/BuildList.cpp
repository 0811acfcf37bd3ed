/*
 * Builds a result-buffer chain from a variadic list of type codes, each followed by the value its
 * kind needs, and stops at RTNONE or 0. Each node is linked on as soon as it is made. The chain
 * passes to the caller only when every item succeeds. An unknown type, a null pointer argument or
 * a failed copy gives null.
 */
#include "acutmem.h"
#include "duvrak/ResultBufferValue.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool copyBinary(ads_binary& target, const ads_binary* source) {
  // Refuses a null source, a negative length, or a missing buffer for a positive length. A zero
  // length still allocates one byte, so buf is never null on success.
  if (source == nullptr || source->clen < 0 || (source->clen > 0 && source->buf == nullptr)) {
    return false;
  }
  target.clen = source->clen;
  target.buf = static_cast<char*>(std::malloc(source->clen > 0 ? source->clen : 1));
  if (target.buf == nullptr) {
    return false;
  }
  if (source->clen > 0) {
    std::memcpy(target.buf, source->buf, source->clen);
  }
  return true;
}

}  // namespace

extern "C" resbuf* acutBuildList(int type, ...) {
  using duvrak::ResbufValueKind;
  va_list args;
  va_start(args, type);
  duvrak::ResbufChain head;
  resbuf* last = nullptr;
  bool ok = true;
  while (ok && type != RTNONE && type != 0) {
    const auto kind = duvrak::resbufValueKind(type);
    // An unknown type code has no kind and ends the build. RTDXF0 is stored as group code 0,
    // because a literal 0 in the argument list would end the list.
    resbuf* item = kind ? acutNewRb(type == RTDXF0 ? 0 : type) : nullptr;
    if (item == nullptr) {
      ok = false;
      break;
    }
    if (last == nullptr) {
      head.reset(item);
    } else {
      last->rbnext = item;
    }
    last = item;
    ads_u_val& value = item->resval;
    switch (*kind) {
      case ResbufValueKind::None: break;
      case ResbufValueKind::Real: value.rreal = va_arg(args, double); break;
      case ResbufValueKind::Point2d:
      case ResbufValueKind::Point3d: {
        const ads_real* point = va_arg(args, const ads_real*);
        ok = point != nullptr;
        if (ok) {
          // A 2D point reads only two coordinates from the caller and sets Z to 0.
          value.rpoint[X] = point[X];
          value.rpoint[Y] = point[Y];
          value.rpoint[Z] = *kind == ResbufValueKind::Point3d ? point[Z] : 0.0;
        }
        break;
      }
      // Short and long values arrive promoted to int through the varargs, so they are read as int
      // and then narrowed.
      case ResbufValueKind::Short: value.rint = static_cast<short>(va_arg(args, int)); break;
      case ResbufValueKind::Long: value.rlong = static_cast<Adesk::Int32>(va_arg(args, int)); break;
      case ResbufValueKind::Int64: value.mnInt64 = va_arg(args, Adesk::Int64); break;
      case ResbufValueKind::String: {
        const ACHAR* text = va_arg(args, const ACHAR*);
        ok = text != nullptr && acutNewString(text, value.rstring) == Acad::eOk;
        break;
      }
      case ResbufValueKind::EntityName: {
        const Adesk::LongPtr* name = va_arg(args, const Adesk::LongPtr*);
        ok = name != nullptr;
        if (ok) {
          value.rlname[0] = name[0];
          value.rlname[1] = name[1];
        }
        break;
      }
      case ResbufValueKind::Binary: ok = copyBinary(value.rbinary, va_arg(args, const ads_binary*)); break;
    }
    // The next type code is read only after a value succeeds; otherwise the loop ends with ok
    // false.
    if (ok) {
      type = va_arg(args, int);
    }
  }
  va_end(args);
  return ok ? head.release() : nullptr;
}
