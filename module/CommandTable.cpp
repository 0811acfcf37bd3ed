#include "CommandTable.h"

#include <tchar.h>

#include "acutads.h"
#include "rxregsvc.h"

const ZavotrekCommand gZavotrekCommands[] = {
    {nullptr, 0, nullptr},
};

void registerCommands(const ZavotrekCommand* table) {
  for (const ZavotrekCommand* row = table; row->name != nullptr; ++row) {
    const Acad::ErrorStatus es =
        acedRegCmds->addCommand(ZAVOTREK_COMMAND_GROUP, row->name, row->name, row->flags,
                                row->handler, nullptr, -1, nullptr, nullptr);
    if (es != Acad::eOk) acutPrintf(_T("addCommand(%s) es=%s\n"), row->name, acadErrorStatusText(es));
  }
}
