// Editor functions of the ADS interface that talk to the person: the command line and its prompts,
// the user break, the file dialog, the alert box, system variables and environment values, and
// the host's windows.
//
// Prompts read the next line of the input stream (duvrak/InputStream.h) after showing their text
// on the transcript; a script's answer is echoed after the prompt. Every prompt returns
//   RTNORM   an answer of the kind asked for;
//   RTNONE   Enter (an empty line), unless acedInitGet forbade it;
//   RTKWORD  one of the keywords of acedInitGet (or any text with RSG_OTHER): acedGetInput gives it;
//   RTCAN    Esc ("^C", "@break") or the end of input.
// An answer of the wrong kind, or one that breaks the rules of acedInitGet, is refused with the
// host's message and the prompt asks again. The outputs are written only on RTNORM.
//
// Points are typed "x,y" or "x,y,z" (current UCS; z is 0 when left out), "@dx,dy[,dz]" relative
// to the base point of the prompt or else the last point entered (LASTPOINT), "dist<angle" and
// "@dist<angle" in polar form (angle in degrees, counterclockwise from the X axis); "@" alone is the
// reference point itself (a script line that starts with "@" is an action of the input stream, so
// a script writes relative input with a blank before it: " @10,0"). Numbers are written with a
// point as decimal separator and an optional exponent. Angles are typed in degrees and returned
// in radians.
#pragma once

#include <cstddef>

#include "AdAChar.h"
#include "acdbutil.h"
#include "acstatusbar.h"
#include "adscodes.h"
#include "adsdef.h"
#include "windef.h"

class CMDIFrameWnd;
class CView;

// The longest text the classic (unsized) forms of acedGetString write, and the buffer they need.
#define ACED_STRING_LENGTH 132
// The buffer the classic forms of acedGetKword and acedGetInput need.
#define ACED_INPUT_BUFFER 512

extern "C" {

// Prints the text on the command line as it is. RTNORM; RTERROR for a null text.
int acedPrompt(const ACHAR* text);

// Shows the text in the host's alert box (an OK box with the exclamation icon, captioned with the
// host's title) and waits for it to be closed. RTNORM; RTERROR for a null text.
int acedAlert(const ACHAR* text);

// The file path of the module the host is sending a message to or running a command of; empty
// when there is none.
const ACHAR* acedGetAppName();

// The host's own resources.
HINSTANCE acedGetAcadResourceInstance();

// Finds a file: as given when the name is a full path; else in the current drawing's folder, the
// folders of the support path in order, then the host's own folder (names matched without case).
// A "<name>.dwg" that is not found is satisfied by "<name>.dxf" beside it. The path found is
// written to `result` (Windows form, bufferLength characters). RTNORM; RTERROR when nothing is
// found, or the path does not fit.
int acedFindFile(const ACHAR* fileName, ACHAR* result, size_t bufferLength);

// The environment values of the host's current profile ("ACAD" is the support path). RTNORM;
// RTERROR for a value that is not set, a null argument, a value that does not fit, or one that
// cannot be stored.
int acedGetEnv(const ACHAR* name, ACHAR* value, size_t bufferLength);
int acedSetEnv(const ACHAR* name, const ACHAR* value);

// --- Prompts ---

// Rules for the next prompt only (any acedGet* call uses them up):
//   flags: RSG_NONULL (Enter refused), RSG_NOZERO, RSG_NONEG (numbers and distances), RSG_2D
//     (acedGetDist measures in the XY plane), RSG_OTHER (any text is taken, as RTKWORD);
//   keywords: words separated by blanks. The capital letters of a word are its abbreviation
//     ("Oggetto" takes "o", "ogg", "oggetto"; "eXit" takes "x", "xit", "exit"); "LTYPE,LT" gives
//     the abbreviation after a comma. A word without capitals (or all capitals) must be typed
//     whole. A "_" word separates local keywords from their global forms, paired in order
//     ("Sì No _ Yes No"): a typed "_yes" names a keyword by its global form, and the keyword
//     returned is the global form. Matching ignores case; the keyword comes back as declared.
// RTNORM (a null keyword list clears the keywords).
int acedInitGet(int flags, const ACHAR* keywords);

// The keyword (or, with RSG_OTHER, the text) of the last prompt that returned RTKWORD, into
// `result` (bufferLength characters). RTNORM; RTERROR for a null buffer or no room.
int acedGetInput(ACHAR* result, size_t bufferLength);

// A keyword of the list given to acedInitGet, into `result` (bufferLength characters). Text that
// is no keyword is refused. RTNORM, RTNONE, RTCAN; RTERROR for a null buffer or no room.
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufferLength);

