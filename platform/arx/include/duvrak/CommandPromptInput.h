// Where a command's prompt gets its answer: the next answer acedCommand queued for the command
// running now (duvrak/CommandAnswers.h), taken as if typed and echoed after the prompt as a
// script's line is; else the next line of the input stream. Every prompt of the editor and of the
// host reads through here, so a command run by acedCommand takes its items wherever it asks.
#pragma once

#include <string_view>

#include "duvrak/InputStream.h"

namespace duvrak {

// Shows `prompt` and returns the answer. A queued entity or selection (RTENAME, RTPICKS), which
// no line can carry, is refused: the prompt is cancelled and the acedCommand call fails.
Answer readCommandPromptAnswer(std::wstring_view prompt);

}  // namespace duvrak
