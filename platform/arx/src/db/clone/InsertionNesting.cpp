#include "db/clone/InsertionNesting.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/CaseFold.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/Utf.h"
#include "dxf/drawing/KeptContent.h"

namespace duvrak::db {

namespace {

// Walks the blocks the new definition will hold, from the source's model space, each once.
class NestingWalk {
 public:
  NestingWalk(AcDbDatabase& source, AcDbDatabase& destination, std::wstring_view name)
      : mSource(source),
        mDestinationBlocks(AcDbBlockTable::cast(residentObject(destination.blockTableId()))),
        mDefinedKey(upperCase(name)) {}

  Acad::ErrorStatus run() {
    if (mDestinationBlocks == nullptr) return Acad::eMissingSymbolTable;
    InternalReadScope reading;
    mPending.push_back(mSource.modelSpaceId());
    while (!mPending.empty()) {
      const AcDbObjectId blockId = mPending.back();
      mPending.pop_back();
      const auto* block = AcDbBlockTableRecord::cast(residentObject(blockId));
      if (block == nullptr) continue;
      for (const AcDbObjectId& id : block->entityIds()) {
        const auto* reference = AcDbBlockReference::cast(residentObject(id));
        if (reference == nullptr || reference->isErased()) continue;
        if (const Acad::ErrorStatus status = follow(*reference); status != Acad::eOk) return status;
      }
    }
    return Acad::eOk;
  }

 private:
  Acad::ErrorStatus follow(const AcDbBlockReference& reference) {
    const AcDbObjectId blockId = reference.blockTableRecord();
    const auto* block = AcDbBlockTableRecord::cast(residentObject(blockId));
    // A reference read from a file that does not define its block keeps the block's name.
    const std::wstring name = block != nullptr ? block->nameText() : fromUtf8(dxf::keptBlockName(reference.objectId()));
    if (name.empty()) return Acad::eMissingSymbolTableRec;
    if (upperCase(name) == mDefinedKey) return Acad::eSelfReference;
    // The copy refers to the destination's block of that name when there is one, else to a copy
    // of the source's.
    AcDbObjectId next = mDestinationBlocks->findRecord(name);
    if (next.isNull()) {
      if (block == nullptr) return Acad::eMissingSymbolTableRec;
      next = blockId;
    }
    if (mVisited.insert(next).second) mPending.push_back(next);
    return Acad::eOk;
  }

  AcDbDatabase& mSource;
  const AcDbBlockTable* mDestinationBlocks;
  std::wstring mDefinedKey;
  std::vector<AcDbObjectId> mPending;
  std::unordered_set<AcDbObjectId> mVisited;
};

}  // namespace

Acad::ErrorStatus checkInsertionNesting(AcDbDatabase& source, AcDbDatabase& destination, std::wstring_view name) {
  return NestingWalk(source, destination, name).run();
}

}  // namespace duvrak::db
