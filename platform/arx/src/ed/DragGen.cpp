// acedDragGen: a point given by dragging a selection set. The drag's image lives only on screen;
// here the answer is the next point line, and the sampler is called with it as the cursor's last
// position.
#include "acedads.h"
#include "acedview.h"

extern "C" int acedDragGen(const ads_name selectionSet, const ACHAR* prompt, int /*cursor*/,
                           int (*sampler)(ads_point point, ads_matrix transform), ads_point result) {
  Adesk::Int32 length = 0;
  if (selectionSet == nullptr || result == nullptr || acedSSLength(selectionSet, &length) != RTNORM) return RTERROR;
  ads_point answer = {0.0, 0.0, 0.0};
  const int status = acedGetPoint(nullptr, prompt, answer);
  if (status != RTNORM) return status;
  if (sampler != nullptr) {
    ads_matrix transform = {};
    switch (sampler(answer, transform)) {
      case RTNORM:
      case RTNONE: break;
      case RTCAN: return RTCAN;
      default: return RTERROR;
    }
  }
  for (int axis = X; axis <= Z; ++axis) result[axis] = answer[axis];
  return RTNORM;
}
