// A test's person at the keyboard: feeds lines to the process's input stream and captures the
// transcript, so that a test of a prompt or a dialog reads like the script a person would run:
//
//   ScriptedInput input{L"@answer no"};
//   EXPECT_EQ(MessageBoxW(nullptr, L"Cancellare?", L"Zavotrek", MB_YESNO), IDNO);
//   EXPECT_THAT(input.transcript(), HasSubstr(L"Risposta: No"));
//
// By default the lines stand for a strict script run: a dialog or box that gets a line that is not
// an "@" action throws duvrak::StrictInputStop. Mode::Script takes the default button instead, and
// Mode::Terminal stands for a person typing at a terminal (no echo, breaks never wait for a line).
// On destruction the stream goes back to standard input with its strictness and modeless hook
// restored.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "duvrak/InputStream.h"
#include "duvrak/Transcript.h"

namespace duvrak::test {

class ScriptedInput {
 public:
  enum class Mode { Strict, Script, Terminal };

  ScriptedInput(std::initializer_list<std::wstring> lines, Mode mode = Mode::Strict)
      : ScriptedInput(std::vector<std::wstring>(lines), mode) {}

  explicit ScriptedInput(std::vector<std::wstring> lines, Mode mode = Mode::Strict)
      : wasStrict_(inputStream().isStrict()), previousHook_(inputStream().setModelessHandler({})) {
    InputStream& stream = inputStream();
    stream.useLinesForTest(std::move(lines), mode == Mode::Terminal ? LineOrigin::Terminal : LineOrigin::Script);
    stream.setStrict(mode == Mode::Strict);
  }

  ~ScriptedInput() {
    InputStream& stream = inputStream();
    stream.useStandardInput();
    stream.setStrict(wasStrict_);
    stream.setModelessHandler(std::move(previousHook_));
  }

  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // Everything shown since the start (or since the last takeTranscript).
  std::wstring transcript() const { return capture_.text(); }
  std::wstring takeTranscript() {
    std::wstring text = capture_.text();
    capture_.clear();
    return text;
  }

  // The line the next reader gets; empty when the lines are used up.
  std::optional<std::wstring> nextLine() { return inputStream().peekLine(); }

  InputStream& stream() { return inputStream(); }

 private:
  bool wasStrict_;
  ModelessHandler previousHook_;
  TranscriptCapture capture_;
};

}  // namespace duvrak::test
