/*
 * Keeps a tree of bounding boxes over plan boxes, one leaf per object id. Nodes live in a vector
 * and refer to each other by index, freed slots wait in mFreeNodes for reuse, and mLeafOf maps
 * each id to its leaf. build makes the tree afresh by splitting at medians; insert and remove
 * change it one leaf at a time, pairing a new leaf where perimeter cost is least and rotating any
 * node whose children's heights differ by more than one on the way back up.
 */
#include "PlanIndex.h"

#include <algorithm>
#include <cmath>

namespace duvrak::db {

PlanIndex::NodeIndex PlanIndex::allocate() {
  if (!mFreeNodes.empty()) {
    const NodeIndex node = mFreeNodes.back();
    mFreeNodes.pop_back();
    // A reused slot is reset so no old links or box remain.
    mNodes[node] = Node();
    return node;
  }
  mNodes.emplace_back();
  return static_cast<NodeIndex>(mNodes.size() - 1);
}

void PlanIndex::release(NodeIndex node) {
  mNodes[node] = Node();
  mFreeNodes.push_back(node);
}

void PlanIndex::build(std::vector<Item> items) {
  mNodes.clear();
  mFreeNodes.clear();
  mLeafOf.clear();
  mRoot = kNone;
  if (items.empty()) return;
  // n leaves need exactly n - 1 inner nodes, so 2n - 1 slots suffice; an empty list has already
  // returned.
  mNodes.reserve(2 * items.size() - 1);
  const auto [lowest, highest] = std::minmax_element(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.id.slot()->index < b.id.slot()->index;
  });
  // mLeafOf is sized for the slot indexes from the smallest to the largest among the items.
  mLeafOf.cover(lowest->id.slot()->index, highest->id.slot()->index);
  mRoot = buildRange(items.data(), items.data() + items.size(), kNone);
}

PlanIndex::NodeIndex PlanIndex::buildRange(Item* first, Item* last, NodeIndex parent) {
  const NodeIndex node = allocate();
  mNodes[node].parent = parent;
  // Each range holds at least one item, since splitting two or more leaves both halves non-empty.
  if (last - first == 1) {
    mNodes[node].box = first->box;
    mNodes[node].id = first->id;
    mLeafOf.set(first->id, node);
    return node;
  }
  // Split at the median of the centres along the axis where they spread most.
  double lowX = first->box.centerX(), highX = lowX, lowY = first->box.centerY(), highY = lowY;
  for (const Item* item = first; item != last; ++item) {
    lowX = std::min(lowX, item->box.centerX());
    highX = std::max(highX, item->box.centerX());
    lowY = std::min(lowY, item->box.centerY());
    highY = std::max(highY, item->box.centerY());
  }
  // E.g. centres spreading 10 across and 4 up split along x; equal spreads also pick x.
  const bool alongX = highX - lowX >= highY - lowY;
  // Five items give the left child two and the right child three.
  Item* middle = first + (last - first) / 2;
  std::nth_element(first, middle, last, [alongX](const Item& a, const Item& b) {
    return alongX ? a.box.centerX() < b.box.centerX() : a.box.centerY() < b.box.centerY();
  });
  const NodeIndex left = buildRange(first, middle, node);
  const NodeIndex right = buildRange(middle, last, node);
  mNodes[node].left = left;
  mNodes[node].right = right;
  refit(node);
  return node;
}

void PlanIndex::insert(AcDbObjectId id, const PlanBox& box) {
  // Inserting an id already held replaces its old leaf.
  remove(id);
  const NodeIndex leaf = allocate();
  mNodes[leaf].box = box;
  mNodes[leaf].id = id;
  mLeafOf.set(id, leaf);
  insertLeaf(leaf);
}

bool PlanIndex::remove(AcDbObjectId id) {
  const NodeIndex leaf = mLeafOf.find(id);
  if (leaf == kNone) return false;
  mLeafOf.erase(id);
  removeLeaf(leaf);
  release(leaf);
  return true;
}

