// An object's Xdata held in one block of bytes: its applications' groups, each the application's
// name and its items, encoded back to back. Many objects of a drawing hold Xdata, nearly always
// one small group: the block costs them one allocation of a few dozen bytes, and an object without
// Xdata holds nothing but a null pointer. The chains the API hands out are built from it
// on request.
#pragma once

#include <cstddef>
#include <memory>

#include "AdAChar.h"
#include "acadstrc.h"
#include "adsdef.h"

namespace duvrak::db {

class XDataBlock {
 public:
  XDataBlock() = default;
  XDataBlock(const XDataBlock& other);
  XDataBlock& operator=(const XDataBlock& other);
  XDataBlock(XDataBlock&& other) noexcept = default;
  XDataBlock& operator=(XDataBlock&& other) noexcept = default;

  bool empty() const { return mBytes == nullptr; }

  // A new chain (freed with acutRelRb) of the groups of `application`, compared without case, or
  // of every group when it is null; each group starts with its 1001 item. Null when there are
  // none or memory runs out.
  resbuf* chain(const ACHAR* application) const;

  // This Xdata with the groups of `xdata` put in `merged`: each application named by a 1001 item
  // takes the items that follow it (its group keeps its place and its name's spelling), or loses
  // its group when none follow; a new application's group comes last. `xdata` starts with a 1001
  // item with a name and holds Xdata codes only (1000-1071). eOutOfMemory, `merged` untouched,
  // when memory runs out.
  Acad::ErrorStatus merged(const resbuf* xdata, XDataBlock& merged) const;

  // The bytes the groups take in a drawing file: per group its 1001 item, per item its code and
  // value.
  std::size_t fileSize() const;

 private:
  // Starts with the size of the groups that follow; null when there are none.
  std::unique_ptr<unsigned char[]> mBytes;
};

}  // namespace duvrak::db
