// Resource identifiers of the family's binaries (Zavotrek.arx, Drevant.exe).
#pragma once

#ifndef VS_VERSION_INFO
#define VS_VERSION_INFO 1
#endif

// Strings of the module.
#define IDS_MODULE_NAME 57344

// The zone chooser "Zavotrek - Codifica tematismi".
#define IDD_SELEZ_ZONA 140
#define IDC_SELEZ_STATUS 1009
#define IDC_SELEZ_TEMATISMI 1162
#define IDC_SELEZ_FILTRO_LAYER_LABEL 1163
#define IDC_SELEZ_INSERISCI 2000
#define IDC_SELEZ_GESTIONE 2001
#define IDC_SELEZ_INTERROGA 2002
#define IDC_SELEZ_ANNULLA 2003
#define IDC_SELEZ_FILTRO_DISPLAY 2008
#define IDC_SELEZ_INSER_CENTR 2009
#define IDC_SELEZ_FILTRO_LAYER 2018
#define IDC_SELEZ_ZONE 2026
#define IDC_SELEZ_POLIGONALI 2029
#define IDC_SELEZ_LINEARI 2030
#define IDC_SELEZ_PUNTUALI 2031
#define IDC_SELEZ_SISTEMA_LABEL 2041
#define IDC_SELEZ_SOTTOSISTEMA_LABEL 2042
#define IDC_SELEZ_SISTEMA 2051
#define IDC_SELEZ_SOTTOSISTEMA 2052

// Version of the family, shared by every binary's VERSIONINFO.
#define DUVRAK_VERSION_BINARY 1, 0, 0, 1
#define DUVRAK_VERSION_TEXT "1.0.0.1"
#define DUVRAK_PRODUCT_VERSION_TEXT "1.0"
#define DUVRAK_COPYRIGHT_TEXT "Copyright (C) 2012 Qvx"
