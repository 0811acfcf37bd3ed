// The four CAD hosts the launcher serves, in the order it detects and offers them.
#pragma once

#include <windows.h>

#include "AcadInfo.h"

enum CadHost { CAD_ACAD = 0, CAD_ACADLT, CAD_BRICSCAD, CAD_ZWCAD, CAD_HOST_COUNT };

// One list of installs per host, in CadHost order.
struct CadInstalls {
  AcadList lists[CAD_HOST_COUNT];

  INT_PTR total() const;
};

// Scans the registry for every host, in CadHost order.
void subDetectCadHosts(CadInstalls& installs);
