/*
 * Builds the whole help text in one string and prints it once. The text holds a fixed guide, then
 * the host's commands with their local names. After them come the commands registered on the
 * command stack, under a heading for each command group, and then the action list. NameLines packs
 * names into indented lines that wrap before going past kLineWidth. The list's final line break is
 * dropped before printing.
 */
#include "cadhost/commands/HelpCommand.h"

#include <memory>
#include <string>
#include <string_view>

#include "accmd.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/BuiltinCommands.h"
#include "duvrak/InputAction.h"

namespace duvrak::host {

namespace {

constexpr std::size_t kLineWidth = 100;
constexpr std::wstring_view kIndent = L"  ";

// Adds the names to `text` in lines of at most kLineWidth characters, each line indented.
class NameLines {
 public:
  void add(std::wstring_view name) {
    // Wraps only when the line already holds a name, so an overlong name still gets a line to
    // itself. Example: a 95-character line plus a 6-character name gives 95+1+6=102 > 100, so the
    // line is flushed first.
    if (!line_.empty() && line_.size() + 1 + name.size() > kLineWidth) flush();
    line_ += line_.empty() ? std::wstring(kIndent) : L" ";
    line_ += name;
  }
  std::wstring take() {
    flush();
    // The open line is flushed first so its names are not lost.
    return std::move(text_);
  }

 private:
  void flush() {
    if (line_.empty()) return;
    text_ += line_ + L"\n";
    line_.clear();
  }
  std::wstring text_;
  std::wstring line_;
};

std::wstring hostCommands() {
  NameLines lines;
  for (const BuiltinCommand& command : builtinCommands()) {
    std::wstring names(command.globalName);
    // A command whose local name differs is listed as GLOBAL/local; equal names appear once.
    if (command.localName != command.globalName) names += L"/" + std::wstring(command.localName);
    lines.add(names);
  }
  return lines.take();
}

// The commands on the command stack, group by group, by global name.
std::wstring moduleCommands() {
  std::wstring text;
  const std::unique_ptr<AcEdCommandIterator> commands(acedRegCmds->iterator());
  std::wstring group;
  NameLines lines;
  for (; commands && !commands->done(); commands->next()) {
    const AcEdCommand* command = commands->command();
    if (command == nullptr) continue;
    // A heading is written whenever consecutive commands differ in group; the previous group's
    // names are flushed before it.
    if (const std::wstring current = commands->commandGroup(); current != group) {
      text += lines.take();
      group = current;
      text += L"Gruppo " + group + L":\n";
    }
    lines.add(command->globalName());
  }
  text += lines.take();
  // With no registered commands the text stays empty and a placeholder line is shown instead.
  return text.empty() ? L"  (nessun modulo ha aggiunto comandi)\n" : text;
}

}  // namespace

void runHelpCommand(Host&) {
  std::wstring text =
      L"Guida della riga di comando (nessuna finestra di guida si apre qui, e in un terminale i tasti "
      L"funzione come F1 non arrivano al programma).\n"
      L"Ogni riga è un comando o la risposta alla richiesta in corso: una riga vuota è Invio, ^C è Esc, una riga "
      L"che comincia con ; è un commento.\n"
      L"Punti: x,y o x,y,z. Oggetti: un punto su di essi o #maniglia. Selezioni: W x1,y1 x2,y2, C x1,y1 x2,y2, "
      L"ALL, P o #maniglia, una per riga, finite da una riga vuota.\n"
      L"Per aprire un disegno (DXF): OPEN e il suo percorso, oppure il percorso sulla riga di comando del "
      L"programma; SAVE e SAVEAS lo salvano, QUIT chiude il programma.\n"
      L"Comandi del programma (nome inglese/nome italiano):\n";
  text += hostCommands();
  text += L"Comandi dei moduli caricati:\n";
  text += moduleCommands();
  text += actionList();
  // printLine puts the text on lines of its own; the list's last line break is its own.
  text.pop_back();
  printLine(text);
}

}  // namespace duvrak::host
