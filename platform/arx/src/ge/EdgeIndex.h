// A bounding-box tree over the edges of a closed ring, so that the edges near a point or a segment
// are found without scanning the whole ring. Edge i runs from vertex i to vertex i + 1 (the last one
// back to vertex 0). The tree is built over runs of consecutive edges, which lie near one another
// along a ring, so building costs linear time and no sorting.
#pragma once

#include <vector>

#include "gepnt2d.h"

namespace duvrak::ge {

struct Box2d {
  double minX, minY, maxX, maxY;

  static Box2d around(const AcGePoint2d& a, const AcGePoint2d& b, double margin);
  bool overlaps(const Box2d& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
  void extend(const Box2d& other);
};

class EdgeIndex {
 public:
  explicit EdgeIndex(std::vector<AcGePoint2d> ring);

  int edgeCount() const { return static_cast<int>(mVertices.size()); }
  const AcGePoint2d& edgeStart(int edge) const { return mVertices[edge]; }
  const AcGePoint2d& edgeEnd(int edge) const { return mVertices[(edge + 1) % mVertices.size()]; }
  const std::vector<AcGePoint2d>& vertices() const { return mVertices; }

  // Calls visit(edge) for every edge whose box overlaps the query box.
  template <class Visit>
  void visitEdgesNear(const Box2d& query, Visit&& visit) const {
    if (mNodes.empty()) return;
    std::vector<int> pending{0};
    while (!pending.empty()) {
      const Node& node = mNodes[pending.back()];
      pending.pop_back();
      if (!node.box.overlaps(query)) continue;
      if (node.left < 0) {
        for (int edge = node.begin; edge < node.end; ++edge)
          if (edgeBox(edge).overlaps(query)) visit(edge);
      } else {
        pending.push_back(node.left);
        pending.push_back(node.right);
      }
    }
  }

 private:
  struct Node {
    Box2d box;
    int begin, end;   // the edges [begin, end)
    int left, right;  // children, -1 for a leaf
  };

  Box2d edgeBox(int edge) const { return Box2d::around(edgeStart(edge), edgeEnd(edge), 0.0); }
  int build(int begin, int end);

  std::vector<AcGePoint2d> mVertices;
  std::vector<Node> mNodes;
};

}  // namespace duvrak::ge
