// Processes: starting a program (CreateProcessW) and following it through its handles.
// The program is a native executable reached through the path mapping; it inherits the standard
// input, output and error of this process, as a console program does on Windows.
#pragma once

#include "fileapi.h"
#include "windef.h"

// GetExitCodeProcess's answer while the process runs.
#define STILL_ACTIVE 259

// Creation flags. Console and window flags are accepted and have no effect here.
#define DEBUG_PROCESS 0x00000001
#define CREATE_SUSPENDED 0x00000004
#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
#define NORMAL_PRIORITY_CLASS 0x00000020
#define CREATE_NEW_PROCESS_GROUP 0x00000200
#define CREATE_UNICODE_ENVIRONMENT 0x00000400
#define CREATE_NO_WINDOW 0x08000000

#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESTDHANDLES 0x00000100

typedef struct _STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;

extern "C" {

// Starts a program. Without lpApplicationName the executable is the first word of the command
// line (quoted, or else the shortest run of blank-separated words that names a file); a name
// without an extension gets ".exe"; a name without a folder is looked for beside this program,
// in the current folder, in the system folder and in the Windows folder. The new process gets
// its arguments split by the Windows rules, the current folder lpCurrentDirectory (NULL: this
// process's), and this process's environment unless lpEnvironment gives one (a block of
// "NAME=value" texts, wide with CREATE_UNICODE_ENVIRONMENT). Both handles in
// lpProcessInformation must be closed with CloseHandle; the process runs on independently.
// Fails (FALSE) with ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND for a missing executable,
// ERROR_ACCESS_DENIED for a folder or a file without execute permission, ERROR_BAD_EXE_FORMAT
// for a file that is no program, ERROR_DIRECTORY for a current folder that does not exist,
// ERROR_NOT_SUPPORTED for CREATE_SUSPENDED or DEBUG_PROCESS, ERROR_INVALID_PARAMETER without a
// command line and application name, or without lpStartupInfo / lpProcessInformation.
BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                    LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                    LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                    LPPROCESS_INFORMATION lpProcessInformation);

// The exit code of a process that ended, or STILL_ACTIVE while it runs. A process ended by a
// signal reports 128 plus the signal number, as a shell does.
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);

DWORD GetCurrentProcessId();

}  // extern "C"

#define CreateProcess CreateProcessW
#define STARTUPINFO STARTUPINFOW
#define LPSTARTUPINFO LPSTARTUPINFOW
