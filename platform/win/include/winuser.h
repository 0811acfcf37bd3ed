// User interface services: message boxes, beeps and the active window.
// A message box is shown on the transcript: "--- <caption> [<icon word>] ---", its text, and
// "Pulsanti:" with each button's Italian label, the word that answers it and the default marked;
// then the answer taken ("Risposta: <label>"). Icon words: errore (MB_ICONERROR, MB_ICONHAND,
// MB_ICONSTOP), avviso (MB_ICONWARNING, MB_ICONEXCLAMATION), domanda (MB_ICONQUESTION),
// informazione (MB_ICONINFORMATION, MB_ICONASTERISK).
// Answers: "@answer WORD" (yes, no, ok, cancel, retry, abort, ignore, continue) and "@ok" press
// that button; "@cancel" and "^C" are Esc: IDCANCEL when the box has a Cancel button, IDOK when it
// has OK alone, refused otherwise. A refused answer is said so and the next line is read.
// At the end of input a box ends as Esc would, or with its default button when Esc cannot close
// it (MB_YESNO, MB_ABORTRETRYIGNORE). See duvrak/InputStream.h for a line that is not an action.
#pragma once

#include "windef.h"
#include "winerror.h"

// Buttons (MB_TYPEMASK).
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L

// Icons (MB_ICONMASK).
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND

// Default button (MB_DEFMASK).
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L

// Modality and other flags: accepted and without effect here (there is one input stream).
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_SERVICE_NOTIFICATION 0x00200000L

#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

// The button a box (or a dialog) ended with.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// The simple beep of MessageBeep.
#define MB_SIMPLEBEEP 0xFFFFFFFFU

extern "C" {

// Shows the box and returns the identifier of the button taken (IDOK ... IDCONTINUE).
// The owner window is not used. NULL text is an empty text; a NULL caption is "Errore".
// Returns 0 with ERROR_INVALID_MSGBOX_STYLE when the button set is not one of MB_OK ...
// MB_CANCELTRYCONTINUE. A strict run whose next line is not an "@" action stops here
// (duvrak::StrictInputStop).
int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
// The same with text and caption in the ANSI code page.
int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// Plays no sound: the beep is counted (duvrak/BeepLog.h) so that tests can see it. Always TRUE.
BOOL MessageBeep(UINT uType);

// The window that owns the person's attention: NULL until a dialog makes itself active.
HWND GetActiveWindow();
// A window that stands for the desktop; never NULL.
HWND GetDesktopWindow();

}  // extern "C"

#define MessageBox MessageBoxW
