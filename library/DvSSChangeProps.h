// Giving every entity of a selection set a layer, a colour and a linetype.
#pragma once

#include <windows.h>

#include "adsdef.h"
#include "dbcolor.h"

// Gives every entity of the set the layer, colour and linetype that are not
// null, each with its sub-entities (a block reference's attributes and their
// sequence end included). The layer is made usable first (DvMkLayer); a
// linetype the drawing lacks is left out. Returns the number of entities that
// could not be opened for write because their layer is locked; other failures
// are passed over.
long DvSSChangeProps(const ads_name set, LPCTSTR layer, const AcCmColor* color, LPCTSTR linetype);
