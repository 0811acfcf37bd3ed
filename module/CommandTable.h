// The module's commands, registered in the host under one command group.
#pragma once

#include <windows.h>
#include <tchar.h>

#include "accmd.h"

#define ZAVOTREK_APP_NAME _T("Zavotrek")
#define ZAVOTREK_COMMAND_GROUP _T("Zavotrek_Commands")

// One row of a command table: the name serves as global and local name. A row whose name is
// null ends the table.
struct ZavotrekCommand {
  LPCTSTR name;
  INT32 flags;  // ACRX_CMD_MODAL or ACRX_CMD_TRANSPARENT
  AcRxFunctionPtr handler;
};

// The module's table, in its fixed order; a command joins it when its handler is written.
extern const ZavotrekCommand gZavotrekCommands[];

// Registers every row of `table`; a row the host refuses is reported and the others go on.
void registerCommands(const ZavotrekCommand* table);
