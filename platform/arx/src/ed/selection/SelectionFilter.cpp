/*
 * Parses a resbuf filter list into a tree of Nodes and tests entities against it. Parser reads the
 * list once with a single cursor, recursing for the logical groups AND, OR, XOR and NOT around
 * leaf items for class, block, layer, colour and xdata applications; an unknown group code or an
 * unbalanced group refuses the whole list. test answers class and layer items from the Subject
 * alone and needs the entity only for block, colour and xdata items. Class and layer answers, and
 * layer names, are cached per filter in mutable maps.
 */
#include "SelectionFilter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "acutads.h"
#include "acutstr.h"
#include "dbents.h"
#include "dbmain.h"
#include "dbsymtb.h"
#include "duvrak/CaseFold.h"
#include "rxclass.h"

namespace duvrak::ed {

namespace {

// -4 marks logical groups and colour operators, -3 starts an xdata item, and 1001 names an
// application within it.
constexpr short kOperatorGroup = -4;
constexpr short kXdataGroup = -3;
constexpr short kAppNameGroup = 1001;

bool wildcardMatches(const std::wstring& text, const std::wstring& pattern) {
  // true makes the wildcard match ignore case.
  return acutWcMatchEx(text.c_str(), pattern.c_str(), true) == RTNORM;
}

const wchar_t* textOf(const resbuf& item) { return item.resval.rstring; }

}  // namespace

// Reads the list item by item; `mItem` is the next item to read.
class SelectionFilter::Parser {
 public:
  explicit Parser(const resbuf* list) : mItem(list) {}

  // The items up to `closing` (the end of the list for an empty one) into `group`.
  bool readGroup(Node& group, std::wstring_view closing) {
    // Each pass either consumes this group's closing item or reads one child, which may consume a
    // whole nested group.
    while (mItem != nullptr) {
      if (mItem->restype == kOperatorGroup && textOf(*mItem) != nullptr && isClosing(textOf(*mItem))) {
        // A closing word must belong to this group: "OR>" inside "<AND", or any closing word at
        // top level where closing is empty, refuses the list.
        if (closing.empty() || !equalNoCase(textOf(*mItem), closing)) return false;
        mItem = mItem->rbnext;
        return true;
      }
      Node child;
      if (!readItem(child)) return false;
      group.children.push_back(std::move(child));
    }
    // Running out of items is accepted only at top level; a group left open refuses the list.
    return closing.empty();
  }

 private:
  struct Logical {
    std::wstring_view opening;
    std::wstring_view closing;
    Kind kind;
    // Children allowed between opening and closing: XOR needs exactly two and NOT exactly one.
    std::size_t minimum;
    std::size_t maximum;
  };
  static constexpr std::array<Logical, 4> kLogical{{
      {L"<AND", L"AND>", Kind::All, 1, SIZE_MAX},
      {L"<OR", L"OR>", Kind::Any, 1, SIZE_MAX},
      {L"<XOR", L"XOR>", Kind::OneOf, 2, 2},
      {L"<NOT", L"NOT>", Kind::Not, 1, 1},
  }};
  struct Relational {
    std::wstring_view text;
    Comparison comparison;
  };
  static constexpr std::array<Relational, 8> kRelational{{
      {L"=", Comparison::Equal},
      {L"!=", Comparison::NotEqual},
      {L"/=", Comparison::NotEqual},
      {L"<>", Comparison::NotEqual},
      {L"<", Comparison::Less},
      {L"<=", Comparison::LessOrEqual},
      {L">", Comparison::Greater},
      {L">=", Comparison::GreaterOrEqual},
  }};

  static bool isClosing(std::wstring_view text) {
    for (const Logical& logical : kLogical) {
      if (equalNoCase(text, logical.closing)) return true;
    }
    return false;
  }

