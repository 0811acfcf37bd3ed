// The person at the keyboard: the one stream of input of the process. Every place where the real
// platform waits for a person (the command prompt, a prompt of a command, a dialog, a message box,
// a chooser, a user-break test) reads the next line of this stream.
//
// Sources, in order: the script file the program was given (read as UTF-8, else Windows-1252), then
// standard input (a terminal or a pipe). A test substitutes its own lines (tests/support/
// ScriptedInput.h). A closed or absent standard input is the end of input.
//
// Lines:
// - a line is one input; a trailing "\r" is dropped; an empty line is Enter; "^C" is Esc;
// - a line starting with ";" is a comment: skipped wherever a line is read, and echoed like any
//   other script line, so that the transcript stays a faithful record of the input;
// - a line starting with "@" is an action for a dialog, a box or a chooser (duvrak/InputAction.h).
//
// Echo: a script's lines (a script file, or standard input that is not a terminal) are echoed to
// the transcript as they are consumed: after the prompt that asked for them, or on a line of their
// own when no prompt asked (actions, comments). At a terminal the person's typing is already on the
// screen and is not echoed again.
//
// Standard input is read one line at a time and never beyond the line needed (at most the one line
// peeked), so that a program started by this one gets the rest of the input.
//
// Waiting dialogs and boxes (readAction): when the next line is not an "@" action,
// - in a strict run (setStrict, "--strict", or DUVRAK_STRICT=1 in the environment) the run stops:
//   StrictInputStop names what waited; a program turns it into exit status 2 (runUnderStrictInput);
// - in a script run the waiter takes its default button, the transcript says so, and the line is
//   left unread for whatever reads next;
// - at a terminal the line is refused with a hint and the next line is read (an empty line there is
//   Enter, which takes the default button).
// At the end of input every prompt answers EndOfInput (the caller's cancel) and every dialog and box
// is told so (it cancels, or closes with its default button when it has no cancel).
//
// Prompts (readCommand, readAnswer): "@break" is Esc. Any other "@" action goes to the modeless
// dialog hook when one is set (a person works in an open modeless dialog between, and during,
// commands); an action nothing takes is refused (a strict run stops) and the prompt asks again.
//
// User break (userBreak): reports a Ctrl-C pressed at the terminal since the last call; otherwise
// peeks at the next line and consumes it only when it is "@break". At a terminal it never blocks.
//
// The stream is used from the program's main thread only.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "duvrak/InputAction.h"

namespace duvrak {

// Where a line came from: a script (echoed, a script run) or a person at a terminal.
enum class LineOrigin { Script, Terminal };

// The answer to a command-line prompt.
struct Answer {
  enum class Kind {
    Text,        // a line, in `text`
    Enter,       // an empty line
    Cancel,      // Esc ("^C", "@break", Ctrl-C at the terminal)
    EndOfInput,  // nothing more will come: the caller cancels
  };
  Kind kind = Kind::EndOfInput;
  std::wstring text;
};

// What a waiting dialog, box or chooser gets.
struct ActionRead {
  enum class Kind {
    Action,       // an action, in `action` ("^C" comes as @cancel)
    TakeDefault,  // take the default button (the line that was not an action is left unread)
    EndOfInput,   // nothing more will come: cancel, or take the default button when there is no cancel
  };
  Kind kind = Kind::EndOfInput;
  Action action;
};

// What the modeless dialog did with an action read at a prompt.
enum class ModelessOutcome {
  NotTaken,      // no open modeless dialog wants it
  Taken,         // done; the prompt asks again
  CancelPrompt,  // done, and the prompt is cancelled (the dialog ended the command's wait)
};
using ModelessHandler = std::function<ModelessOutcome(const Action& action, bool atCommandPrompt)>;

// A strict run stopped: `waiter` waited for one kind of line and got `line`.
class StrictInputStop : public std::runtime_error {
 public:
  StrictInputStop(std::wstring waiter, std::wstring line, const std::string& message);
  const std::wstring& waiter() const { return waiter_; }
  const std::wstring& line() const { return line_; }

 private:
  std::wstring waiter_;
  std::wstring line_;
};

class LineSource;

class InputStream {
 public:
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // --- What readers ask for ---

  // The command prompt: shows `prompt`, returns the command line, Enter, Cancel or EndOfInput.
  Answer readCommand(std::wstring_view prompt);
  // A prompt of a command (a point, a string, a keyword, a selection line): the same, but actions
  // reach the modeless dialog hook as not being at the command prompt.
  Answer readAnswer(std::wstring_view prompt);
  // A dialog, box or chooser waits for an action. `waiter` names it ("MessageBox \"Zavotrek\"")
  // for the transcript and for a strict stop; `defaultChoice` names its default button (empty when
  // it has none: TakeDefault then means whatever the waiter does without a choice).
  // A malformed "@" line is refused on the transcript and the next line is read.
  ActionRead readAction(std::wstring_view waiter, std::wstring_view defaultChoice);
  // The next line without consuming it (comments before it are consumed); empty at the end of
  // input. Blocks at a terminal until the person types a line.
  std::optional<std::wstring> peekLine();
  // True when a break is pending; see above. Never blocks at a terminal.
  bool userBreak();
  // Notes a break, as Ctrl-C at the terminal does (the SIGINT handler notes the same; a read that
  // Ctrl-C interrupts at the terminal ends as Esc).
  void interrupt();

  // --- State ---

  // The input is not a terminal, or a script file is in use (or a test's lines stand for a script).
  bool isScriptRun() const { return scriptRun_; }
  bool isStrict() const { return strict_; }

  // --- Configuration (by the program at start, or by a test) ---

  // Reads `file` (a native path) as the first source, before what is left. Call before reading.
  // Returns the reason when the file cannot be read; the sources are then unchanged.
  std::error_code setScriptFile(const std::filesystem::path& file);
  void setStrict(bool strict);
  // The lines of a test replace every source; after them comes the end of input.
  void useLinesForTest(std::vector<std::wstring> lines, LineOrigin origin = LineOrigin::Script);
  // Back to standard input alone (a test ends); a pending line and a pending break are dropped.
  void useStandardInput();
  // The modeless dialog hook (an empty function: none). Returns the previous hook.
  ModelessHandler setModelessHandler(ModelessHandler handler);

 private:
  friend InputStream& inputStream();

  struct PendingLine {
    std::wstring text;
    LineOrigin origin;
  };
  enum class EchoPlace { AfterPrompt, OwnLine };

  InputStream();
  bool fill();
  bool fillSkippingComments();
  std::wstring consume(EchoPlace place);
  Answer readPrompt(std::wstring_view prompt, bool atCommandPrompt);
  bool actionAtPromptCancels(const std::wstring& line, std::wstring_view prompt, bool atCommandPrompt);
  bool takeDefaultForNonAction(std::wstring_view waiter, std::wstring_view defaultChoice);
  bool nextReadIsTerminal() const;

  std::deque<std::unique_ptr<LineSource>> sources_;
  std::optional<PendingLine> pending_;
  ModelessHandler modeless_;
  bool strict_ = false;
  bool scriptRun_ = false;
};

// The process's one input stream.
InputStream& inputStream();

// Runs a program's main loop under the strict-input rule: returns what `mainLoop` returns, or 2
// after a strict stop, whose line (naming what waited) goes to standard error.
int runUnderStrictInput(const std::function<int()>& mainLoop);

}  // namespace duvrak
