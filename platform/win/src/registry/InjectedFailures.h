// The failures that tests ask for through duvrak/RegistryHooks.h.
#pragma once

#include <optional>

#include "duvrak/RegistryHooks.h"

namespace duvrak::registry {

// The error the current call of `function` must return, if one was asked for; counts the call.
std::optional<LONG> takeInjectedFailure(RegistryFunction function);

}  // namespace duvrak::registry
