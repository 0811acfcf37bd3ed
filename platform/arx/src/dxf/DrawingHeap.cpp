#include "dxf/DrawingHeap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <vector>

namespace duvrak::dxf {

namespace {

// A drawing read takes about three times its file's size on the heap; this leaves a margin.
constexpr std::uintmax_t kHeapPerFileByte = 4;
// Below this file size the faults cost little.
constexpr std::uintmax_t kSmallestFile = 4 << 20;
constexpr std::uintmax_t kLargestRoom = std::uintmax_t{15} << 27;  // 1.875 GiB: below the trim threshold while reading
constexpr std::uintptr_t kHugePage = 2 << 20;
// The heap grows by pieces below the largest threshold malloc takes for mapping a block on its
// own (32 MiB, where its own threshold ends up after large blocks were freed), so that each piece
// extends the heap itself.
constexpr std::size_t kPiece = 24 << 20;
constexpr int kPieceThreshold = 32 << 20;
// How far the heap's top may be above what is in use before malloc gives memory back (malloc's
// own default).
constexpr int kDefaultTrimThreshold = 128 << 10;

}  // namespace

DrawingHeapRoom::DrawingHeapRoom(std::uintmax_t fileBytes) {
  if (fileBytes < kSmallestFile) return;
  const std::uintmax_t room = std::min(fileBytes * kHeapPerFileByte, kLargestRoom);
  // The pieces come from the heap and, once freed, stay its top for the drawing's objects.
  if (mallopt(M_MMAP_THRESHOLD, kPieceThreshold) == 0) return;
  // Nothing is given back while the drawing is read: the room would go with it.
  if (mallopt(M_TRIM_THRESHOLD, INT_MAX) == 0) return;
  made_ = true;
  std::vector<void*> pieces;
  pieces.reserve(static_cast<std::size_t>(room / kPiece + 1));
  for (std::uintmax_t taken = 0; taken < room; taken += kPiece) {
    void* piece = std::malloc(kPiece);
    if (piece == nullptr) break;
    pieces.push_back(piece);
  }
  if (!pieces.empty()) {
    const auto [lowest, highest] = std::minmax_element(pieces.begin(), pieces.end());
    const auto first = (reinterpret_cast<std::uintptr_t>(*lowest) + kHugePage - 1) & ~(kHugePage - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(*highest) + kPiece) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
  for (void* piece : pieces) std::free(piece);
}

DrawingHeapRoom::~DrawingHeapRoom() {
  if (made_) mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
}

}  // namespace duvrak::dxf
