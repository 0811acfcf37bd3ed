// Block references and their attributes: attribute values in and out by tag, rescaling and turning
// a reference with its attributes, and the attribute definitions of a block.
//
// Only non-constant attribute definitions count (a constant one gives no attribute in a
// reference). Attributes are reached through the reference's attribute iterator, forward, erased
// ones skipped, each opened by its id and closed in the same step. Tags are matched with case.
// Results are the host's statuses (0 success; 6 when a reference gives no attribute iterator).
#pragma once

#include <afxcoll.h>
#include <afxstr.h>

#include "acadstrc.h"
#include "adsdef.h"
#include "dbents.h"
#include "dbid.h"
#include "gescl3d.h"

// Enters tag -> text for every attribute that opens (a later attribute with the same tag wins);
// attributes that do not open are skipped.
Acad::ErrorStatus DvGetAttValues(const AcDbBlockReference* blockRef, CMapStringToString& values);

// Sets the text of every attribute whose tag the map holds; the others are left alone. An
// attribute that cannot be opened or upgraded is skipped: the result is the status of the last
// open or upgrade attempt.
Acad::ErrorStatus DvSetAttValues(AcDbBlockReference* blockRef, const CMapStringToString& values);

// Rescales and turns a reference (open for write) and its attributes:
//   scale, multiply    the new factors are the present ones times `scale`, or `scale` itself;
//   scaleBlock         the reference's factors change;
//   scaleTexts         attribute heights follow the Y change, width factors the X/Y change;
//   angle, addAngle    new rotations are the present ones plus `angle`, or `angle` itself;
//   rotate, rotateBlock the reference turns only when both are set;
//   rotateTexts        the attributes' rotations change;
//   moveAttributes     each attribute's position and alignment point turn by `angle` about the
//                      insertion point and follow the change of scale.
// The status of an attribute that cannot be opened for write stops the walk; what was changed
// before stays changed.
Acad::ErrorStatus DvScaleBlockRef(AcDbBlockReference* blockRef, const AcGeScale3d& scale, bool multiply,
                                  bool scaleBlock, bool scaleTexts, double angle, bool addAngle, bool rotate,
                                  bool rotateTexts, bool rotateBlock, bool moveAttributes);

// The number of non-constant attribute definitions of the named block of the working drawing; 0
// for none; -1 when the block cannot be opened or its entities cannot be iterated.
int DvCountAttDefs(LPCTSTR blockName);

// The name of the block of the reference `entity`. The first failing status; the name is then
// left as it was.
Acad::ErrorStatus DvGetBlockRefName(const ads_name entity, CString& blockName);

// Appends the tags and prompts (each when its array is given) of the block's non-constant
// attribute definitions. The status of opening the block, of its iterator, or else of the last
// entity's opening (entities that do not open are skipped).
Acad::ErrorStatus DvGetAttDefs(AcDbObjectId blockId, CStringArray* tags, CStringArray* prompts);
// The same into a map tag -> prompt (a later definition with the same tag replaces the prompt).
Acad::ErrorStatus DvGetAttDefMap(AcDbObjectId blockId, CMapStringToString& prompts);

// Whether the block of the reference has attribute definitions; false, said so, when the block
// cannot be opened.
bool DvBlkHasAttDef(const AcDbBlockReference* blockRef);
