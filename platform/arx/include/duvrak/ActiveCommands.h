// The commands running now, outermost first, as CMDNAMES shows them ("LINE'ZOOM" while ZOOM runs
// transparently inside LINE). Whoever runs a command (the host's command loop, acedCommand) holds
// an ActiveCommandScope for the length of the run.
#pragma once

#include <string>
#include <string_view>

namespace duvrak {

class ActiveCommandScope {
 public:
  // `globalName` without its "_", "." and "'" marks; shown in capitals.
  explicit ActiveCommandScope(std::wstring_view globalName);
  ~ActiveCommandScope();
  ActiveCommandScope(const ActiveCommandScope&) = delete;
  ActiveCommandScope& operator=(const ActiveCommandScope&) = delete;
};

// The names joined with "'"; empty when no command runs.
std::wstring activeCommandNames();

}  // namespace duvrak
