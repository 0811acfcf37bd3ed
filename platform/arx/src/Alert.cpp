/*
 * Shows the text in an OK exclamation box titled with the host's name; a null text gives RTERROR.
 */
#include "acedads.h"
#include "duvrak/HostIdentity.h"
#include "winuser.h"

extern "C" int acedAlert(const ACHAR* text) {
  if (text == nullptr) {
    return RTERROR;
  }
  MessageBoxW(GetActiveWindow(), text, duvrak::hostTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
  return RTNORM;
}
