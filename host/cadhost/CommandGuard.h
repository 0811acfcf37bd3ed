// Runs code of a command or a module so that an exception escaping it becomes one line of text and
// the host goes on. A strict-input stop is not caught: it ends the run.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace duvrak::host {

// Nothing when `call` returned; else the text of what escaped it. The exception is destroyed
// before this returns, so the module that threw it may then be unloaded.
std::optional<std::wstring> runGuarded(const std::function<void()>& call);

}  // namespace duvrak::host
