// Resource identifiers of the family's binaries (Zavotrek.arx, Drevant.exe).
#pragma once

#ifndef VS_VERSION_INFO
#define VS_VERSION_INFO 1
#endif

// Strings of the module.
#define IDS_MODULE_NAME 57344

// Version of the family, shared by every binary's VERSIONINFO.
#define DUVRAK_VERSION_BINARY 1, 0, 0, 1
#define DUVRAK_VERSION_TEXT "1.0.0.1"
#define DUVRAK_PRODUCT_VERSION_TEXT "1.0"
#define DUVRAK_COPYRIGHT_TEXT "Copyright (C) 2012 Qvx"
