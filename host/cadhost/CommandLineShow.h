// "@show" at the command prompt: the command line's state (the current view, the temporary
// vectors on screen and the highlighted entities), printed while the command loop runs. An open modeless dialog shows
// itself first and passes the action on to this.
#pragma once

#include "duvrak/InputStream.h"

namespace duvrak::host {

class CommandLineShowScope {
 public:
  CommandLineShowScope();
  ~CommandLineShowScope();
  CommandLineShowScope(const CommandLineShowScope&) = delete;
  CommandLineShowScope& operator=(const CommandLineShowScope&) = delete;

 private:
  ModelessHandler previous_;
};

}  // namespace duvrak::host
