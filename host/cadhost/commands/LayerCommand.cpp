/*
 * Runs the layer command as a loop of option prompts until Enter or Esc. Each option acts on the
 * layer table of the drawing from drawingToDrawIn. Make adds a missing layer and makes it current,
 * Set makes an existing one current, and New adds each layer of a comma list. The state options
 * apply one change function from kStateOptions to each layer whose name matches a wildcard list.
 * runOption compares the global keyword that acedGetKword returns with the English names, ignoring
 * case.
 */
#include "cadhost/commands/LayerCommand.h"

#include <memory>
#include <string>
#include <vector>

#include "acdbutil.h"
#include "acedads.h"
#include "acutstr.h"
#include "adscodes.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/NewEntities.h"
#include "dbobjptr.h"
#include "dbsymtb.h"
#include "duvrak/CaseFold.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

// The Italian keywords before '_' are the typed forms and the English ones after it are the global
// forms returned; both lists hold nine entries in matching order.
constexpr wchar_t kOptions[] =
    L"Crea Imposta Nuovo ON OFF Congela SCongela BLocca SBlocca _ Make Set New ON OFF Freeze Thaw LOck Unlock";
constexpr wchar_t kOptionsPrompt[] =
    L"Immettere un'opzione [Crea/Imposta/Nuovo/ON/OFF/Congela/SCongela/BLocca/SBlocca]: ";

// Asks for a text answer, blanks included; nothing on Esc.
bool askText(const wchar_t* prompt, std::wstring& answer) {
  transcript().beginLine();
  // The first argument 1 lets the answer contain spaces.
  ACHAR typed[ACED_STRING_LENGTH + 1] = {};
  if (acedGetString(1, prompt, typed) != RTNORM) return false;
  answer = typed;
  while (!answer.empty() && answer.back() == L' ') answer.pop_back();
  while (!answer.empty() && answer.front() == L' ') answer.erase(answer.begin());
  return true;
}

