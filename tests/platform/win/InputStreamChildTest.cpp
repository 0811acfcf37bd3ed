// The input stream reads standard input one line at a time and never beyond it: a process that
// reads a line and then hands its standard input on (here to cat) must pass on the rest intact.
#include "duvrak/InputStream.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CasePrinter.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::inputStream;

enum class StdinKind { Pipe, RegularFile, Closed };

struct ChildRun {
  std::string output;
  int status = -1;
};

// Runs `body` in a child whose standard input is `input` (through a pipe, or a regular file) or
// closed, and whose standard output is collected.
ChildRun runChild(StdinKind kind, const std::string& input, const std::function<void()>& body) {
  int in[2] = {-1, -1};
  int out[2];
  if (::pipe(out) != 0) return {};
  FILE* file = nullptr;
  if (kind == StdinKind::Pipe && ::pipe(in) != 0) return {};
  if (kind == StdinKind::RegularFile) {
    file = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), file);
    std::fflush(file);
    std::rewind(file);
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    switch (kind) {
      case StdinKind::Pipe:
        ::dup2(in[0], STDIN_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        break;
      case StdinKind::RegularFile: ::dup2(::fileno(file), STDIN_FILENO); break;
      case StdinKind::Closed: ::close(STDIN_FILENO); break;
    }
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    inputStream().useStandardInput();
    inputStream().setStrict(false);
    body();
    ::_exit(0);
  }
  ::close(out[1]);
  if (kind == StdinKind::Pipe) {
    ::close(in[0]);
    // All of it at once, before the child reads: a reader that reads ahead would take it all.
    [[maybe_unused]] const ssize_t written = ::write(in[1], input.data(), input.size());
    ::close(in[1]);
  }
  ChildRun run;
  char block[4096];
  for (ssize_t n; (n = ::read(out[0], block, sizeof block)) > 0;) run.output.append(block, n);
  ::close(out[0]);
  ::waitpid(pid, &run.status, 0);
  if (file) std::fclose(file);
  return run;
}

// The child reads one answer (after a break check, when asked) and then becomes cat.
void readOneLineThenCat(bool checkBreakFirst) {
  if (checkBreakFirst) inputStream().userBreak();
  inputStream().readAnswer(L"> ");
  ::execlp("cat", "cat", static_cast<char*>(nullptr));
  ::_exit(127);
}

struct HandOverCase {
  const char* name;
  StdinKind kind;
  bool checkBreakFirst;
  const char* input;
  const char* output;  // the echoed answer, then what cat got
};

class InputHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(InputHandOver, RestOfStandardInputReachesTheNextProgram) {
  const HandOverCase& c = GetParam();
  const ChildRun run = runChild(c.kind, c.input, [&] { readOneLineThenCat(c.checkBreakFirst); });
  EXPECT_EQ(run.output, c.output);
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputHandOver,
    ::testing::Values(
        HandOverCase{"Pipe", StdinKind::Pipe, false, "first\nsecond\nthird\n", "> first\nsecond\nthird\n"},
        HandOverCase{"PipePeeked", StdinKind::Pipe, true, "first\nsecond\n", "> first\nsecond\n"},
        HandOverCase{"PipeBreak", StdinKind::Pipe, true, "@break\nsecond\nthird\n", "@break\n> second\nthird\n"},
        HandOverCase{"File", StdinKind::RegularFile, true, "first\r\nsecond\nthird", "> first\nsecond\nthird"}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

TEST(InputStreamStandardInput, ClosedIsEndOfInput) {
  const ChildRun run = runChild(StdinKind::Closed, "", [] {
    const bool end = inputStream().readCommand(L"Comando: ").kind == duvrak::Answer::Kind::EndOfInput;
    ::_exit(end ? 0 : 1);
  });
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_EQ(run.output, "Comando: \n");
}

}  // namespace
