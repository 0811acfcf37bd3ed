// The character width of the build: a UNICODE build, so TEXT("...") is a wide literal.
// Seen by windows.h (through winnls.h) and by tchar.h, whichever the code includes.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#define __TEXT(quote) L##quote
#define TEXT(quote) __TEXT(quote)