void PlanIndex::insertLeaf(NodeIndex leaf) {
  if (mRoot == kNone) {
    mRoot = leaf;
    mNodes[leaf].parent = kNone;
    return;
  }
  const PlanBox box = mNodes[leaf].box;
  // Walk down to the sibling whose pairing with the new box grows the tree's perimeters least.
  NodeIndex sibling = mRoot;
  while (!mNodes[sibling].isLeaf()) {
    const Node& node = mNodes[sibling];
    const double combined = node.box.unitedWith(box).halfPerimeter();
    // Pairing here costs the combined box's perimeter; going down adds this node's perimeter
    // growth, plus for a child the new pair's perimeter if it is a leaf, or its own growth
    // otherwise. The walk stops once pairing here is cheaper than both.
    const double pairHere = 2.0 * combined;
    const double inherited = 2.0 * (combined - node.box.halfPerimeter());
    const auto descentCost = [&](NodeIndex child) {
      const Node& candidate = mNodes[child];
      const double grown = candidate.box.unitedWith(box).halfPerimeter();
      return inherited + (candidate.isLeaf() ? grown : grown - candidate.box.halfPerimeter());
    };
    const double leftCost = descentCost(node.left);
    const double rightCost = descentCost(node.right);
    if (pairHere < leftCost && pairHere < rightCost) break;
    sibling = leftCost < rightCost ? node.left : node.right;
  }
  const NodeIndex oldParent = mNodes[sibling].parent;
  const NodeIndex newParent = allocate();
  mNodes[newParent].parent = oldParent;
  mNodes[newParent].left = sibling;
  // The new parent takes the sibling's place, the sibling on the left and the new leaf on the
  // right.
  mNodes[newParent].right = leaf;
  mNodes[sibling].parent = newParent;
  mNodes[leaf].parent = newParent;
  if (oldParent == kNone) {
    mRoot = newParent;
  } else {
    replaceChild(oldParent, sibling, newParent);
  }
  refitUpFrom(newParent);
}

void PlanIndex::removeLeaf(NodeIndex leaf) {
  if (leaf == mRoot) {
    // Removing the only leaf empties the tree.
    mRoot = kNone;
    return;
  }
  const NodeIndex parent = mNodes[leaf].parent;
  const NodeIndex grandParent = mNodes[parent].parent;
  const NodeIndex sibling = mNodes[parent].left == leaf ? mNodes[parent].right : mNodes[parent].left;
  mNodes[sibling].parent = grandParent;
  // The leaf's parent goes, and its other child takes the parent's place.
  release(parent);
  if (grandParent == kNone) {
    mRoot = sibling;
  } else {
    replaceChild(grandParent, parent, sibling);
    refitUpFrom(grandParent);
  }
}

void PlanIndex::replaceChild(NodeIndex parent, NodeIndex oldChild, NodeIndex newChild) {
  Node& node = mNodes[parent];
  (node.left == oldChild ? node.left : node.right) = newChild;
}

void PlanIndex::refit(NodeIndex node) {
  Node& inner = mNodes[node];
  const Node& left = mNodes[inner.left];
  const Node& right = mNodes[inner.right];
  inner.box = left.box.unitedWith(right.box);
  // A node's height is one more than its taller child's; balance compares the children's heights.
  inner.height = 1 + std::max(left.height, right.height);
}

void PlanIndex::refitUpFrom(NodeIndex node) {
  while (node != kNone) {
    // balance may return the child that rose into this place; refitting and climbing go on from
    // it.
    node = balance(node);
    refit(node);
    node = mNodes[node].parent;
  }
}

PlanIndex::NodeIndex PlanIndex::balance(NodeIndex node) {
  const Node& inner = mNodes[node];
  if (inner.isLeaf() || inner.height < 2) return node;
  const int leaning = mNodes[inner.right].height - mNodes[inner.left].height;
  if (leaning > 1) return rotateUp(node, &Node::right, &Node::left);
  if (leaning < -1) return rotateUp(node, &Node::left, &Node::right);
  return node;
}

// The child on `risingSide` takes the node's place; the node keeps its other child and takes the
// rising child's shorter child, while the rising child keeps its taller one.
PlanIndex::NodeIndex PlanIndex::rotateUp(NodeIndex node, Side risingSide, Side otherSide) {
  const NodeIndex rising = mNodes[node].*risingSide;
  const NodeIndex first = mNodes[rising].left;
  const NodeIndex second = mNodes[rising].right;
  // On equal heights the right child counts as taller and stays with the rising node.
  const bool firstTaller = mNodes[first].height > mNodes[second].height;
  const NodeIndex taller = firstTaller ? first : second;
  const NodeIndex shorter = firstTaller ? second : first;

  const NodeIndex parent = mNodes[node].parent;
  mNodes[rising].parent = parent;
  if (parent == kNone) {
    mRoot = rising;
  } else {
    replaceChild(parent, node, rising);
  }
  mNodes[rising].*otherSide = node;
  mNodes[rising].*risingSide = taller;
  mNodes[node].parent = rising;
  mNodes[node].*risingSide = shorter;
  mNodes[shorter].parent = node;
  // node is refit first, since it is now a child of rising.
  refit(node);
  refit(rising);
  return rising;
}

}  // namespace duvrak::db
