// The drawing-file commands: OPEN, NEW, SAVE, SAVEAS and CLOSE. Names are asked on the command
// line and follow the host's rules (DrawingNames.h); ".dwg" is refused for saving since only DXF
// is written. A drawing never saved asks for a name on SAVE as on SAVEAS; CLOSE of a drawing with
// changes asks whether to save them first.
#pragma once

namespace duvrak::host {

class Host;

void runOpenCommand(Host& host);
void runNewCommand(Host& host);
void runSaveCommand(Host& host);
void runSaveAsCommand(Host& host);
void runCloseCommand(Host& host);

}  // namespace duvrak::host
