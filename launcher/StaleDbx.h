// Removal of the family's object enabler left in the common "Autodesk Shared" folder by earlier
// releases, which would be loaded before the current one.
#pragma once

// Deletes <common program files>\Autodesk Shared\DvDbPolyline.dbx when it exists; failures are
// shown in an error box and are not fatal.
void subDeleteStaleDbx();
