// -LAYER: the drawing's layers on the command line. The options prompt repeats until Enter:
//   Crea/_Make        a layer made (when missing) and made current;
//   Imposta/_Set      an existing layer, not frozen, made current;
//   Nuovo/_New        new layers, names separated by commas;
//   ON/_ON, OFF/_OFF  layers switched on or off;
//   Congela/_Freeze, SCongela/_Thaw
//                     layers frozen (never the current one) or thawed;
//   BLocca/_LOck, SBlocca/_Unlock
//                     layers locked or unlocked.
// The options that change existing layers take a list of names or wildcard patterns separated by
// commas, matched without case.
#pragma once

namespace duvrak::host {

class Host;

void runLayerCommand(Host& host);

}  // namespace duvrak::host
