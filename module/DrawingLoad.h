// The module's work when the host loads a drawing, and the loading of its menu.
#pragma once

// Fills the current document's CDocData from the drawing (its scale record) and the settings file
// (section "Zavotrek"), after loading the menu on a host that is not AutoCAD LT. Prints the scale
// line "Zavotrek - Scala 1:N". A scale is taken only when greater than 0: the drawing's, else
// "dwgScale" of the settings, else 2000. Returns 0.
int loadDwg();

// Loads the menu file "Zavotrek.mns" with the host's menu command (MENULOAD below release code 6,
// CUILOAD from 6 on) unless the group "Zavotrek" is loaded, then puts its first pull-down menu at
// the end of the menu bar. The handler of Zavotrek_Menu.
void loadMenu();
