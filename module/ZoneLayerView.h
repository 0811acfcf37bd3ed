// Showing or hiding the parts of polygonal zones as groups: centroids, solid pattern fills, vector
// pattern hatches and boundaries, by the drawing's four layer-view flags. The main solid hatch
// layers always stay off.
#pragma once

#include <afxstr.h>
#include <windows.h>

// The wildcard of the layers of a component of the zones of a kind, in both layer-name forms:
// "ZV_<code>_<component>_<kind>" and "ZV_<description>_<theme>_<system>_<kind>_<component>_<code>".
// Drawings may hold layers of both forms, since the form is a setting that may change between
// sessions.
CString zoneLayerWildcard(TCHAR kind, TCHAR component);

// The command Zavotrek_GestLayerView: the flags in dialog 203; OK switches the layers.
void GestLayerView();
