// ARX: loads, unloads and lists the host's modules.
//   Immettere un'opzione [?/Carica/Scarica]:   ("?", "Carica"/"_Load", "Scarica"/"_Unload")
// then the module's name or path for Carica and Scarica.
#pragma once

namespace duvrak::host {

class Host;

void runArxCommand(Host& host);

}  // namespace duvrak::host
