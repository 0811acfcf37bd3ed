// Sharing modes of the C runtime's shared opens (_wsopen_s, _wfsopen) and of the host's
// AcDbDatabase::readDwgFile: what others may do with a file while it is open.
#pragma once

#define _SH_DENYRW 0x10  // others may neither read nor write
#define _SH_DENYWR 0x20  // others may read, not write
#define _SH_DENYRD 0x30  // others may write, not read
#define _SH_DENYNO 0x40  // others may read and write
#define _SH_SECURE 0x80  // others may read while nobody writes
