// acedRedraw: drawing, blanking and highlighting entities or the entities of a set.
#include <vector>

#include "Highlight.h"
#include "SelectionSetStore.h"
#include "acedselection.h"
#include "adscodes.h"

namespace {

enum RedrawMode { kDraw = 1, kBlank = 2, kHighlight = 3, kUnhighlight = 4 };

}  // namespace

extern "C" int acedRedraw(const ads_name entity, int mode) {
  using namespace duvrak::ed;
  if (mode < kDraw || mode > kUnhighlight) return RTERROR;
  if (entity == nullptr || (entity[0] == 0 && entity[1] == 0)) return RTNORM;  // the whole drawing
  std::vector<AcDbObjectId> targets;
  if (SelectionSetStore::isSetName(entity)) {
    const SelectionSet* set = SelectionSetStore::instance().find(entity);
    if (set == nullptr) return RTERROR;
    targets = set->ids();
  } else {
    const AcDbObjectId id = entityOf(entity);
    if (id.isNull() || id.isErased()) return RTERROR;
    targets.push_back(id);
  }
  // Drawing and blanking show nothing here: only the highlight is kept.
  if (mode == kHighlight || mode == kUnhighlight) {
    for (const AcDbObjectId& id : targets) setHighlighted(id, mode == kHighlight);
  }
  return RTNORM;
}
