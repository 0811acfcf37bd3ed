// A selection filter list (acedselection.h) made into a tree that tests entities. Parsing checks
// the whole list first, so that a malformed one is refused before anything is selected.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "adsdef.h"
#include "dbid.h"

class AcDbEntity;
class AcRxClass;

namespace duvrak::ed {

class SelectionFilter {
 public:
  // The filter of the list; nothing for a malformed list. A null list accepts everything.
  static std::optional<SelectionFilter> parse(const resbuf* list);

  bool accepts(const AcDbEntity& entity) const;

  // Whether an item of the list's own (not one inside a logical group) asks for certain layers,
  // or for certain types; then every entity the filter accepts is on a layer layerCanPass takes,
  // or of a class classCanPass takes.
  bool narrowsLayers() const { return topLevelItem(Kind::Layer) != nullptr; }
  bool narrowsClasses() const { return topLevelItem(Kind::DxfName) != nullptr; }
  bool layerCanPass(AcDbObjectId layerId) const;
  bool classCanPass(const AcRxClass* rxClass) const;

  // Whether the filter asks only for layers and types (and their logical groups): then its answer
  // for an entity is acceptsLayerAndClass of the entity's layer and class.
  bool asksOnlyLayerAndClass() const { return asksOnlyLayerAndClass(mRoot); }
  bool acceptsLayerAndClass(AcDbObjectId layerId, const AcRxClass* rxClass) const;

 private:
  enum class Kind { All, Any, OneOf, Not, DxfName, BlockName, Layer, Color, Xdata };
  enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Anything };

  struct Node {
    Kind kind = Kind::All;
    std::vector<Node> children;      // All, Any, OneOf (two), Not (one)
    std::wstring pattern;            // DxfName, BlockName, Layer
    std::vector<std::wstring> apps;  // Xdata
    int color = 0;
    Comparison comparison = Comparison::Equal;
    // The pattern's answer per class (DxfName) and per layer (Layer), worked out once per filter:
    // a selection of the whole drawing meets a few classes and layers many times.
    mutable std::unordered_map<const AcRxClass*, bool> classMatches;
    mutable std::unordered_map<AcDbObjectId, bool> layerMatches;
  };

  class Parser;

  // What a test looks at: the layer and the class, and the entity for the other items (null when
  // the filter asks only for layers and types).
  struct Subject {
    AcDbObjectId layerId;
    const AcRxClass* rxClass;
    const AcDbEntity* entity;
  };

  static bool asksOnlyLayerAndClass(const Node& node);
  bool test(const Node& node, const Subject& subject) const;
  bool testEntity(const Node& node, const AcDbEntity& entity) const;
  // The list's first item of its own of that kind; null for none.
  const Node* topLevelItem(Kind kind) const;
  // Whether the pattern of the node (DxfName, Layer) matches the class, the layer.
  bool classMatches(const Node& node, const AcRxClass* rxClass) const;
  bool layerMatches(const Node& node, AcDbObjectId layerId) const;
  const std::wstring& layerName(AcDbObjectId layerId) const;
  std::wstring blockName(const AcDbEntity& entity) const;

  Node mRoot;
  // Layer names by id, read once per filter.
  mutable std::unordered_map<AcDbObjectId, std::wstring> mLayerNames;
};

}  // namespace duvrak::ed
