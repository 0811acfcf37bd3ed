// The operations of dvreg over the registry API. Each returns the exit status (0 done, 1 failed)
// and says what failed in one line on stderr.
#pragma once

#include "dvreg/Arguments.h"

namespace dvreg {

int runAdd(const Arguments& arguments);
int runQuery(const Arguments& arguments);
int runDelete(const Arguments& arguments);

}  // namespace dvreg
