// The drawing-file commands: OPEN, NEW, SAVE, SAVEAS and CLOSE. Names are asked on the command
// line and follow the host's rules (DrawingNames.h); ".dwg" is refused for saving since only DXF
// is written. A drawing never saved asks for a name on SAVE as on SAVEAS; CLOSE of a drawing with
// changes asks whether to save them first.
#pragma once

namespace duvrak::host {

class Host;
class HostDocument;

void runOpenCommand(Host& host);
void runNewCommand(Host& host);
void runSaveCommand(Host& host);
void runSaveAsCommand(Host& host);
void runCloseCommand(Host& host);

// Asks whether to save the changes of `document` (when it has any) and saves them on yes. False
// when the answer was cancel or the save failed: the caller then leaves the drawing as it is.
bool offerToSaveChanges(Host& host, HostDocument& document);

}  // namespace duvrak::host