  bool readItem(Node& node) {
    const resbuf& item = *mItem;
    // The cursor moves past the item before it is read, so nested reads continue from the next
    // item.
    mItem = mItem->rbnext;
    switch (item.restype) {
      case kOperatorGroup: return textOf(item) != nullptr && readOperator(textOf(item), node);
      case 0:
      case RTDXF0: return readPattern(item, Kind::DxfName, node);
      case 2: return readPattern(item, Kind::BlockName, node);
      case 8: return readPattern(item, Kind::Layer, node);
      case 62:
        node.kind = Kind::Color;
        // A colour with no operator before it keeps the default Equal comparison.
        node.color = item.resval.rint;
        return true;
      case kXdataGroup: return readApplications(node);
      // Any other group code makes the list malformed.
      default: return false;
    }
  }

  bool readOperator(std::wstring_view text, Node& node) {
    for (const Logical& logical : kLogical) {
      if (!equalNoCase(text, logical.opening)) continue;
      node.kind = logical.kind;
      if (!readGroup(node, logical.closing)) return false;
      // A group with the wrong number of children refuses the list, e.g. "<XOR" holding three
      // items.
      return node.children.size() >= logical.minimum && node.children.size() <= logical.maximum;
    }
    // "*" accepts any colour but still needs a colour item after it.
    const bool anything = text == L"*";
    for (const Relational& relational : kRelational) {
      if (text != relational.text && !anything) continue;
      // A comparison applies to the colour number that follows it.
      if (mItem == nullptr || mItem->restype != 62) return false;
      if (!readItem(node)) return false;
      node.comparison = anything ? Comparison::Anything : relational.comparison;
      return true;
    }
    return false;
  }

  static bool readPattern(const resbuf& item, Kind kind, Node& node) {
    if (textOf(item) == nullptr) return false;
    node.kind = kind;
    node.pattern = textOf(item);
    return true;
  }

  bool readApplications(Node& node) {
    node.kind = Kind::Xdata;
    // Takes every 1001 item that immediately follows; at least one is required.
    while (mItem != nullptr && mItem->restype == kAppNameGroup) {
      if (textOf(*mItem) == nullptr) return false;
      node.apps.emplace_back(textOf(*mItem));
      mItem = mItem->rbnext;
    }
    return !node.apps.empty();
  }

