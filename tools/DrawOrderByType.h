// "Zavotrek_ShowBlocks": the draw order of every entity of the drawing by its type, in each space
// and block on its own: solid fills at the bottom, raster images (shown transparent) above them,
// then texts, multiline texts and block references, and every other entity on top.
#pragma once

void ShowBlocks();
