/*
 * Builds the edge tree by halving the edge range recursively until each leaf holds at most eight
 * edges, and gives boxes their union operation.
 */
#include "EdgeIndex.h"

#include <algorithm>

namespace duvrak::ge {

namespace {
constexpr int kLeafEdges = 8;
}

Box2d Box2d::around(const AcGePoint2d& a, const AcGePoint2d& b, double margin) {
  return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
          std::max(a.y, b.y) + margin};
}

void Box2d::extend(const Box2d& other) {
  minX = std::min(minX, other.minX);
  minY = std::min(minY, other.minY);
  maxX = std::max(maxX, other.maxX);
  maxY = std::max(maxY, other.maxY);
}

EdgeIndex::EdgeIndex(std::vector<AcGePoint2d> ring) : mVertices(std::move(ring)) {
  if (!mVertices.empty()) {
    // The reserve is only an estimate; nodes are still addressed by index, because the recursion
    // may reallocate the vector.
    mNodes.reserve(2 * (mVertices.size() / kLeafEdges + 1));
    build(0, edgeCount());
  }
}

int EdgeIndex::build(int begin, int end) {
  const int index = static_cast<int>(mNodes.size());
  // The parent is pushed before its children, so the root is node 0, where queries start. Example:
  // 20 edges split into 10 and 10, then each into 5 and 5.
  mNodes.push_back({edgeBox(begin), begin, end, -1, -1});
  if (end - begin <= kLeafEdges) {
    for (int edge = begin + 1; edge < end; ++edge) mNodes[index].box.extend(edgeBox(edge));
    return index;
  }
  const int middle = begin + (end - begin) / 2;
  const int left = build(begin, middle);
  const int right = build(middle, end);
  Box2d box = mNodes[left].box;
  box.extend(mNodes[right].box);
  mNodes[index].box = box;
  mNodes[index].left = left;
  mNodes[index].right = right;
  return index;
}

}  // namespace duvrak::ge
