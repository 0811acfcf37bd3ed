/*
 * Holds the program's visible output: text goes to standard output or, while captures exist, to
 * the innermost capture's buffer. Each sink records whether its output ends at a line start, so
 * beginLine adds a newline only when needed. One mutex orders all writes and capture changes;
 * TranscriptCapture pushes its buffer when built and pops it when destroyed.
 */
#include "duvrak/Transcript.h"

#include <iterator>
#include <unistd.h>

#include "WriteAll.h"
#include "duvrak/Utf.h"

namespace duvrak {

Transcript::Transcript() = default;

Transcript& transcript() {
  static Transcript instance;
  return instance;
}

// The innermost capture receives the text; with none, standard output does.
Transcript::Sink& Transcript::current() { return captures_.empty() ? stdout_ : captures_.back(); }

const Transcript::Sink& Transcript::current() const { return captures_.empty() ? stdout_ : captures_.back(); }

// Callers hold mutex_. Empty text returns before utf8.back(), which needs a character, and leaves
// atLineStart as it was.
void Transcript::emit(std::string_view utf8) {
  if (utf8.empty()) return;
  Sink& sink = current();
  if (sink.buffer) {
    sink.buffer->append(utf8);
  } else {
    writeAll(STDOUT_FILENO, utf8);
  }
  sink.atLineStart = utf8.back() == '\n';
}

void Transcript::write(std::wstring_view text) { writeUtf8(toUtf8(text)); }

void Transcript::writeUtf8(std::string_view text) {
  std::lock_guard lock(mutex_);
  emit(text);
}

void Transcript::beginLine() {
  std::lock_guard lock(mutex_);
  if (!current().atLineStart) emit("\n");
}

bool Transcript::atLineStart() const {
  std::lock_guard lock(mutex_);
  return current().atLineStart;
}

void Transcript::lineEndedOutside() {
  std::lock_guard lock(mutex_);
  // Records that a line break reached the sink some other way, so the next beginLine adds nothing.
  current().atLineStart = true;
}

void Transcript::push(std::string* buffer) {
  std::lock_guard lock(mutex_);
  captures_.push_back(Sink{buffer, true});
}

void Transcript::pop(std::string* buffer) {
  std::lock_guard lock(mutex_);
  // Captures are scoped objects, so the one ending is the innermost; a stray order is tolerated by
  // removing exactly the capture that ends.
  for (auto it = captures_.rbegin(); it != captures_.rend(); ++it) {
    if (it->buffer == buffer) {
      // std::next(it).base() is the forward iterator for the element that it points to.
      captures_.erase(std::next(it).base());
      return;
    }
  }
}

TranscriptCapture::TranscriptCapture() { transcript().push(&buffer_); }

TranscriptCapture::~TranscriptCapture() { transcript().pop(&buffer_); }

std::wstring TranscriptCapture::text() const { return fromUtf8(buffer_); }

void TranscriptCapture::clear() { buffer_.clear(); }

}  // namespace duvrak
