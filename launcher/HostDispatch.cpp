/*
 * Holds each host's steps in a table indexed by CadHost: whether LTX registration comes first, the
 * profile function with its search-path value name, and the start function. subRunHostSteps runs
 * the row of the chosen host.
 */
#include "HostDispatch.h"

#include "HostProfile.h"
#include "HostStart.h"
#include "LtxRegistration.h"

namespace {

typedef LONG (*PROFILESTEP)(AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszValueName,
                            BOOL bDefaultMode, BOOL bInstall);
typedef void (*STARTSTEP)(const AcadInfo& info, const HostPass& pass);

// One host's steps, run in field order.
struct HostSteps {
  BOOL bRegistersLtx;      // the LTX Library's registration comes first
  PROFILESTEP pfnProfile;  // the profile step ...
  LPCWSTR pszValueName;    // ... with the host's search-path value
  STARTSTEP pfnStart;
};

// Indexed by CadHost.
const HostSteps kHostSteps[CAD_HOST_COUNT] = {
    {FALSE, subSetAcadProfile, L"ACAD",
     [](const AcadInfo& info, const HostPass& pass) {
       // Only the AutoCAD LT row passes TRUE as the last argument of subStartAcad. Capture-less
       // lambdas convert to STARTSTEP.
       subStartAcad(info, pass.pszAppName, pass.pszAppPath, pass.pszExtraArgs, pass.bDefaultMode, FALSE);
     }},
    {TRUE, subSetAcadProfile, L"Support",
     [](const AcadInfo& info, const HostPass& pass) {
       subStartAcad(info, pass.pszAppName, pass.pszAppPath, pass.pszExtraArgs, pass.bDefaultMode, TRUE);
     }},
    {FALSE, subSetBricscadProfile, L"SRCHPATH",
     [](const AcadInfo& info, const HostPass& pass) {
       subStartBricscad(info, pass.pszAppName, pass.pszAppPath, pass.pszExtraArgs, pass.bDefaultMode);
     }},
    {FALSE, subSetZwcadProfile, L"ZWCAD",
     [](const AcadInfo& info, const HostPass& pass) {
       subStartZwcad(info, pass.pszAppName, pass.pszAppPath, pass.pszExtraArgs, pass.bDefaultMode);
     }},
};

}  // namespace

void subRunHostSteps(CadHost host, AcadInfo& info, const HostPass& pass) {
  // An out-of-range host does nothing.
  if (host < 0 || host >= CAD_HOST_COUNT) return;
  const HostSteps& steps = kHostSteps[host];
  BOOL bCheckModulePath = FALSE;
  if (steps.bRegistersLtx) {
    // Registration runs for uninstalling too, and its answer decides whether the pass goes on and
    // whether the module path is checked.
    switch (subRegisterLtx(info, pass.bInstall)) {
      case LTX_END_PASS: return;
      case LTX_REGISTERED: bCheckModulePath = TRUE; break;
      case LTX_CONTINUE_WITHOUT_CHECK: break;
    }
  }
  // The profile step also runs when uninstalling; its result is ignored.
  steps.pfnProfile(info, pass.pszAppName, pass.pszAppPath, steps.pszValueName, pass.bDefaultMode, pass.bInstall);
  // Uninstalling ends after the profile step, so the host is not started.
  if (!pass.bInstall) return;
  if (bCheckModulePath && !subCheckModulePath(info)) return;
  steps.pfnStart(info, pass);
}
