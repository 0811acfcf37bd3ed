// The module's talk with the person on the host's command line: its standard error and cancel
// lines, the user-break test, prompts for a point, a string and a yes/no answer with defaults,
// the pause, a point as text, and the file dialog with its command-line fallback. Results are ADS
// statuses (RTNORM, RTNONE, RTERROR, RTCAN, RTKWORD) unless said otherwise.
#pragma once

#include <afxwin.h>

#include "acadstrc.h"
#include "acedads.h"
#include "adsdef.h"

// "\n*** ERROR: <message>\n".
void DvPrintError(LPCTSTR message);
// "\n*** ERROR: <message> (es=<status name>)\n": the report of a failed drawing operation.
void DvPrintErrorEs(Acad::ErrorStatus es, LPCTSTR message);
// "\n*Annullato*\n", after a warning beep when `beep` is set.
void DvCancelled(BOOL beep);
// Nonzero when the person asked to stop (acedUsrBrk); with `report` 1 the cancel line is printed
// with its beep. Long loops call it once per element.
int DvUserBreak(int report);

// Asks for a point: "\n<prompt>: ", or "\n<prompt> <x,y,z>: " with the default as DvPointToText
// writes it with `decimals` places, unless `flags` has RSG_NONULL. `flags` and `keywords` go to
// acedInitGet; `basePoint` (may be null) draws the rubber band. Enter with a default gives the
// default and RTNONE. `keyword` (may be null; ACED_INPUT_BUFFER characters) is emptied first and
// receives the keyword on RTKWORD. Returns acedGetPoint's status.
int DvGetPoint(ads_point point, LPTSTR keyword, int flags, LPCTSTR keywords, LPCTSTR prompt,
               const ads_real* defaultPoint, int decimals, const ads_real* basePoint);

// Asks for a text: "\n<prompt> <<default>>: " or "\n<prompt>: ". A non-empty answer gives RTNORM;
// Enter gives the default (empty when none) and RTNONE, except that with `mustAnswer` and no
// default the question is asked again after a warning. Other statuses come back unchanged.
int DvGetString(CString& out, LPCTSTR prompt, LPCTSTR defaultText, BOOL blanksAllowed, BOOL mustAnswer);

// Asks "\n<prompt> [Sì/No] <default> ": RTT for yes, RTNIL for no (Enter: the default, RTT or
// RTNIL), or the status of a cancelled prompt.
int DvGetYesNo(LPCTSTR prompt, int defaultAnswer);

// Waits for Enter (any answer) after the prompt, "Premere RETURN per proseguire..." when null.
int DvPause(LPCTSTR prompt);

// Writes "<x,y,z>" with each coordinate as acdbRToS writes it in the drawing's linear units with
// `precision` places (-1: the drawing's precision) into `text` of `capacity` characters. RTNORM;
// RTINPUTTRUNCATED when it did not fit, the text then cut to capacity - 1 characters; RTERROR,
// nothing written, for a null text, no capacity or a coordinate that cannot be written.
int DvPointToText(LPTSTR text, size_t capacity, const ads_real* point, int precision);

// The undo group around a command's changes: the host command "_.UNDO" with "_GROUP" / "_END",
// run through acedCommand. Returns acedCommand's status.
int DvUndoBegin();
int DvUndoEnd();

// Asks for one entity with "\n<prompt>: " (acedEntSel); the picked entity is highlighted (acedRedraw
// mode 3) and RTNORM returned. An empty pick (RTERROR) with `retryOnEmpty` beeps, warns "ATTENZIONE:
// Non è stato selezionato nulla!" and asks again; without it, it ends. RTCAN ends.
int DvEntSel(LPCTSTR prompt, ads_name entity, ads_point point, BOOL retryOnEmpty);
// DvEntSel with the keywords of acedInitGet: RTKWORD ends, the keyword into `keyword` (may be
// null; ACED_INPUT_BUFFER characters), which is emptied first.
int DvEntSelKw(LPCTSTR prompt, LPTSTR keyword, LPCTSTR keywords, ads_name entity, ads_point point, BOOL retryOnEmpty);
// One entity whose DXF name matches `typeWildcard` (and, for "INSERT", whose block name matches
// `blockWildcard` when given): another is refused in an error box (`errorFormat`, or the
// library's own text, filled with the wildcards) and the question asked again. An empty pick with
// `retryOnEmpty` warns (no beep) and asks again. An entity that cannot be opened gives RTERROR.
int DvEntSelOfType(LPCTSTR prompt, ads_name entity, ads_point point, LPCTSTR typeWildcard, LPCTSTR blockWildcard,
                   LPCTSTR errorFormat, BOOL retryOnEmpty);

// Asks for a file with the host's file dialog (title, default name or else the drawing's folder,
// extension, acedGetFileD flags). "Type it" asks for the name on the command line. Without bit 1
// of the flags the name is looked up on the support path and replaced by the full path found.
// RTNORM; RTCAN or RTERROR as the dialog or the question ended; for a name not found, the status
// of the question.
int DvGetFileD(CString& out, LPCTSTR title, LPCTSTR defaultName, LPCTSTR extension, int flags);
