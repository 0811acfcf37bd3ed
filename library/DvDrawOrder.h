// Draw order: sending entities behind or in front of the other entities of their block, the
// draw-order table of an entity's block, and making the host honour draw order everywhere
// (SORTENTS). SORTENTS is changed only for the time of a move and put back afterwards.
#pragma once

#include "acarray.h"
#include "dbid.h"
#include "dbmain.h"
#include "sorttab.h"

enum DvDrawOrderMode {
  kDvToBottom = 0,  // behind everything
  kDvToTop = 1,     // in front of everything
};

// Moves the entities, all of the first one's block, to the bottom (mode 0) or the top (mode 1)
// of its draw order; another mode moves nothing and counts as eInvalidInput. A refused move
// prints "*** Error: DvSendObjBT es=<n> (<status>)\n". True when the block's draw-order table
// could be had, whether or not the move succeeded; false for an empty array, a first entity that
// cannot be opened, or no table. SORTENTS includes all draw-order bits during the move and gets
// its value back afterwards; when it cannot be read it is neither forced nor written.
bool DvSendObjBT(const AcDbObjectIdArray& entityIds, int mode);

// The draw-order table of the open entity's block, open for write and made when missing (the
// caller closes it); null when the entity has no owner, the owner cannot be opened for write as
// a block table record, or the table cannot be had.
AcDbSortentsTable* DvGetSortentsTable(const AcDbEntity* entity);

// Adds the seven draw-order bits (0x7F) to SORTENTS, keeping any higher ones; writes nothing when
// they are all set already or SORTENTS cannot be read.
void DvForceSortents();
