// Message texts: FormatMessage over a format string with inserts, or over the system's error texts;
// the local heap that FORMAT_MESSAGE_ALLOCATE_BUFFER allocates from.
#pragma once

#include <cstdarg>

#include "windef.h"

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

extern "C" {

// Formats a message from a string (FORMAT_MESSAGE_FROM_STRING, lpSource) or from the system's error
// texts (FORMAT_MESSAGE_FROM_SYSTEM, dwMessageId). Inserts %1..%99, optionally typed as %1!d!,
// come from `Arguments`: a va_list* read in the order of the insert numbers, or, with
// FORMAT_MESSAGE_ARGUMENT_ARRAY, an array of DWORD_PTR values. %0 ends the message, %n is a line
// break, %r a carriage return, %t a tab, %b a space, %% %. %! the character itself.
// The low byte of dwFlags sets the line width: 0xFF joins the text's own line breaks into spaces.
// Returns the number of characters stored, excluding the NUL; 0 on failure (ERROR_INSUFFICIENT_BUFFER,
// ERROR_MR_MID_NOT_FOUND for an unknown system message, ERROR_INVALID_PARAMETER).
// With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is a pointer to an LPWSTR that receives a buffer to
// be released with LocalFree.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
                     DWORD nSize, va_list* Arguments);
// The same in the ANSI code page; untyped string inserts are narrow strings.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                     DWORD nSize, va_list* Arguments);

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
// Returns NULL on success, as Windows does.
HLOCAL LocalFree(HLOCAL hMem);

}  // extern "C"

#define FormatMessage FormatMessageW
