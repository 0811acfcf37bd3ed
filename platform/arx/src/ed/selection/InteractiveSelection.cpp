/*
 * Runs the interactive object selection. Session loops: it first takes any set or entity queued by
 * acedCommand, otherwise it asks for a line and reads it as an option, a handle, a window or a
 * point, offers what that names to the SelectionBuilder, then reports the outcome and highlights
 * what was added. An empty line ends the loop with RTNORM; a failed line prompt or a cancelled
 * corner prompt ends it with RTCAN. Session remembers the entities it highlighted and unhighlights
 * them on destruction, so earlier highlights remain.
 */
#include "InteractiveSelection.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ed/LastPoint.h"
#include "ed/PointInput.h"
#include "ed/PointPrompt.h"
#include "ed/PromptSession.h"
#include "Highlight.h"
#include "SelectionQueries.h"
#include "SelectionSetStore.h"
#include "adscodes.h"
#include "dbmain.h"
#include "duvrak/CaseFold.h"
#include "duvrak/CommandAnswers.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"

namespace duvrak::ed {

namespace {

constexpr wchar_t kPrompt[] = L"\nSelezionare oggetti: ";
constexpr wchar_t kFirstCorner[] = L"\nSpecificare primo angolo: ";
constexpr wchar_t kOppositeCorner[] = L"\nSpecificare angolo opposto: ";
constexpr wchar_t kInvalid[] =
    L"*Non valido*\nÈ necessario un punto o W (finestra), C (interseca), ALL, P (precedente), L (ultimo), #maniglia.";

// Splits on whitespace, so a blank line gives no words.
std::vector<std::wstring> wordsOf(const std::wstring& line) {
  std::wistringstream stream(line);
  std::vector<std::wstring> words;
  for (std::wstring word; stream >> word;) words.push_back(word);
  return words;
}

// A word of an option, typed with or without the "_" of its global form.
bool isOption(const std::wstring& word, std::initializer_list<std::wstring_view> names) {
  // Only one leading underscore is stripped and case is ignored, so "_all" matches ALL.
  const std::wstring_view bare = !word.empty() && word.front() == L'_' ? std::wstring_view(word).substr(1) : word;
  for (std::wstring_view name : names) {
    if (equalNoCase(bare, name)) return true;
  }
  return false;
}

// What one answer selects; nothing when the answer is none of the selection's forms (RTCAN
// in `status` when a corner prompt was cancelled).
struct LineReading {
  // nullopt means the line is no selection form; an empty vector means a form that found nothing.
  std::optional<std::vector<AcDbObjectId>> candidates;
  int status = RTNORM;
};

class Session {
 public:
  Session(AcDbDatabase& database, SelectionBuilder& selection) : mDatabase(database), mSelection(selection) {}
  // Runs however run ended and touches only entities this session highlighted.
  ~Session() {
    for (const AcDbObjectId& id : mHighlightedHere) setHighlighted(id, false);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  int run() {
    for (;;) {
      // Queued answers are used before any line is asked; each is added and reported, then the
      // loop looks again.
      if (std::optional<std::vector<AcDbObjectId>> queued = takeQueuedAnswer()) {
        report(mSelection.add(*queued));
        continue;
      }
      std::wstring line;
      // Any failure of the line prompt, Esc or the end of input, ends the selection as RTCAN.
      if (askForLine(kPrompt, line) != RTNORM) return RTCAN;
      const std::vector<std::wstring> words = wordsOf(line);
      // A blank line counts as Enter: the selection ends normally, possibly empty.
      if (words.empty()) return RTNORM;
      const LineReading reading = read(words);
      // Only a failed corner prompt sets a status other than RTNORM.
      if (reading.status != RTNORM) return reading.status;
      if (!reading.candidates) {
        // The line is refused with the hint and the prompt is asked again; nothing is added.
        showRefusal(kInvalid, kPrompt);
        continue;
      }
      report(mSelection.add(*reading.candidates));
    }
  }

 private:
  // A set or an entity that acedCommand queued for this prompt, taken whole.
  std::optional<std::vector<AcDbObjectId>> takeQueuedAnswer() {
    const CommandAnswer* answer = peekCommandAnswer();
    // Answers of other types are left queued for their own prompt.
    if (answer == nullptr || (answer->type != RTPICKS && answer->type != RTENAME)) return std::nullopt;
    std::vector<AcDbObjectId> candidates;
    if (answer->type == RTPICKS) {
      if (const SelectionSet* set = SelectionSetStore::instance().find(answer->name)) candidates = set->ids();
    } else if (const AcDbObjectId id = entityOf(answer->name); isMainEntity(mDatabase, id)) {
      candidates.push_back(id);
    }
    // Dropped even when the set is unknown or the entity is not a main entity, which then reports
    // "0 trovato(i)".
    dropCommandAnswer();
    transcript().write(kPrompt);
    return candidates;
  }

  LineReading read(const std::vector<std::wstring>& words) {
    const std::wstring& first = words.front();
    if (words.size() == 1) {
      // One-word options are tried before point parsing, so "L" and "P" never reach parsePoint.
      if (isOption(first, {L"ALL", L"TUTTO"})) return {entitiesOfCurrentSpace(mDatabase)};
      if (isOption(first, {L"P"})) return {SelectionSetStore::instance().previous(mDatabase)};
      if (isOption(first, {L"L"})) return {single(lastEntity(mDatabase))};
      if (first.size() > 1 && first.front() == L'#') {
        return {single(entityOfHandle(mDatabase, std::wstring_view(first).substr(1)))};
      }
    }
    // W or C alone asks for both corners; followed by two words, those are the corners, e.g. "C
    // 0,0 10,10". Any other word count falls through to point parsing.
    if (isOption(first, {L"W", L"C"}) && (words.size() == 1 || words.size() == 3)) {
      return window(words, isOption(first, {L"C"}));
    }
    // Words are joined with no space, so "10, 20" is parsed as "10,20".
    std::wstring joined = first;
    for (std::size_t index = 1; index < words.size(); ++index) joined += words[index];
    if (const std::optional<AcGePoint3d> point = parsePoint(joined, lastPoint())) {
      setLastPoint(*point);
      // No entity at the point gives an empty list, which is reported as 0 found, not refused.
      return {single(entityAtPoint(mDatabase, *point))};
    }
    return {};
  }

  LineReading window(const std::vector<std::wstring>& words, bool crossing) {
    AcGePoint3d corners[2];
    if (words.size() == 3) {
      for (int index = 0; index < 2; ++index) {
        const std::optional<AcGePoint3d> corner = parsePoint(words[index + 1], lastPoint());
        // A corner that is no point makes the line unreadable, so it is refused, not cancelled.
        if (!corner) return {};
        corners[index] = *corner;
      }
    } else {
      // Enter is refused at both corner prompts.
      const InputControl noEnter{RSG_NONULL, {}};
      int status = askPoint(nullptr, kFirstCorner, noEnter, corners[0]);
      ads_point base;
      toAdsPoint(corners[0], base);
      // The first corner is the base point of the opposite-corner prompt.
      if (status == RTNORM) status = askPoint(base, kOppositeCorner, noEnter, corners[1]);
      // A failure at either corner prompt ends the whole selection as RTCAN.
      if (status != RTNORM) return {std::nullopt, RTCAN};
    }
    return {entitiesInWindow(mDatabase, corners[0], corners[1], crossing)};
  }

  static std::vector<AcDbObjectId> single(AcDbObjectId id) {
    // A null id, from an unknown handle or empty space, selects nothing instead of failing.
    return id.isNull() ? std::vector<AcDbObjectId>{} : std::vector<AcDbObjectId>{id};
  }

  // "2 trovato(i)", then with what the set held before: "1 trovato(i) (1 duplicato(i)), 3 in totale".
  void report(const SelectionBuilder::Addition& addition) {
    for (const AcDbObjectId& id : addition.added) {
      // Only entities not already highlighted, and that could be highlighted, are remembered for
      // unhighlighting.
      if (!isHighlighted(id) && setHighlighted(id, true)) mHighlightedHere.push_back(id);
    }
    std::wstring text = formatWideV(L"%d trovato(i)", static_cast<int>(addition.found()));
    if (addition.duplicates > 0) text += formatWideV(L" (%d duplicato(i))", static_cast<int>(addition.duplicates));
    const std::size_t total = mSelection.entities().size();
    // The total is left off until a report has been made with a non-empty set: "0 trovato(i)",
    // then "2 trovato(i)", then "1 trovato(i), 3 in totale".
    if (mReported && total > 0) text += formatWideV(L", %d in totale", static_cast<int>(total));
    mReported = mReported || total > 0;
    Transcript& out = transcript();
    out.beginLine();
    out.write(text);
  }

  AcDbDatabase& mDatabase;
  SelectionBuilder& mSelection;
  std::vector<AcDbObjectId> mHighlightedHere;
  bool mReported = false;
};

}  // namespace

int selectInteractively(AcDbDatabase& database, SelectionBuilder& selection) {
  Session session(database, selection);
  return session.run();
}

}  // namespace duvrak::ed
