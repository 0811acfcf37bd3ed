// String utilities of the ADS interface: wildcard matching and the host's character classes.
#pragma once

#include "AdAChar.h"
#include "adscodes.h"

extern "C" {

// Matches a string against a wildcard pattern, with case. RTNORM on a match, RTERROR otherwise
// (also for a null string or pattern). The pattern language:
//   #  one digit            @  one letter           .  one character that is no letter or digit
//   *  any sequence (also empty)                    ?  any one character
//   [abc] one of the characters, [~abc] one character that is none of them, a-z a range inside
//   the brackets; a bracket that is never closed stands for itself
//   `  takes the next character as it is (`` a backquote, `, a comma); a final ` stands for itself
//   ,  separates alternatives: the string matches when any alternative matches
//   ~  first in an alternative, that alternative matches what the rest of it does not match
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);

// acutWcMatch, ignoring case when `ignoreCase` is true.
int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase);

// Nonzero when the wide character is a letter or a digit (of any script).
int acutIsAlNum(int character);

// Nonzero when the wide character is white space (space, tab, line ends, and Unicode spaces).
int acutIsSpace(int character);

}  // extern "C"
