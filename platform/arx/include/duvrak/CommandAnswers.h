// The answers acedCommand hands to the host command it runs. While such a command runs, its
// prompts take the queued answers, in order, before anything is read from the person: a text,
// number or point answer is taken as if it had been typed, "" as Enter; a selection set (RTPICKS)
// or an entity name (RTENAME) is taken whole by the selection and pick prompts. When the queue
// runs out, the command goes on reading the input stream, as a command started with too few
// answers waits for the person.
#pragma once

#include <string>

#include "adsdef.h"

namespace duvrak {

struct CommandAnswer {
  int type = 0;         // RTSTR, RTPOINT, RT3DPOINT, RTSHORT, RTLONG, RTREAL, RTENAME, RTPICKS
  std::wstring text;    // RTSTR ("" is Enter)
  ads_point point{};    // RTPOINT (z 0), RT3DPOINT
  long integer = 0;     // RTSHORT, RTLONG
  ads_real real = 0.0;  // RTREAL
  ads_name name{};      // RTENAME, RTPICKS
};

// The next queued answer of the command running now; null when there is none.
const CommandAnswer* peekCommandAnswer();
// Removes the answer peekCommandAnswer showed; does nothing when there is none.
void dropCommandAnswer();

// The answer as the line a person would type for it ("x,y,z" with every digit kept, numbers as
// text); empty for RTENAME and RTPICKS, which no line can carry.
std::wstring commandAnswerLine(const CommandAnswer& answer);

}  // namespace duvrak
