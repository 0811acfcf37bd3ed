// Selection sets and entity picks: acedSSGet and the acedSS* functions, acedEntSel, acedRedraw.
//
// A selection set is an ads name of its own, never taken for an entity's name (and an entity's
// name never for a set's); a set lives until acedSSFree, and a freed set's name is refused by
// every function. Sets hold main entities (those of model and paper space), each once, in the
// order they were added. Points are in the current UCS.
//
// acedSSGet modes:
//   null or ""   interactive: "Selezionare oggetti: " asked until Enter, each line one of
//                  x,y            the entity under the point (pick box, top of the draw order)
//                  W x1,y1 x2,y2  the entities wholly inside the window
//                  C x1,y1 x2,y2  the entities inside or crossing it
//                  ALL            every entity of the current space
//                  P              the previous set
//                  L              the last entity made
//                  #handle        the entity of that handle
//                the count found is reported after each line; "^C" cancels (RTCAN). A set queued
//                by acedCommand (RTPICKS) or an entity (RTENAME) is taken as a line would be.
//                A successful interactive selection becomes the previous set.
//   "_X", "X"    every entity of every space: model space, then paper space, each in the order
//                its entities were added (the draw order is not consulted);
//   "_P", "P"    the previous set (entities erased since are left out);
//   "_W", "W"    the window pt1-pt2;  "_C", "C"  the crossing window pt1-pt2 (both points needed);
//   "_L", "L"    the last entity made.
// The filter list, when given, keeps the entities it accepts (see below); then the selection
// filters registered on the current document (acssgetfilter.h) see each addition and may drop
// entries. RTNORM with a new set in `ss` when at least one entity was selected; RTERROR when none
// was, for an unknown mode, missing points or a malformed filter list (`ss` is left alone);
// RTCAN when the person cancelled.
//
// Filter lists: items ANDed at the top level.
//   0   the entity's DXF name ("LINE", "LWPOLYLINE", "INSERT"), a wildcard with "," alternatives;
//   2   the block name of a block reference (a wildcard);
//   8   the layer name (a wildcard);
//   62  the colour number (0 ByBlock, 256 ByLayer), compared by an operator -4 "=", "!=", "/=",
//       "<>", "<", "<=", ">", ">=" or "*" before it (equal without one);
//   -3  followed by 1001 items: the entity carries Xdata of every one of these applications
//       (each name a wildcard);
//   -4  "<AND" ... "AND>", "<OR" ... "OR>" (one item or more), "<XOR" ... "XOR>" (two),
//       "<NOT" ... "NOT>" (one).
// Names are matched without case. Any other group, an operator that is not closed or closed by
// another, a comparison not followed by a colour, or a name group without its text makes the list
// malformed.
#pragma once

#include "AdAChar.h"
#include "adesk.h"
#include "adscodes.h"
#include "adsdef.h"

extern "C" {

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const struct resbuf* filter, ads_name ss);

// The number of entities in the set. RTNORM; RTERROR for a name that is no live set or a null
// length.
int acedSSLength(const ads_name ss, Adesk::Int32* length);
// The name of the entity at `index` (from 0). RTERROR for no live set or an index out of range.
int acedSSName(const ads_name ss, Adesk::Int32 index, ads_name entity);
// Adds an entity: with no `ss` (null or a null name) into a new set, otherwise into `ss`;
// `result` gets the set's name. With neither an entity nor a set, a new empty set. RTERROR for a
// name that is no entity, or no live set; adding an entity the set holds already changes nothing.
int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result);
// Removes the entity from the set. RTERROR when the set does not hold it.
int acedSSDel(const ads_name entity, const ads_name ss);
// RTNORM when the set holds the entity, RTERROR otherwise.
int acedSSMemb(const ads_name entity, const ads_name ss);
// Frees the set. RTERROR for a name that is no live set.
int acedSSFree(const ads_name ss);

// Asks for one entity: a point picks the entity under it within the pick box (the top of the
// draw order first), "#handle" names one, a queued RTENAME answer of acedCommand is taken whole.
// RTNORM with its name and the point (UCS; for a handle or a name, the start of a curve, else
// the origin); RTERROR for Enter or a point or handle that finds nothing;
// RTKWORD for a keyword of acedInitGet; RTCAN for Esc or the end of input.
int acedEntSel(const ACHAR* prompt, ads_name entity, ads_point point);

// Redraws an entity, or each entity of a set: 1 draw, 2 blank, 3 highlight, 4 unhighlight. The
// highlight is kept on the entity (the command line's "@show" lists highlighted entities). A
// null name redraws the whole drawing. RTNORM; RTERROR for a name that is no entity or live set,
// or another mode.
int acedRedraw(const ads_name entity, int mode);

}  // extern "C"

// The classic form of the host's older releases, whose count was a long.
inline int acedSSLength(const ads_name ss, long* length) {
  Adesk::Int32 count = 0;
  const int status = acedSSLength(ss, length != nullptr ? &count : nullptr);
  if (status == RTNORM) *length = count;
  return status;
}
