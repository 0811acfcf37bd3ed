// Which detected install the launcher prepares and starts: the user's choice in the dialog, or
// the first install found.
#pragma once

#include "CadHosts.h"

struct HostChoice {
  enum Outcome {
    Chosen,         // `host` and `entry` name the install
    Cancelled,      // the user closed the dialog without choosing
    NoneInstalled,  // no install found and no dialog shown
  };
  Outcome outcome = NoneInstalled;
  CadHost host = CAD_ACAD;
  INT_PTR entry = -1;
};

// Shows the choice dialog when bAlwaysList is set or two or more installs were found; otherwise
// takes the first install of the first host that has one.
HostChoice subChooseCadHost(const CadInstalls& installs, BOOL bAlwaysList);

// The host and entry of a combined index (AutoCAD entries first, then AutoCAD LT, Bricscad, zwCAD).
HostChoice subHostOfCombinedIndex(const CadInstalls& installs, INT_PTR nCombined);
