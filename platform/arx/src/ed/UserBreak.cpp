/*
 * Reports a pending user break from the input stream as 1, else 0.
 */
#include "acedads.h"
#include "duvrak/InputStream.h"

extern "C" int acedUsrBrk() { return duvrak::inputStream().userBreak() ? 1 : 0; }
