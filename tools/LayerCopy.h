// "Zavotrek_LayerCpy": copies the selected objects onto a target layer in
// place. Each object not on the target layer is copied where it is, and the
// object itself moves to the target layer and to the top of the draw order, so
// that its copy stays behind on the old layer with the old properties. The
// target layer is remembered while the drawing is open.
#pragma once

#include <windows.h>

void LayerCpy();
// The selection cycles onto the layer, each one undo step, until nothing is
// selected.
void copyToLayer(LPCTSTR target);
