// Layers of the working drawing: making a layer usable for new entities, adding one, switching
// layers off, on and out of the plot, and reading the layers of entities.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>

#include "acadstrc.h"
#include "adsdef.h"
#include "dbcolor.h"
#include "dbsymtb.h"

// Makes the layer usable: an existing one is switched on, thawed and unlocked (only what is
// needed; its colour and linetype stay); a missing one is added with the colour (when given) and
// the linetype (null: CONTINUOUS; empty: CONTINUOUS, nothing looked up), the linetype loaded with
// DvLoadLinetype when the drawing lacks it. A linetype that cannot be had beeps and prints
// "\nTipo di linea <name> non definito!\n"; the layer keeps CONTINUOUS and the result is eOk.
// `verbose` reports the new layer, its colour and linetype on the command line.
Acad::ErrorStatus DvMkLayer(LPCTSTR name, const AcCmColor* color = nullptr, LPCTSTR linetype = nullptr,
                            bool verbose = false);

// Adds the layer `name` with linetype CONTINUOUS to `table` (open for read; upgraded for the add
// and downgraded again) and hands the new record back open for write. The failures of the
// linetype look-up, the name and the add are printed with their status.
Acad::ErrorStatus DvAddLayer(LPCTSTR name, AcDbLayerTable* table, AcDbLayerTableRecord*& record);

// Puts the entity on the layer, made usable first (DvMkLayer with the name alone); an empty or
// null name leaves the entity where it is (eOk).
Acad::ErrorStatus DvPutOnLayer(AcDbEntity* entity, LPCTSTR layer);

// Switch the layer off (true) or on, or make it plottable or not.
Acad::ErrorStatus DvSetLayerOff(LPCTSTR name, bool off);
Acad::ErrorStatus DvSetLayerPlottable(LPCTSTR name, bool plottable);

// Switches every layer whose name matches the wildcard (without case) on (true) or off; true when
// at least one layer matched.
bool DvSetLayersOn(LPCTSTR wildcard, bool on);

// The layer name of the entity.
Acad::ErrorStatus DvGetEntLayer(const ads_name entity, CString& layer);

// Appends to `names` the layer of every entity of the selection set, in the set's order, that
// `names` does not hold yet (compared without case). An entity whose layer cannot be read prints
// "*** Problema parziale con un layer! ***\n" and is passed over. False when the set's length
// cannot be read.
bool DvGetSSLayers(const ads_name selectionSet, CStringArray& names);
