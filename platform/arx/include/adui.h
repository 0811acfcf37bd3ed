// The host's dialog kit: the resizable dialog base.
#pragma once

#include "aduiDialog.h"
