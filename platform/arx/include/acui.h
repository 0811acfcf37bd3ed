// The host's dialog kit for modules: the dialog base and the colour combo box.
#pragma once

#include "acuiComboBox.h"
#include "acuiDialog.h"
#include "adui.h"
