// The cadhost program: the command line, the session and the command loop.
#pragma once

namespace duvrak::host {

// Exit status: 0 after QUIT or the end of input, 1 for a bad command line or an unreadable script,
// 2 after a strict-input stop.
int runCadhost(int argc, char** argv);

}  // namespace duvrak::host
