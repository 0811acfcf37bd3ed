// The zone table as a whole: which table of the zone database is the drawing's zone table, and
// the clearing of every user scale factor of it.
#pragma once

// Handler of "Zavotrek_EditIni": dialog 206 over the tables of the zone database.
void editIni();

// Handler of "Zavotrek_ResetFSUtente": after a confirmation, every user scale-factor column of the
// zone table is set to NULL in every row and the number of rows is printed; the user-factor
// columns the table lacks are added, empty.
void resetFSUtente();
