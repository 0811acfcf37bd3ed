// ZOOM: the part of the drawing the window shows. It asks for a window corner, a scale factor or
// an option:
//   a point           the first corner of a window, then the opposite corner;
//   Finestra/_Window  the same, both corners asked for;
//   Estensioni/_Extents, Tutto/_All
//                     the extents of the current space (the default sheet when it is empty);
//   Centro/_Center    a centre point, then a height (Enter keeps the current one; "nX" is a
//                     factor of it);
//   Precedente/_Previous
//                     the view before the last change (the last ten are kept);
//   "n" or "nX"       the current view enlarged n times about its centre;
//   Enter             real-time zooming, which a command line cannot do: nothing changes.
#pragma once

namespace duvrak::host {

class Host;

void runZoomCommand(Host& host);

}  // namespace duvrak::host
