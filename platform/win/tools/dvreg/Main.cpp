// dvreg: the prefix's registry from the command line, with the syntax of the Windows "reg" tool.
#include <cstdio>
#include <string>
#include <vector>

#include "duvrak/Utf.h"
#include "dvreg/Arguments.h"
#include "dvreg/Commands.h"

// Converts each argument from UTF-8, parses them into one operation and returns that operation's
// exit status. A parse error is printed on stderr with a pointer to /? and exits with 1; Help
// prints the usage on stdout and exits with 0.
int main(int argc, char** argv) {
  std::vector<std::wstring> words;
  for (int i = 1; i < argc; ++i) words.push_back(duvrak::fromUtf8(argv[i]));

  const dvreg::ParseResult parsed = dvreg::parseArguments(words);
  if (!parsed.arguments) {
    std::fprintf(stderr, "dvreg: %s (dvreg /? shows the usage)\n", parsed.error.c_str());
    return 1;
  }
  switch (parsed.arguments->operation) {
    case dvreg::Operation::Add: return dvreg::runAdd(*parsed.arguments);
    case dvreg::Operation::Query: return dvreg::runQuery(*parsed.arguments);
    case dvreg::Operation::Delete: return dvreg::runDelete(*parsed.arguments);
    case dvreg::Operation::Help: break;
  }
  std::fputs(dvreg::usageText(), stdout);
  return 0;
}
