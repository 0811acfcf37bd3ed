// cadhost's command line:
//   cadhost [--strict] [--prefix DIR] [/p PROFILE] [/b SCRIPT] [DRAWING]
// Switches start with "/", "-" or "--" and are matched without case; "--prefix=DIR" also works.
// An unknown switch is reported and ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace duvrak::host {

struct HostOptions {
  bool strict = false;
  std::optional<std::string> prefix;    // native path
  std::optional<std::wstring> profile;  // /p
  std::optional<std::wstring> script;   // /b, as typed
  std::optional<std::wstring> drawing;  // as typed
  std::vector<std::string> unknownSwitches;
};

struct HostOptionsParse {
  HostOptions options;
  std::string error;  // empty when the command line is good
};

// `arguments` without the program's name, as the system passed them (UTF-8).
HostOptionsParse parseHostOptions(const std::vector<std::string>& arguments);

}  // namespace duvrak::host
