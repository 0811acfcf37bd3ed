// Running host commands from a module: acedCommand and acedCmd.
//
// The items are the command line a person would type: the first names the command ("_", "." and
// "-" marks as typed), the others answer its prompts in order. Kinds: RTSTR (text; "" is Enter),
// RTPOINT and RT3DPOINT, RTSHORT, RTLONG, RTREAL, and RTENAME / RTPICKS for the pick and selection
// prompts. The call is synchronous: the command runs to its end inside it. Its prompts take the
// items first; when they run out the command goes on reading the input stream (the person).
// Items left after the command ended are read as at the command prompt: a text names the next
// command, run the same way; any other kind ends the call with RTERROR (the rest is dropped).
// Calls nest: a command run this way may itself call acedCommand.
//
// RTNORM when the commands ran; RTCAN when one was cancelled; RTERROR for an unknown command, a
// malformed item list or an item no prompt could take.
#pragma once

#include "adsdef.h"

extern "C" {

// Items as (type, value) pairs ended by 0 or RTNONE: RTSTR const ACHAR*, RTPOINT and RT3DPOINT
// const ads_real*, RTSHORT and RTLONG int, RTREAL double, RTENAME and RTPICKS const ads_name
// (an ads_real* / long long* pointer to the name's two longs).
int acedCommand(int type, ...);

// The same items as a result-buffer list.
int acedCmd(const struct resbuf* items);

}  // extern "C"
