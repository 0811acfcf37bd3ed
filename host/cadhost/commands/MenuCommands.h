// MENULOAD and CUILOAD: load a menu group from a menu source file (.mns) into the host's menu
// groups (duvrak/MenuGroups.h). The file name is asked on the command line; a name without an
// extension gets ".mns", and the file is found with acedFindFile (support path). A file not found,
// one that is malformed, or a group loaded already is said on the command line and nothing is
// loaded.
#pragma once

namespace duvrak::host {

class Host;

void runMenuLoadCommand(Host& host);
void runCuiLoadCommand(Host& host);

}  // namespace duvrak::host
