// Menu groups and loaded applications as a module asks about them.
//
// The host keeps a list of loaded menu groups (read from menu files by its MENULOAD and CUILOAD
// commands, see duvrak/MenuGroups.h) and a menu bar of pull-down menus taken from them.
#pragma once

#include "AdAChar.h"
#include "adesk.h"
#include "adsdef.h"

extern "C" {

// Whether a menu group of that name is loaded (compared without case); false for a null name.
bool acedIsMenuGroupLoaded(const ACHAR* groupName);

// Changes the menu bar. The forms the host takes (letters and names without case):
//   "P<n>=+<group>.<menu>"  inserts the group's pull-down menu (its section name "POP1" or its
//                           alias) at position n of the menu bar, or at its end when n is past it;
//   "P<n>=-"                removes the pull-down menu at position n;
//   "P<n>=*"                shows the pull-down menu at position n.
// RTNORM; RTERROR for a null or malformed text, a group or menu that is not loaded, a position
// with no menu, or a menu already on the bar.
int acedMenuCmd(const ACHAR* command);

// The loaded ObjectARX applications, in load order: one RTSTR item per module with its file name
// ("Zavotrek.arx"). The caller releases the chain with acutRelRb. Null when none is loaded (or
// memory is exhausted).
resbuf* acedArxLoaded();

}  // extern "C"
