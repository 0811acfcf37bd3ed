// The host's character type: wide text (UTF-16 on the host, wchar_t here) and its literal macro.
#pragma once

typedef wchar_t ACHAR;

#ifndef ACRX_T
#define ACRX_T(x) L##x
#endif
