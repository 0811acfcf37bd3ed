// The transcript: everything shown to the person (prompts, echoed script lines, command-line
// messages, message boxes, dialogs) in the order it was shown. It goes to standard output as
// UTF-8, unbuffered, so that it interleaves correctly with the output of processes started by this
// one. A TranscriptCapture redirects it to a buffer (tests) without touching standard output.
// The platform's own developer diagnostics do not belong here: see duvrak/Diagnostic.h.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace duvrak {

class TranscriptCapture;

class Transcript {
 public:
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  void write(std::wstring_view text);
  void writeUtf8(std::string_view text);

  // Ends the current line unless the transcript is already at the start of one, so that a block
  // (a message box, an echoed action) starts on a line of its own.
  void beginLine();
  bool atLineStart() const;
  // The terminal's own echo ended the line (the person pressed Enter after typing): the transcript
  // is at the start of a line without writing anything.
  void lineEndedOutside();

 private:
  friend Transcript& transcript();
  friend class TranscriptCapture;

  struct Sink {
    std::string* buffer = nullptr;  // null: standard output
    bool atLineStart = true;
  };

  Transcript();
  Sink& current();
  const Sink& current() const;
  void emit(std::string_view utf8);
  void push(std::string* buffer);
  void pop(std::string* buffer);

  mutable std::mutex mutex_;
  Sink stdout_;
  std::vector<Sink> captures_;
};

// The process's one transcript.
Transcript& transcript();

// While alive, the transcript goes to this capture's buffer instead of standard output (or of an
// outer capture). Captures nest; each must end before the one it was started inside.
class TranscriptCapture {
 public:
  TranscriptCapture();
  ~TranscriptCapture();
  TranscriptCapture(const TranscriptCapture&) = delete;
  TranscriptCapture& operator=(const TranscriptCapture&) = delete;

  const std::string& utf8() const { return buffer_; }
  std::wstring text() const;
  void clear();

 private:
  std::string buffer_;
};

}  // namespace duvrak
