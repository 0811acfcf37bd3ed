// The small commands of the module shell: Status, Help and ARxList.
#pragma once

#include <windows.h>

#include "adsdef.h"

// Zavotrek_Status: the module's version, build and path, the settings file and the drawing scale
// on the text screen.
void showStatus();

// Zavotrek_Help: the help file's contents.
void helpCommand();

// Opens "Zavotrek.chm" beside the module with an HTML Help command; a line when it does not open.
void showHelp(UINT command, DWORD_PTR data);

// Zavotrek_ARxList: the loaded ObjectARX applications, numbered, between dash lines.
void listLoadedArx();

// The list of listLoadedArx for a chain of the host's: its RTSTR items, numbered from 1; items of
// other types are passed over.
void printLoadedArx(const resbuf* chain);
