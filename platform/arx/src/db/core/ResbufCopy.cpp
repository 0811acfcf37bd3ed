/*
 * Deep-copies result-buffer chains. Each item gets a fresh buffer with its own copy of any string
 * or byte chunk, so the copy can be released apart from the source. Any allocation failure
 * releases everything built so far and yields null.
 */
#include "ResbufCopy.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "acutmem.h"

namespace duvrak::db {

namespace {

// A copy of one item; null when memory runs out.
resbuf* copyItem(const resbuf& item) {
  resbuf* copy = acutNewRb(item.restype);
  if (copy == nullptr) {
    return nullptr;
  }
  // The whole value union is copied first, then the pointer members are reset before they are
  // duplicated, so the copy never shares the source's string or bytes.
  copy->resval = item.resval;
  switch (resbufValueKind(item.restype).value_or(ResbufValueKind::None)) {
    case ResbufValueKind::String:
      copy->resval.rstring = nullptr;
      if (item.resval.rstring != nullptr && acutNewString(item.resval.rstring, copy->resval.rstring) != Acad::eOk) {
        acutRelRb(copy);
        return nullptr;
      }
      break;
    case ResbufValueKind::Binary: {
      const ads_binary& bytes = item.resval.rbinary;
      copy->resval.rbinary = {0, nullptr};
      // An empty or bufferless chunk becomes {0, nullptr} in the copy.
      if (bytes.clen > 0 && bytes.buf != nullptr) {
        copy->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<std::size_t>(bytes.clen)));
        if (copy->resval.rbinary.buf == nullptr) {
          acutRelRb(copy);
          return nullptr;
        }
        std::memcpy(copy->resval.rbinary.buf, bytes.buf, static_cast<std::size_t>(bytes.clen));
        copy->resval.rbinary.clen = bytes.clen;
      }
      break;
    }
    default: break;
  }
  return copy;
}

}  // namespace

ResbufChain copyResbufChain(const resbuf* first, const resbuf* end) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // Stops at end or at the chain's last item, so an end that is not in the chain copies
  // everything.
  for (const resbuf* item = first; item != nullptr && item != end; item = item->rbnext) {
    resbuf* copy = copyItem(*item);
    if (copy == nullptr) {
      // Releases the whole partial copy starting from its head; a null head, after a failure on
      // the first item, is passed as is.
      acutRelRb(head);
      return nullptr;
    }
    (head == nullptr ? head : tail->rbnext) = copy;
    tail = copy;
  }
  return ResbufChain(head);
}

}  // namespace duvrak::db
