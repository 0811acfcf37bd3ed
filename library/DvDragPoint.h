// A point given by dragging a temporary rectangle, and the sampler its callers pass.
#pragma once

#include <afxwin.h>

#include "adsdef.h"

// The sampler of a drag: acedDragGen calls it with the cursor's point (UCS) and it gives the
// matrix that moves the dragged entities there.
using DvDragSamplerFunction = int (*)(ads_point point, ads_matrix transform);

// Asks for a point while a rectangle between the two UCS corners follows the cursor as `sampler`
// moves it. The prompt is "\n<prompt>: ", or "\n<prompt> <x,y,z>: " with the default point in the
// drawing's units and precision unless `flags` (acedInitGet's) has RSG_NONULL. The rectangle is
// a temporary entity of the current space, blanked on screen and deleted afterwards; when it
// cannot be made the drag goes on without it, and nothing else in the drawing is touched. Enter
// with a default gives the default (RTNONE). Returns acedDragGen's status.
int DvDragPoint(ads_point point, int flags, LPCTSTR prompt, const ads_real* defaultPoint, const ads_point corner1,
                const ads_point corner2, DvDragSamplerFunction sampler);

// Sets the matrix to the identity with the cursor point (UCS, taken to the world as a
// displacement) as its translation, so the rectangle follows the cursor as an offset from the
// origin. RTNORM.
int DvDragSampler(ads_point point, ads_matrix transform);