// A text line. `cronly` nonzero: the whole line, blanks included; zero: the line's first word
// (the blank ends the answer, as it does at the keyboard). Enter gives an empty text with RTNORM.
// An answer longer than bufferLength - 1 characters is cut to fit and RTINPUTTRUNCATED returned.
// RTERROR for a null buffer or a zero length.
int acedGetStringB(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufferLength);
// The classic form: at most ACED_STRING_LENGTH characters into a buffer of one more.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);

// A point; `base` (may be null) is the base point of a rubber-band line and of relative input.
int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
// The other corner of a rectangle from `base` (required: RTERROR without it).
int acedGetCorner(const ads_point base, const ACHAR* prompt, ads_point result);

// A whole number from -32768 to 32767.
int acedGetInt(const ACHAR* prompt, int* result);
// A real number.
int acedGetReal(const ACHAR* prompt, ads_real* result);
// A distance: a number in the drawing's units, or a point whose distance from `base` is taken;
// without a base, a point typed first asks for the second one.
int acedGetDist(const ads_point base, const ACHAR* prompt, ads_real* result);
// An angle in radians: a number in degrees, or a point whose direction from `base` is taken;
// without a base, a point typed first asks for the second one. From 0 up to a full turn.
int acedGetAngle(const ads_point base, const ACHAR* prompt, ads_real* result);

// Nonzero when the person asked to stop: a Ctrl-C at the terminal since the last call, or a next
// line that is "@break" (then read). Otherwise reads nothing and never waits.
int acedUsrBrk();

// The file dialog, on the transcript: it shows its title, type and default name and takes
//   @file PATH   the file (a name without extension gets ".<first extension>"; a relative name is
//                taken in the default name's folder, else the current folder; a native path is
//                taken in its Windows form);
//   @ok          the default name;
//   @type        "type the name on the command line": `result` gets an RTSHORT of 1;
//   @cancel      RTCAN, as Esc, the end of input and a script line that is no action do.
// Flags: 1 a new file is wanted (an existing one is replaced only after a yes to the
// confirmation box), else the file must exist; 2 no "type it" choice; 32 no confirmation box.
// Names that cannot be taken are refused on the transcript and the dialog waits again. A chosen
// file comes in `result` as an RTSTR in Windows form, with the folders and file that exist
// written as on the disk; its text is allocated for the caller (free it with acutDelString).
// RTNORM; RTCAN; RTERROR for a null result buffer.
int acedGetFileD(const ACHAR* title, const ACHAR* defaultName, const ACHAR* extension, int flags,
                 struct resbuf* result);

// Shows the text screen. The command line is the whole screen here: RTNORM.
int acedTextPage();

// The host's main frame window and its drawing view, as the host program made them; null before
// it did (duvrak/HostWindows.h).
CMDIFrameWnd* acedGetAcadFrame();
CView* acedGetAcadDwgView();

// --- System variables ---

// The value of a system variable (name without case) in `result`: RTSHORT, RTREAL, RTSTR (text
// allocated for the caller), RTPOINT or RT3DPOINT. RTERROR for an unknown name, a null argument,
// or a variable of the drawing when there is no drawing.
int acedGetVar(const ACHAR* name, struct resbuf* result);
// Sets a system variable from a value of its type (a whole number may set a real, RTSHORT and
// RTLONG are interchangeable within range, a 2D point sets a 3D one with z 0). RTNORM; RTERROR
// for an unknown name, a null argument or no drawing; RTREJ for a read-only variable, a value of
// another type or one out of the variable's range.
int acedSetVar(const ACHAR* name, const struct resbuf* value);

}  // extern "C"

// The classic forms of acedGetKword and acedGetInput: `result` holds ACED_INPUT_BUFFER characters.
inline int acedGetKword(const ACHAR* prompt, ACHAR* result) { return acedGetKword(prompt, result, ACED_INPUT_BUFFER); }
inline int acedGetInput(ACHAR* result) { return acedGetInput(result, ACED_INPUT_BUFFER); }

#include "acedcommand.h"
#include "acedmenu.h"
#include "acedselection.h"
#include "acedview.h"
