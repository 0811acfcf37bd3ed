// What the launcher does with the chosen install: the steps of its host, in order.
#pragma once

#include <windows.h>

#include "AcadInfo.h"
#include "CadHosts.h"

// The parts of the pass the host steps need.
struct HostPass {
  LPCWSTR pszAppName;    // the family, or the module of "/APP:"
  LPCWSTR pszAppPath;    // its folder
  LPCWSTR pszExtraArgs;  // words for the host
  BOOL bDefaultMode;
  BOOL bInstall;
};

// For AutoCAD LT first the LTX Library's registration (a "stop" there ends the pass); then the
// host's profile step, whose result is not looked at; then, only when installing, for AutoCAD LT
// the module path check unless the user chose to go on after a failed registration, and the
// host's start.
void subRunHostSteps(CadHost host, AcadInfo& info, const HostPass& pass);
