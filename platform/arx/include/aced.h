// The editor: the command stack (acedRegCmds) and the editor functions of the ADS interface.
#pragma once

#include "accmd.h"
#include "acedads.h"
#include "acutads.h"
#include "rxregsvc.h"
