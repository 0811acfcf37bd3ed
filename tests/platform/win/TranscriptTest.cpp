/*
 * Tests the transcript, the program's text output, and the diagnostic channel. Wide and UTF-8 text
 * written to transcript() reaches standard output as UTF-8 unless a TranscriptCapture is alive. A
 * capture takes the text instead and can return it as wide or UTF-8. Captures nest, each seeing
 * only what was written during its own lifetime. The transcript also tracks whether the current
 * line is open, so beginLine can end it only when needed.
 */
#include "duvrak/Transcript.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "duvrak/Diagnostic.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::transcript;
using duvrak::TranscriptCapture;

TEST(Transcript, GoesToStandardOutputAsUtf8) {
  ::testing::internal::CaptureStdout();
  // Wide text is encoded to UTF-8 on the way out: each non-ASCII character becomes its multibyte
  // sequence.
  transcript().write(L"perch\u00E9 \u20AC\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "perch\xC3\xA9 \xE2\x82\xAC\n");
}

TEST(Transcript, CaptureTakesTheTextAndLeavesStandardOutputAlone) {
  ::testing::internal::CaptureStdout();
  std::string captured;
  {
    TranscriptCapture capture;
    transcript().write(L"Comando: ");
    // UTF-8 input and wide input land in the same capture, in the order they were written.
    transcript().writeUtf8("\xC3\xA8\n");
    captured = capture.utf8();
    EXPECT_EQ(capture.text(), L"Comando: \u00E8\n");
  }
  // While the capture was alive nothing reached standard output.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(captured, "Comando: \xC3\xA8\n");
}

TEST(Transcript, CapturesNest) {
  TranscriptCapture outer;
  transcript().write(L"a");
  {
    // The inner capture takes "b" away from the outer one. After it ends, writes go back to the
    // outer capture, which holds only "ac".
    TranscriptCapture inner;
    transcript().write(L"b");
    EXPECT_EQ(inner.text(), L"b");
  }
  transcript().write(L"c");
  EXPECT_EQ(outer.text(), L"ac");
}

struct LineStartCase {
  const wchar_t* before;
  bool endedOutside;
  const wchar_t* after;
};

class TranscriptBeginLine : public ::testing::TestWithParam<LineStartCase> {};

TEST_P(TranscriptBeginLine, EndsAnOpenLineOnly) {
  const LineStartCase& c = GetParam();
  TranscriptCapture capture;
  transcript().write(c.before);
  // Records that the line was ended outside the transcript, so beginLine must not add a newline of
  // its own.
  if (c.endedOutside) transcript().lineEndedOutside();
  transcript().beginLine();
  EXPECT_EQ(capture.text(), c.after);
  // Whatever happened before, beginLine leaves the transcript at the start of a line.
  EXPECT_TRUE(transcript().atLineStart());
}

INSTANTIATE_TEST_SUITE_P(Cases, TranscriptBeginLine,
                         ::testing::Values(LineStartCase{L"", false, L""},
                                           LineStartCase{L"Comando: ", false, L"Comando: \n"},
                                           LineStartCase{L"fatto\n", false, L"fatto\n"},
                                           // The person's Enter at a terminal ended the line.
                                           LineStartCase{L"Comando: ", true, L"Comando: "}));

// A diagnostic goes to standard error with the "duvrak: " prefix and a trailing newline, and it
// never enters a live capture.
TEST(Diagnostic, GoesToStandardErrorNotToTheTranscript) {
  TranscriptCapture capture;
  ::testing::internal::CaptureStderr();
  duvrak::writeDiagnostic("registry file unreadable");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "duvrak: registry file unreadable\n");
  EXPECT_EQ(capture.utf8(), "");
}

}  // namespace
