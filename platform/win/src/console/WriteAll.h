// Writing to a file descriptor without stdio buffering.
#pragma once

#include <string_view>

namespace duvrak {

// Writes all of `bytes` to `fd`, retrying after signals. A closed or failing descriptor drops the
// rest: showing text must never stop the program.
void writeAll(int fd, std::string_view bytes);

}  // namespace duvrak
