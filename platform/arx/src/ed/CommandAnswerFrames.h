// The answers of the acedCommand calls running now, innermost last: each call pushes a frame for
// its length, and the prompts of the commands it runs take that frame's answers in order.
#pragma once

#include <deque>
#include <optional>

#include "duvrak/CommandAnswers.h"

namespace duvrak::ed {

class CommandAnswerFrame {
 public:
  explicit CommandAnswerFrame(std::deque<CommandAnswer> answers);
  ~CommandAnswerFrame();
  CommandAnswerFrame(const CommandAnswerFrame&) = delete;
  CommandAnswerFrame& operator=(const CommandAnswerFrame&) = delete;

  // The next answer, removed from the queue; nothing when none is left.
  std::optional<CommandAnswer> take();
  const CommandAnswer* peek() const;
  void drop();
  // Forgets the answers left.
  void clear() { answers_.clear(); }

  // A prompt of the frame's commands was cancelled (Esc, the end of input), or met an answer it
  // could not take.
  bool wasCancelled() const { return cancelled_; }
  bool hadRefusedAnswer() const { return refused_; }
  void noteCancelled() { cancelled_ = true; }
  void noteRefusedAnswer() { refused_ = true; }
  // Clears both notes, before the next command of the call runs.
  void resetNotes() { cancelled_ = refused_ = false; }

 private:
  std::deque<CommandAnswer> answers_;
  bool cancelled_ = false;
  bool refused_ = false;
};

// The innermost frame; null when no acedCommand call runs.
CommandAnswerFrame* currentCommandAnswerFrame();

}  // namespace duvrak::ed
