/*
 * Lists every command of the module, with handlers declared in the included headers, and registers
 * them with the host's command stack. The short aliases IZ, EZ and WS run the same handlers as
 * their long names. The table ends at its null row, and registration goes through the rows in
 * table order.
 */
#include "CommandTable.h"

#include <tchar.h>

#include "BlockAttCommands.h"
#include "DrawOrderByType.h"
#include "DrawingCheck.h"
#include "DrawingLoad.h"
#include "DrawingScaleCommand.h"
#include "ErrorListDialog.h"
#include "LayerCopy.h"
#include "PolylineJoin.h"
#include "ScaleBarCommand.h"
#include "ShellCommands.h"
#include "ZoneErasure.h"
#include "ZoneInformation.h"
#include "ZoneInsertionCommand.h"
#include "ZoneLayerView.h"
#include "ZoneScaleFactorsCommand.h"
#include "ZoneTableCommands.h"
#include "acutads.h"
#include "export/ExcelExport.h"
#include "export/ShapeExport.h"
#include "rxregsvc.h"

// Status, Menu and Help are transparent, so they can be run while another command is active; all
// the others are modal.
const ZavotrekCommand gZavotrekCommands[] = {
    {_T("Zavotrek_ChgBlockAtt"), ACRX_CMD_MODAL, ChgBlockAtt},
    {_T("Zavotrek_FindBlockAtt"), ACRX_CMD_MODAL, FindBlockAtt},
    {_T("Zavotrek_ARxList"), ACRX_CMD_MODAL, listLoadedArx},
    {_T("Zavotrek_Status"), ACRX_CMD_TRANSPARENT, showStatus},
    {_T("Zavotrek_Menu"), ACRX_CMD_TRANSPARENT, loadMenu},
    {_T("Zavotrek_Help"), ACRX_CMD_TRANSPARENT, helpCommand},
    {_T("Zavotrek_EditIni"), ACRX_CMD_MODAL, editIni},
    {_T("Zavotrek_ResetFSUtente"), ACRX_CMD_MODAL, resetFSUtente},
    {_T("Zavotrek_ExcelExport"), ACRX_CMD_MODAL, ExcelExport},
    {_T("Zavotrek_GestLayerView"), ACRX_CMD_MODAL, GestLayerView},
    {_T("Zavotrek_ImpScala"), ACRX_CMD_MODAL, ImpScala},
    {_T("Zavotrek_InserZona"), ACRX_CMD_MODAL, InserZona},
    {_T("IZ"), ACRX_CMD_MODAL, InserZona},
    {_T("Zavotrek_InfoZona"), ACRX_CMD_MODAL, InfoZona},
    {_T("Zavotrek_EraseZona"), ACRX_CMD_MODAL, EraseZona},
    {_T("EZ"), ACRX_CMD_MODAL, EraseZona},
    {_T("Zavotrek_ModFSZona"), ACRX_CMD_MODAL, ModFSZona},
    {_T("Zavotrek_LayerCpy"), ACRX_CMD_MODAL, LayerCpy},
    {_T("Zavotrek_PolyJoin"), ACRX_CMD_MODAL, PolyJoin},
    {_T("Zavotrek_Scalimetro"), ACRX_CMD_MODAL, Scalimetro},
    {_T("Zavotrek_CheckShape"), ACRX_CMD_MODAL, CheckShape},
    {_T("Zavotrek_WriteShape"), ACRX_CMD_MODAL, WriteShape},
    {_T("WS"), ACRX_CMD_MODAL, WriteShape},
    {_T("Zavotrek_ShowErrors"), ACRX_CMD_MODAL, ShowErrors},
    {_T("Zavotrek_ShowBlocks"), ACRX_CMD_MODAL, ShowBlocks},
    {nullptr, 0, nullptr},
};

void registerCommands(const ZavotrekCommand* table) {
  for (const ZavotrekCommand* row = table; row->name != nullptr; ++row) {
    // Each row's name is used as both the global and the local name; no context menu and no
    // resource handle are given.
    const Acad::ErrorStatus es = acedRegCmds->addCommand(ZAVOTREK_COMMAND_GROUP, row->name, row->name, row->flags,
                                                         row->handler, nullptr, -1, nullptr, nullptr);
    // A refused row is only printed, so one refusal does not stop the rows after it.
    if (es != Acad::eOk) acutPrintf(_T("addCommand(%s) es=%s\n"), row->name, acadErrorStatusText(es));
  }
}
