/*
 * Implements acedCommand and acedCmd: both turn their arguments into a queue of answers, from type
 * and value pairs ended by 0 or RTNONE or from a resbuf chain, and run it. The queue becomes a
 * CommandAnswerFrame; each string taken at the command level names a command, whose prompts then
 * take the items after it through readCommandPromptAnswer. A bad list, a non-string where a
 * command is due, or a failed or refused command gives RTERROR; a cancelled prompt gives RTCAN;
 * otherwise RTNORM.
 */
#include <cstdarg>
#include <deque>
#include <optional>
#include <string>

#include "CommandAnswerFrames.h"
#include "acedcommand.h"
#include "adscodes.h"
#include "duvrak/EditorCommands.h"
#include "duvrak/HostServices.h"
#include "duvrak/Transcript.h"

namespace duvrak::ed {

namespace {

using Items = std::deque<CommandAnswer>;

void copyPoint(const ads_real* from, ads_real* to, bool threeD) {
  to[X] = from[X];
  to[Y] = from[Y];
  // A 2D point's Z is set to 0 rather than read.
  to[Z] = threeD ? from[Z] : 0.0;
}

// The items of acedCommand's argument list; nothing for an unknown type or a null value.
std::optional<Items> itemsOf(int type, va_list& arguments) {
  Items items;
  // The next type is read after each value, so the caller's type and value pairs must match in
  // order.
  for (; type != 0 && type != RTNONE; type = va_arg(arguments, int)) {
    CommandAnswer item;
    item.type = type;
    switch (type) {
      case RTSTR: {
        const ACHAR* text = va_arg(arguments, const ACHAR*);
        if (text == nullptr) return std::nullopt;
        item.text = text;
        break;
      }
      case RTPOINT:
      case RT3DPOINT: {
        const ads_real* point = va_arg(arguments, const ads_real*);
        if (point == nullptr) return std::nullopt;
        copyPoint(point, item.point, type == RT3DPOINT);
        break;
      }
      case RTSHORT:
      // Short and real values reach va_arg promoted to int and double.
      case RTLONG: item.integer = va_arg(arguments, int); break;
      case RTREAL: item.real = va_arg(arguments, double); break;
      case RTENAME:
      case RTPICKS: {
        const Adesk::LongPtr* name = va_arg(arguments, const Adesk::LongPtr*);
        if (name == nullptr) return std::nullopt;
        item.name[0] = name[0];
        item.name[1] = name[1];
        break;
      }
      default: return std::nullopt;
    }
    items.push_back(std::move(item));
  }
  return items;
}

// The items of acedCmd's list; nothing for an unknown type or a null text.
std::optional<Items> itemsOf(const resbuf* list) {
  Items items;
  for (; list != nullptr && list->restype != RTNONE; list = list->rbnext) {
    CommandAnswer item;
    item.type = list->restype;
    switch (list->restype) {
      case RTSTR:
        if (list->resval.rstring == nullptr) return std::nullopt;
        item.text = list->resval.rstring;
        break;
      case RTPOINT:
      // A resbuf point always has three coordinates; RTPOINT still takes Z as 0.
      case RT3DPOINT: copyPoint(list->resval.rpoint, item.point, list->restype == RT3DPOINT); break;
      case RTSHORT: item.integer = list->resval.rint; break;
      case RTLONG: item.integer = list->resval.rlong; break;
      case RTREAL: item.real = list->resval.rreal; break;
      case RTENAME:
      case RTPICKS:
        item.name[0] = list->resval.rlname[0];
        item.name[1] = list->resval.rlname[1];
        break;
      default: return std::nullopt;
    }
    items.push_back(std::move(item));
  }
  return items;
}

bool isBlank(const std::wstring& text) { return text.find_first_not_of(L" \t") == std::wstring::npos; }

// Runs the commands the items name, each taking the items after it as its answers.
int runCommandItems(std::optional<Items> items) {
  if (!items) return RTERROR;
  editorCommandBoundary();
  HostServices* host = hostServices();
  // Without a host an empty list still succeeds; any command is an error.
  if (host == nullptr) return items->empty() ? RTNORM : RTERROR;
  CommandAnswerFrame frame(std::move(*items));
  // Answers a command left unused stay queued, so the next item taken must be a string naming a
  // command.
  while (std::optional<CommandAnswer> item = frame.take()) {
    if (item->type != RTSTR) return RTERROR;
    // A blank string stands for Enter at the command prompt and runs nothing.
    if (isBlank(item->text)) continue;  // Enter at the command prompt
    Transcript& out = transcript();
    out.beginLine();
    out.write(L"Comando: " + item->text + L"\n");
    // Cleared so a previous command's cancellation does not end the next one.
    frame.resetNotes();
    // A refused answer fails the call even when the command itself ran.
    if (!host->runCommand(item->text) || frame.hadRefusedAnswer()) return RTERROR;
    if (frame.wasCancelled()) return RTCAN;
  }
  return RTNORM;
}

}  // namespace

}  // namespace duvrak::ed

extern "C" int acedCommand(int type, ...) {
  va_list arguments;
  va_start(arguments, type);
  std::optional<duvrak::ed::Items> items = duvrak::ed::itemsOf(type, arguments);
  va_end(arguments);
  return duvrak::ed::runCommandItems(std::move(items));
}

extern "C" int acedCmd(const resbuf* items) { return duvrak::ed::runCommandItems(duvrak::ed::itemsOf(items)); }
