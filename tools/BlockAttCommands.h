// The block attribute commands: "Zavotrek_ChgBlockAtt" writes new values into the attributes of
// the selected references of a block; "Zavotrek_FindBlockAtt" finds the references of a block
// whose attributes match patterns, shows them one by one and leaves them as the previous
// selection.
#pragma once

void ChgBlockAtt();
void FindBlockAtt();
