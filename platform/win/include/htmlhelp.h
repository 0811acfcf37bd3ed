// HTML Help: opens a compiled help file (.chm) at a topic, its contents, index or search page.
// No viewer is started here: the call answers with the help window when the file exists and
// shows on the transcript which file and page were asked for:
//   Guida "C:\...\Zavotrek.chm": sommario
//   Guida "C:\...\Zavotrek.chm": argomento "/uso.htm"
// A missing file gives NULL and shows nothing (the caller reports it).
#pragma once

#include "windef.h"

#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_FINDER 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_DISPLAY_SEARCH 0x0003
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012

extern "C" {

// pszFile: the help file, optionally followed by "::/topic.htm" and ">window". dwData: for
// HH_DISPLAY_TOPIC a topic (LPCWSTR, may be 0), for HH_DISPLAY_INDEX a keyword (LPCWSTR, may be 0),
// for HH_HELP_CONTEXT a context number. HH_CLOSE_ALL closes the help windows and returns NULL.
// NULL with ERROR_FILE_NOT_FOUND when the file is not there, ERROR_INVALID_PARAMETER for a null
// file name.
HWND WINAPI HtmlHelpW(HWND hwndCaller, LPCWSTR pszFile, UINT uCommand, DWORD_PTR dwData);

}  // extern "C"

#define HtmlHelp HtmlHelpW