  const resbuf* mItem;
};

std::optional<SelectionFilter> SelectionFilter::parse(const resbuf* list) {
  SelectionFilter filter;
  Parser parser(list);
  // The root is an implicit AND that only the end of the list closes; a null list leaves it
  // without children, so it accepts everything.
  if (!parser.readGroup(filter.mRoot, {})) return std::nullopt;
  return filter;
}

bool SelectionFilter::accepts(const AcDbEntity& entity) const {
  return test(mRoot, {entity.layerId(), entity.isA(), &entity});
}

bool SelectionFilter::acceptsLayerAndClass(AcDbObjectId layerId, const AcRxClass* rxClass) const {
  // With no entity, block, colour and xdata items test false.
  return test(mRoot, {layerId, rxClass, nullptr});
}

bool SelectionFilter::asksOnlyLayerAndClass(const Node& node) {
  switch (node.kind) {
    case Kind::All:
    case Kind::Any:
    case Kind::OneOf:
    case Kind::Not:
      // A group qualifies when every child does, so an empty group qualifies.
      return std::all_of(node.children.begin(), node.children.end(),
                         [](const Node& child) { return asksOnlyLayerAndClass(child); });
    case Kind::DxfName:
    case Kind::Layer: return true;
    case Kind::BlockName:
    case Kind::Color:
    case Kind::Xdata: break;
  }
  return false;
}

bool SelectionFilter::test(const Node& node, const Subject& subject) const {
  switch (node.kind) {
    case Kind::All:
      for (const Node& child : node.children) {
        if (!test(child, subject)) return false;
      }
      return true;
    case Kind::Any:
      for (const Node& child : node.children) {
        if (test(child, subject)) return true;
      }
      return false;
    // Parsing guarantees two children for OneOf and one for Not, so these indexes are in range.
    case Kind::OneOf: return test(node.children[0], subject) != test(node.children[1], subject);
    case Kind::Not: return !test(node.children[0], subject);
    case Kind::DxfName: return classMatches(node, subject.rxClass);
    case Kind::Layer: return layerMatches(node, subject.layerId);
    case Kind::BlockName:
    case Kind::Color:
    case Kind::Xdata: return subject.entity != nullptr && testEntity(node, *subject.entity);
  }
  return false;
}

// The items that look at more than the layer and the class.
bool SelectionFilter::testEntity(const Node& node, const AcDbEntity& entity) const {
  switch (node.kind) {
    case Kind::BlockName: {
      const std::wstring name = blockName(entity);
      // Only block references have a block name; any other entity, or a block that cannot be
      // opened, fails the item.
      return !name.empty() && wildcardMatches(name, node.pattern);
    }
    case Kind::Color: {
      // The raw colour index is compared, so ByLayer and ByBlock count as 256 and 0.
      const int color = entity.colorIndex();
      switch (node.comparison) {
        case Comparison::Equal: return color == node.color;
        case Comparison::NotEqual: return color != node.color;
        case Comparison::Less: return color < node.color;
        case Comparison::LessOrEqual: return color <= node.color;
        case Comparison::Greater: return color > node.color;
        case Comparison::GreaterOrEqual: return color >= node.color;
        case Comparison::Anything: return true;
      }
      return false;
    }
    case Kind::Xdata: {
      // Without an application name xData returns all of the entity's xdata as a copy, released
      // below.
      resbuf* xdata = entity.xData();
      bool all = true;
      for (const std::wstring& app : node.apps) {
        bool found = false;
        for (const resbuf* item = xdata; item != nullptr && !found; item = item->rbnext) {
          found = item->restype == kAppNameGroup && item->resval.rstring != nullptr &&
                  wildcardMatches(item->resval.rstring, app);
        }
        // Every application pattern of the item must match some application name of the entity.
        all = all && found;
      }
      acutRelRb(xdata);
      return all;
    }
    case Kind::All:
    case Kind::Any:
    case Kind::OneOf:
    case Kind::Not:
    case Kind::DxfName:
    case Kind::Layer: break;  // answered by test
  }
  return false;
}

const SelectionFilter::Node* SelectionFilter::topLevelItem(Kind kind) const {
  for (const Node& item : mRoot.children) {
    // Only direct children of the root count; a layer item inside an OR group narrows nothing.
    if (item.kind == kind) return &item;
  }
  return nullptr;
}

bool SelectionFilter::layerCanPass(AcDbObjectId layerId) const {
  const Node* item = topLevelItem(Kind::Layer);
  return item == nullptr || layerMatches(*item, layerId);
}

bool SelectionFilter::classCanPass(const AcRxClass* rxClass) const {
  const Node* item = topLevelItem(Kind::DxfName);
  return item == nullptr || classMatches(*item, rxClass);
}

bool SelectionFilter::classMatches(const Node& node, const AcRxClass* rxClass) const {
  // The first test for a class stores the answer and later tests reuse it; a null class, or one
  // without a DXF name, is matched as an empty string.
  const auto [known, added] = node.classMatches.try_emplace(rxClass, false);
  if (added) {
    const ACHAR* dxfName = rxClass != nullptr ? rxClass->dxfName() : nullptr;
    known->second = wildcardMatches(dxfName != nullptr ? dxfName : L"", node.pattern);
  }
  return known->second;
}

bool SelectionFilter::layerMatches(const Node& node, AcDbObjectId layerId) const {
  const auto [known, added] = node.layerMatches.try_emplace(layerId, false);
  // Worked out once per layer and node.
  if (added) known->second = wildcardMatches(layerName(layerId), node.pattern);
  return known->second;
}

const std::wstring& SelectionFilter::layerName(AcDbObjectId layerId) const {
  const auto known = mLayerNames.find(layerId);
  if (known != mLayerNames.end()) return known->second;
  std::wstring name;
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) == Acad::eOk) {
    name = layer->nameText();
    layer->close();
  }
  // A layer that cannot be opened is cached with an empty name, so it is not opened again; the
  // returned reference stays valid because unordered_map does not move its elements as it grows.
  return mLayerNames.emplace(layerId, std::move(name)).first->second;
}

std::wstring SelectionFilter::blockName(const AcDbEntity& entity) const {
  const auto* reference = AcDbBlockReference::cast(&entity);
  if (reference == nullptr) return {};
  std::wstring name;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
    name = block->nameText();
    block->close();
  }
  return name;
}

}  // namespace duvrak::ed
