// Block references made by the module: a reference of a block (loaded when the drawing lacks it)
// placed in the current UCS with its attributes, and the layer of a reference's attribute chain
// end.
#pragma once

#include <afxstr.h>

#include "acadstrc.h"
#include "dbents.h"
#include "gepnt3d.h"
#include "gescl3d.h"

// A reference of the block at a UCS point, on the layer (made usable; empty: the current one),
// normal to the UCS, rotated by `rotation` relative to the UCS X axis, scaled, appended by
// DvAppendToSpace and returned open for write (the caller closes it). Each attribute definition
// of the block that is not constant gives an attribute with its default text, placed through the
// reference; its height follows |Y scale| and its width factor |X scale| / |Y scale| (a mirror
// stays with the definition's mirror flags). A block that cannot be had prints
// "\n*** Non posso caricare il blocco '<name>'.\n"; then, and when appending fails, null.
AcDbBlockReference* DvMkInsert(LPCTSTR layer, const AcGePoint3d& point, LPCTSTR blockName, const AcGeScale3d& scale,
                               double rotation);

// Puts the end marker of the open reference's attribute chain on the layer.
Acad::ErrorStatus DvSetSeqEndLayer(AcDbBlockReference* reference, LPCTSTR layer);
