/*
 * Holds the stack of answer frames that acedCommand calls push, and answers a command prompt from
 * the innermost frame before falling back to the input stream. A queued answer is echoed to the
 * transcript after the prompt and turned into a line of text; an entity name or selection set is
 * refused and ends the command as cancelled. Numbers are written in their shortest exact form.
 */
#include "duvrak/CommandAnswers.h"

#include <charconv>
#include <vector>

#include "CommandAnswerFrames.h"
#include "adscodes.h"
#include "duvrak/CommandPromptInput.h"
#include "duvrak/Transcript.h"

namespace duvrak {

namespace ed {

namespace {

std::vector<CommandAnswerFrame*>& frames() {
  // Frame pointers, innermost last; frames push in their constructor and pop in their destructor,
  // so they must nest.
  static std::vector<CommandAnswerFrame*> stack;
  return stack;
}

}  // namespace

CommandAnswerFrame::CommandAnswerFrame(std::deque<CommandAnswer> answers) : answers_(std::move(answers)) {
  frames().push_back(this);
}

CommandAnswerFrame::~CommandAnswerFrame() { frames().pop_back(); }

std::optional<CommandAnswer> CommandAnswerFrame::take() {
  if (answers_.empty()) return std::nullopt;
  CommandAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

const CommandAnswer* CommandAnswerFrame::peek() const { return answers_.empty() ? nullptr : &answers_.front(); }

void CommandAnswerFrame::drop() {
  if (!answers_.empty()) answers_.pop_front();
}

CommandAnswerFrame* currentCommandAnswerFrame() { return frames().empty() ? nullptr : frames().back(); }

}  // namespace ed

namespace {

// The shortest text that reads back as the same number.
std::wstring exactNumber(double value) {
  char digits[64];
  // Without a format, to_chars writes the shortest text that reads back exactly: 0.1 gives "0.1",
  // not a rounded longer form.
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  return std::wstring(digits, written.ptr);
}

}  // namespace

const CommandAnswer* peekCommandAnswer() {
  const ed::CommandAnswerFrame* frame = ed::currentCommandAnswerFrame();
  return frame != nullptr ? frame->peek() : nullptr;
}

void dropCommandAnswer() {
  if (ed::CommandAnswerFrame* frame = ed::currentCommandAnswerFrame()) frame->drop();
}

std::wstring commandAnswerLine(const CommandAnswer& answer) {
  switch (answer.type) {
    case RTSTR: return answer.text;
    case RTPOINT:
    case RT3DPOINT:
      // Example: the point (1, 2.5, 0) becomes "1,2.5,0".
      return exactNumber(answer.point[X]) + L',' + exactNumber(answer.point[Y]) + L',' + exactNumber(answer.point[Z]);
    case RTSHORT:
    case RTLONG: return std::to_wstring(answer.integer);
    case RTREAL: return exactNumber(answer.real);
    // Any other type gives an empty line, which readCommandPromptAnswer answers as Enter.
    default: return {};
  }
}

Answer readCommandPromptAnswer(std::wstring_view prompt) {
  ed::CommandAnswerFrame* frame = ed::currentCommandAnswerFrame();
  if (frame == nullptr) return inputStream().readAnswer(prompt);
  if (std::optional<CommandAnswer> queued = frame->take()) {
    Transcript& out = transcript();
    out.write(prompt);
    // These cannot be typed as a line, so the call is marked refused and cancelled, which
    // runCommandItems turns into RTERROR.
    if (queued->type == RTENAME || queued->type == RTPICKS) {
      out.write(L"\n");
      frame->noteRefusedAnswer();
      frame->noteCancelled();
      return {Answer::Kind::Cancel, {}};
    }
    std::wstring line = commandAnswerLine(*queued);
    out.write(line + L"\n");
    // Only spaces and tabs read as Enter.
    if (line.find_first_not_of(L" \t") == std::wstring::npos) return {Answer::Kind::Enter, {}};
    return {Answer::Kind::Text, std::move(line)};
  }
  Answer answer = inputStream().readAnswer(prompt);
  // Once the frame's answers are used up the user answers; a cancel or end of input is noted so
  // the call returns RTCAN.
  if (answer.kind == Answer::Kind::Cancel || answer.kind == Answer::Kind::EndOfInput) frame->noteCancelled();
  return answer;
}

}  // namespace duvrak
