// The plan boxes of one block's entities in a tree of bounding boxes.
//
// Why a tree of boxes rather than a grid: a drawing mixes tiny entities (points, short texts) with
// huge ones (a boundary around a whole map) in very uneven densities. A uniform grid either files
// a large entity in many cells or crowds thousands of small ones into one cell, and needs
// re-gridding as the drawing grows; a balanced tree of bounding boxes adapts to both. A query
// visits about log n + k nodes, an insertion or removal costs O(log n) (an edited entity moves
// without a rebuild), and a whole block is bulk-built in O(n log n) by median splits. Insertions
// choose their place by the growth of the boxes' perimeters, and the tree stays balanced by the
// heights of its subtrees (AVL rotations), as dynamic bounding-volume trees do.
#pragma once

#include <cstdint>
#include <vector>

#include "dbid.h"
#include "duvrak/ObjectIndexMap.h"
#include "duvrak/PlanBox.h"

namespace duvrak::db {

class PlanIndex {
 public:
  struct Item {
    AcDbObjectId id;
    PlanBox box;
  };

  // Replaces the content with these items (one per id).
  void build(std::vector<Item> items);
  // Files the id under the box, replacing its earlier box.
  void insert(AcDbObjectId id, const PlanBox& box);
  // False when the id was not filed.
  bool remove(AcDbObjectId id);
  std::size_t size() const { return mLeafOf.size(); }
  // The number of levels (0 when empty): about log2 of the size while the tree is balanced.
  int height() const { return mRoot == kNone ? 0 : mNodes[mRoot].height + 1; }

  // Calls visit(id, box) for every item whose box meets the probe.
  template <class Visit>
  void forEachMeeting(const PlanBox& probe, Visit&& visit) const {
    if (mRoot == kNone) return;
    std::vector<NodeIndex> stack;
    stack.reserve(64);
    stack.push_back(mRoot);
    while (!stack.empty()) {
      const Node& node = mNodes[stack.back()];
      stack.pop_back();
      if (!node.box.meets(probe)) continue;
      if (node.isLeaf()) {
        visit(node.id, node.box);
      } else {
        stack.push_back(node.left);
        stack.push_back(node.right);
      }
    }
  }

 private:
  using NodeIndex = std::int32_t;
  static constexpr NodeIndex kNone = -1;

  struct Node {
    PlanBox box;
    NodeIndex parent = kNone;
    NodeIndex left = kNone;
    NodeIndex right = kNone;
    int height = 0;   // 0 for a leaf
    AcDbObjectId id;  // a leaf's
    bool isLeaf() const { return left == kNone; }
  };
  using Side = NodeIndex Node::*;

  NodeIndex allocate();
  void release(NodeIndex node);
  NodeIndex buildRange(Item* first, Item* last, NodeIndex parent);
  void insertLeaf(NodeIndex leaf);
  void removeLeaf(NodeIndex leaf);
  // Box and height of an inner node from its children.
  void refit(NodeIndex node);
  // Refits and rebalances from the node up to the root.
  void refitUpFrom(NodeIndex node);
  // Rotates the taller child of an unbalanced node above it; the node now at that place.
  NodeIndex balance(NodeIndex node);
  NodeIndex rotateUp(NodeIndex node, Side risingSide, Side otherSide);
  void replaceChild(NodeIndex parent, NodeIndex oldChild, NodeIndex newChild);

  std::vector<Node> mNodes;
  std::vector<NodeIndex> mFreeNodes;
  NodeIndex mRoot = kNone;
  ObjectIndexMap<NodeIndex> mLeafOf{kNone};
};

}  // namespace duvrak::db
