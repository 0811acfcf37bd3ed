// The module-wide list of zone linetype names already reported as missing: created with the
// module, shared by every document, so that each name is reported once while the module is loaded.
#pragma once

// Empties the list, as at module start.
void forgetReportedLinetypes();
