/*
 * One input stream that every prompt, dialog, message box and file chooser reads from. It is a
 * queue of line sources (standard input, a script pushed in front, or test lines) with at most one
 * line held in pending_ between looking at it and consuming it. Lines from sources other than the
 * terminal are echoed to the transcript; terminal lines are already on screen. Prompts turn lines
 * into Answers, while waiters read Actions and fall back to their default on a line that is not
 * one. In strict mode such mismatches throw StrictInputStop, which runUnderStrictInput turns into
 * a diagnostic and exit code 2.
 */
#include "duvrak/InputStream.h"

#include <cstdlib>
#include <cwctype>
#include <unistd.h>

#include "LineSource.h"
#include "duvrak/Diagnostic.h"
#include "duvrak/Transcript.h"
#include "duvrak/Utf.h"

namespace duvrak {

namespace {

bool isComment(std::wstring_view line) { return !line.empty() && line.front() == L';'; }
bool isAction(std::wstring_view line) { return !line.empty() && line.front() == L'@'; }
// "@", "@2,3", "@10<45": the last point or input relative to it, an answer rather than an action
// (every action starts with a verb's letter).
bool isRelativeInput(std::wstring_view line) { return isAction(line) && (line.size() == 1 || !std::iswalpha(line[1])); }
// Esc is written as ^C with either case of C.
bool isEscape(std::wstring_view line) { return line == L"^C" || line == L"^c"; }

bool isBreakAction(std::wstring_view line) {
  if (!isAction(line)) return false;
  // The line is fully parsed, so "@BREAK" counts but "@break x" does not.
  const ActionParse parsed = parseAction(line);
  return parsed.action && parsed.action->verb == ActionVerb::Break;
}

bool strictFromEnvironment() {
  const char* value = std::getenv("DUVRAK_STRICT");
  // Only the exact value "1" turns strict mode on.
  return value && std::string_view(value) == "1";
}

// A prompt as a name for messages: its text without the line breaks and blanks around it.
std::wstring promptName(std::wstring_view prompt) {
  const std::size_t first = prompt.find_first_not_of(L" \t\r\n");
  if (first == std::wstring_view::npos) return L"the prompt";
  const std::size_t last = prompt.find_last_not_of(L" \t\r\n");
  // For example, "\nPunto: " becomes prompt "Punto:".
  return L"prompt \"" + std::wstring(prompt.substr(first, last - first + 1)) + L"\"";
}

void showNotice(const std::wstring& text) {
  Transcript& out = transcript();
  // beginLine makes the notice start on a line of its own.
  out.beginLine();
  out.write(L"** " + text + L"\n");
}

// "@help" is the stream's own: wherever it is read, it lists the actions and reading goes on.
bool showsHelp(const ActionParse& parsed) {
  if (!parsed.action || parsed.action->verb != ActionVerb::Help) return false;
  Transcript& out = transcript();
  out.beginLine();
  out.write(actionList());
  return true;
}

}  // namespace

StrictInputStop::StrictInputStop(std::wstring waiter, std::wstring line, const std::string& message)
    : std::runtime_error(message), waiter_(std::move(waiter)), line_(std::move(line)) {}

// Strict mode starts from the environment, and lines come from standard input until a script or
// test lines are set.
InputStream::InputStream() : strict_(strictFromEnvironment()) { useStandardInput(); }

InputStream::~InputStream() = default;

InputStream& inputStream() {
  // Created on first use and shared by every reader.
  static InputStream instance;
  return instance;
}

// --- Sources ---

bool InputStream::fill() {
  while (!pending_) {
    // A source that runs dry is dropped from the front, so a script pushed in front gives way to
    // the source behind it. The result is false only when every source is exhausted.
    if (sources_.empty()) return false;
    LineSource& source = *sources_.front();
    std::optional<std::wstring> text = source.next();
    if (!text) {
      sources_.pop_front();
      continue;
    }
    // Drops a trailing CR so that files with CRLF line ends read like LF ones.
    if (!text->empty() && text->back() == L'\r') text->pop_back();
    pending_ = PendingLine{std::move(*text), source.origin()};
  }
  return true;
}

bool InputStream::fillSkippingComments() {
  while (fill()) {
    // Comment lines are echoed on their own line and dropped.
    if (!isComment(pending_->text)) return true;
    consume(EchoPlace::OwnLine);
  }
  return false;
}

std::wstring InputStream::consume(EchoPlace place) {
  // Requires a pending line.
  PendingLine line = std::move(*pending_);
  pending_.reset();
  Transcript& out = transcript();
  // A terminal line was already shown as it was typed, so the transcript is only told that the
  // line ended.
  if (line.origin == LineOrigin::Terminal) {
    out.lineEndedOutside();
  } else {
    // A line that is not from the terminal is echoed either after the prompt or on a fresh line,
    // as the caller asks.
    if (place == EchoPlace::OwnLine) out.beginLine();
    out.write(line.text + L"\n");
  }
  return std::move(line.text);
}

bool InputStream::nextReadIsTerminal() const {
  if (pending_) return pending_->origin == LineOrigin::Terminal;
  // With nothing pending, this looks at the front source without reading it, so asking never
  // blocks.
  return !sources_.empty() && sources_.front()->origin() == LineOrigin::Terminal;
}

// --- Prompts ---

Answer InputStream::readCommand(std::wstring_view prompt) { return readPrompt(prompt, true); }

Answer InputStream::readAnswer(std::wstring_view prompt) { return readPrompt(prompt, false); }

Answer InputStream::readPrompt(std::wstring_view prompt, bool atCommandPrompt) {
  for (;;) {
    // The prompt is written again after every comment or refused action.
    transcript().write(prompt);
    if (!fill()) {
      // At end of input the prompt's open line is closed before returning.
      transcript().beginLine();
      return {Answer::Kind::EndOfInput, {}};
    }
    const bool comment = isComment(pending_->text);
    std::wstring line = consume(EchoPlace::AfterPrompt);
    if (comment) continue;
    if (line.empty()) return {Answer::Kind::Enter, {}};
    if (isEscape(line)) return {Answer::Kind::Cancel, {}};
    if (isAction(line)) {
      // Relative input such as "@2,3" is an answer, so it is returned as text.
      if (isRelativeInput(line)) return {Answer::Kind::Text, std::move(line)};
      if (actionAtPromptCancels(line, prompt, atCommandPrompt)) return {Answer::Kind::Cancel, {}};
      continue;
    }
    return {Answer::Kind::Text, std::move(line)};
  }
}

// An action read at a prompt: "@break" is Esc; anything else is the modeless dialog's, or refused.
bool InputStream::actionAtPromptCancels(const std::wstring& line, std::wstring_view prompt, bool atCommandPrompt) {
  // The checks run in this order: @help, then @break, then the modeless dialog's handler, and
  // finally refusal. A strict run throws instead of showing a notice.
  const ActionParse parsed = parseAction(line);
  if (showsHelp(parsed)) return false;
  if (parsed.action) {
    if (parsed.action->verb == ActionVerb::Break) return true;
    if (modeless_) {
      switch (modeless_(*parsed.action, atCommandPrompt)) {
        case ModelessOutcome::Taken: return false;
        case ModelessOutcome::CancelPrompt: return true;
        case ModelessOutcome::NotTaken: break;
      }
    }
  }
  const std::wstring waiter = promptName(prompt);
  if (strict_) {
    throw StrictInputStop(waiter, line,
                          "strict input: " + toUtf8(waiter) + " got the action \"" + toUtf8(line) +
                              "\", which no dialog takes");
  }
  showNotice(L"Azione \"" + line + L"\" ignorata: " +
             (parsed.action ? std::wstring(L"nessuna finestra di dialogo la attende") : parsed.error) + L".");
  return false;
}

// --- Dialogs, boxes and choosers ---

ActionRead InputStream::readAction(std::wstring_view waiter, std::wstring_view defaultChoice) {
  for (;;) {
    if (!fillSkippingComments()) return {ActionRead::Kind::EndOfInput, {}};
    const std::wstring_view text = pending_->text;
    // Esc is turned into a Cancel action that carries the echoed line.
    if (isEscape(text)) {
      Action cancel;
      cancel.verb = ActionVerb::Cancel;
      cancel.line = consume(EchoPlace::OwnLine);
      return {ActionRead::Kind::Action, std::move(cancel)};
    }
    if (isAction(text)) {
      const std::wstring line = consume(EchoPlace::OwnLine);
      ActionParse parsed = parseAction(line);
      if (showsHelp(parsed)) continue;
      if (parsed.action) return {ActionRead::Kind::Action, std::move(*parsed.action)};
      // A malformed action is noted and skipped, and reading goes on.
      showNotice(L"Azione \"" + line + L"\" rifiutata: " + parsed.error + L".");
      continue;
    }
    if (takeDefaultForNonAction(waiter, defaultChoice)) return {ActionRead::Kind::TakeDefault, {}};
  }
}

// The one rule for a waiter whose next line is not an action. Returns true when the default is
// taken (the line stays unread), false when the line was refused and reading goes on.
bool InputStream::takeDefaultForNonAction(std::wstring_view waiter, std::wstring_view defaultChoice) {
  const std::wstring line = pending_->text;
  if (strict_) {
    throw StrictInputStop(std::wstring(waiter), line,
                          "strict input: " + toUtf8(waiter) + " waited for an @ action and got \"" + toUtf8(line) +
                              "\"");
  }
  // A line typed at the terminal is consumed, because the person sees it answered. Enter takes the
  // default; any other line is explained, and the waiter waits again.
  if (pending_->origin == LineOrigin::Terminal) {
    consume(EchoPlace::OwnLine);
    if (line.empty()) return true;  // Enter takes the default button
    showNotice(
        std::wstring(waiter) +
        L" attende un'azione @ (per esempio @ok, @cancel, @answer yes; @help le elenca tutte); Invio sceglie \"" +
        std::wstring(defaultChoice) + L"\".");
    return false;
  }
  // A script line is left pending for whoever reads next, and the waiter takes its default.
  showNotice(std::wstring(waiter) + L": la riga \"" + line + L"\" non è un'azione @ e resta da leggere; " +
             (defaultChoice.empty() ? std::wstring(L"presa la scelta predefinita.")
                                    : L"scelto il pulsante predefinito \"" + std::wstring(defaultChoice) + L"\"."));
  return true;
}

// --- Peeking and breaks ---

std::optional<std::wstring> InputStream::peekLine() {
  // Comments are consumed first; the line returned is a copy, and it stays pending.
  if (!fillSkippingComments()) return std::nullopt;
  return pending_->text;
}

bool InputStream::userBreak() {
  if (takePendingInterrupt()) return true;
  // With nothing pending and the terminal next, reading would block until something is typed, so
  // no break is assumed.
  if (!pending_ && nextReadIsTerminal()) return false;
  // A pending line that is not @break stays pending for the next reader. At end of input there is
  // no break.
  if (!fillSkippingComments() || !isBreakAction(pending_->text)) return false;
  consume(EchoPlace::OwnLine);
  return true;
}

// Only records the interrupt; userBreak collects it later.
void InputStream::interrupt() { noteInterrupt(); }

// --- Configuration ---

std::error_code InputStream::setScriptFile(const std::filesystem::path& file) {
  std::vector<std::wstring> lines;
  if (std::error_code error = readLinesOfFile(file, lines)) return error;
  // Pushed in front, so the script is read before the current source. A line already pending is
  // still read first. On a read error nothing changes.
  sources_.push_front(std::make_unique<LineListSource>(std::move(lines), LineOrigin::Script));
  scriptRun_ = true;
  return {};
}

void InputStream::setStrict(bool strict) { strict_ = strict; }

void InputStream::useLinesForTest(std::vector<std::wstring> lines, LineOrigin origin) {
  sources_.clear();
  sources_.push_back(std::make_unique<LineListSource>(std::move(lines), origin));
  pending_.reset();
  // Any interrupt noted earlier is discarded along with the old sources.
  takePendingInterrupt();
  scriptRun_ = origin == LineOrigin::Script;
}

void InputStream::useStandardInput() {
  sources_.clear();
  sources_.push_back(std::make_unique<StandardInputSource>());
  pending_.reset();
  takePendingInterrupt();
  // scriptRun_ follows the origin that the standard-input source reports.
  scriptRun_ = sources_.front()->origin() == LineOrigin::Script;
}

ModelessHandler InputStream::setModelessHandler(ModelessHandler handler) {
  // Returns the handler it replaces, so the caller can restore it.
  std::swap(handler, modeless_);
  return handler;
}

// --- Programs ---

int runUnderStrictInput(const std::function<int()>& mainLoop) {
  // Only StrictInputStop is caught; any other exception goes on to the caller.
  try {
    return mainLoop();
  } catch (const StrictInputStop& stop) {
    writeDiagnostic(std::string_view(stop.what()));
    return 2;
  }
}

}  // namespace duvrak