// The layer's id; null when the drawing has none of that name.
AcDbObjectId findLayer(AcDbDatabase& database, const std::wstring& name) {
  AcDbLayerTable* table = nullptr;
  if (database.getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId id;
  // Any failure of getAt gives a null id.
  if (table->getAt(name.c_str(), id) != Acad::eOk) id = AcDbObjectId::kNull;
  table->close();
  return id;
}

// The layer, added with the default colour and linetype when missing; null, said, for a name
// that is no valid layer name.
AcDbObjectId makeLayer(AcDbDatabase& database, const std::wstring& name) {
  if (const AcDbObjectId existing = findLayer(database, name); !existing.isNull()) return existing;
  // The name is checked only when a new layer is to be added.
  if (acdbSNValid(name.c_str(), 0) != RTNORM) {
    printLine(formatWideV(L"Nome di layer non valido: \"%s\".", name.c_str()));
    return AcDbObjectId::kNull;
  }
  AcDbLayerTable* table = nullptr;
  if (database.getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  auto record = std::make_unique<AcDbLayerTableRecord>();
  record->setName(name.c_str());
  AcDbObjectId id;
  // The table takes the record only after add succeeds; otherwise the unique_ptr deletes it and
  // the id is null.
  if (table->add(id, record.get()) == Acad::eOk) {
    record.release()->close();
  } else {
    id = AcDbObjectId::kNull;
  }
  table->close();
  return id;
}

// The names of a comma-separated list, blanks around each dropped, empty ones skipped.
std::vector<std::wstring> splitList(const std::wstring& list) {
  std::vector<std::wstring> names;
  size_t start = 0;
  // The <= bound and start = end + 1 let trailing commas give empty pieces that are dropped: "A,
  // B,," gives A and B.
  while (start <= list.size()) {
    size_t end = list.find(L',', start);
    if (end == std::wstring::npos) end = list.size();
    std::wstring name = list.substr(start, end - start);
    while (!name.empty() && name.back() == L' ') name.pop_back();
    while (!name.empty() && name.front() == L' ') name.erase(name.begin());
    if (!name.empty()) names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
}

void setCurrent(AcDbDatabase& database, AcDbObjectId layerId, const std::wstring& name) {
  AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId, AcDb::kForRead);
  // Only a frozen layer is refused as current.
  if (layer.openStatus() == Acad::eOk && layer->isFrozen()) {
    printLine(formatWideV(L"Impossibile rendere corrente il layer congelato \"%s\".", name.c_str()));
    return;
  }
  // The record is closed before setClayer changes the database's current layer.
  layer.close();
  database.setClayer(layerId);
}

void makeOption(AcDbDatabase& database) {
  std::wstring name;
  if (!askText(L"Immettere il nome del nuovo layer (diventa il layer corrente): ", name) || name.empty()) return;
  const AcDbObjectId id = makeLayer(database, name);
  if (!id.isNull()) setCurrent(database, id, name);
}

void setOption(AcDbDatabase& database) {
  std::wstring name;
  if (!askText(L"Immettere il nome del layer da rendere corrente: ", name) || name.empty()) return;
  const AcDbObjectId id = findLayer(database, name);
  if (id.isNull()) {
    printLine(formatWideV(L"Impossibile trovare il layer \"%s\".", name.c_str()));
    return;
  }
  setCurrent(database, id, name);
}

void newOption(AcDbDatabase& database) {
  std::wstring list;
  if (!askText(L"Immettere i nomi dei nuovi layer: ", list)) return;
  // Each name is handled on its own: an invalid one is reported and the rest are still added.
  for (const std::wstring& name : splitList(list)) makeLayer(database, name);
}

// The options that change the state of the layers a typed list names.
struct StateOption {
  const wchar_t* global;
  const wchar_t* prompt;
  // Receives the layer opened for write and whether it is the current layer; only freeze uses that
  // flag.
  void (*change)(AcDbLayerTableRecord& layer, bool isCurrent);
};

void freeze(AcDbLayerTableRecord& layer, bool isCurrent) {
  // The current layer cannot be frozen; it is reported and left as it is.
  if (isCurrent) {
    printLine(L"Impossibile congelare il layer corrente.");
    return;
  }
  layer.setIsFrozen(true);
}

const StateOption kStateOptions[] = {
    {L"ON", L"Immettere l'elenco dei layer da attivare: ",
     [](AcDbLayerTableRecord& layer, bool) { layer.setIsOff(false); }},
    {L"OFF", L"Immettere l'elenco dei layer da disattivare: ",
     [](AcDbLayerTableRecord& layer, bool) { layer.setIsOff(true); }},
    {L"Freeze", L"Immettere l'elenco dei layer da congelare: ", freeze},
    {L"Thaw", L"Immettere l'elenco dei layer da scongelare: ",
     [](AcDbLayerTableRecord& layer, bool) { layer.setIsFrozen(false); }},
    {L"LOck", L"Immettere l'elenco dei layer da bloccare: ",
     [](AcDbLayerTableRecord& layer, bool) { layer.setIsLocked(true); }},
    {L"Unlock", L"Immettere l'elenco dei layer da sbloccare: ",
     [](AcDbLayerTableRecord& layer, bool) { layer.setIsLocked(false); }},
};

// Asks for a list of names or patterns and changes each layer that matches it.
void changeLayers(AcDbDatabase& database, const StateOption& option) {
  std::wstring list;
  if (!askText(option.prompt, list) || list.empty()) return;
  AcDbLayerTable* table = nullptr;
  if (database.getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
  // The ids are copied out so the table is closed before each record is opened for write.
  const std::vector<AcDbObjectId> ids = table->recordIds();
  table->close();
  int matched = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForWrite);
    if (layer.openStatus() != Acad::eOk) continue;
    const ACHAR* name = nullptr;
    layer->getName(name);
    // The third argument true ignores case; the list may hold several comma-separated patterns,
    // such as "WALL*,DOOR".
    if (acutWcMatchEx(name, list.c_str(), true) != RTNORM) continue;
    ++matched;
    // The comparison with clayer tells the change whether this layer is current, so freeze can
    // refuse it.
    option.change(*layer, id == database.clayer());
  }
  // With no match, the typed list is echoed back in the message.
  if (matched == 0) printLine(formatWideV(L"Nessun layer corrisponde a \"%s\".", list.c_str()));
}

void runOption(AcDbDatabase& database, std::wstring_view option) {
  // The value compared is the global keyword, so typing Crea reaches Make.
  if (equalNoCase(option, L"Make")) return makeOption(database);
  if (equalNoCase(option, L"Set")) return setOption(database);
  if (equalNoCase(option, L"New")) return newOption(database);
  for (const StateOption& state : kStateOptions) {
    if (equalNoCase(option, state.global)) return changeLayers(database, state);
  }
}

}  // namespace

void runLayerCommand(Host& host) {
  AcDbDatabase* database = drawingToDrawIn(host);
  if (database == nullptr) return;
  for (;;) {
    transcript().beginLine();
    acedInitGet(0, kOptions);
    ACHAR option[ACED_INPUT_BUFFER] = {};
    const int status = acedGetKword(kOptionsPrompt, option, ACED_INPUT_BUFFER);
    // Esc reports the cancel and leaves the loop; any other status except RTNORM ends it without a
    // message.
    if (status == RTCAN) {
      printCancelled();
      return;
    }
    if (status != RTNORM) return;  // Enter ends the command
    // After each option the loop asks again, so several options can run in one command.
    runOption(*database, option);
  }
}

}  // namespace duvrak::host
