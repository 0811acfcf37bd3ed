#include "cadhost/commands/AttributeEditCommand.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "acedads.h"
#include "cadhost/CommandLineIo.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbsymtb.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

// The longest value a question takes.
constexpr std::size_t kValueBuffer = 2048;

// One attribute of the reference as the command edits it.
struct EditedAttribute {
  AcDbObjectId id;
  std::wstring prompt;
  std::wstring value;
  bool changed = false;
};

// The prompts of the block's attribute definitions by tag (a later definition wins).
std::unordered_map<std::wstring, std::wstring> definitionPrompts(AcDbObjectId blockId) {
  std::unordered_map<std::wstring, std::wstring> prompts;
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
  if (block.openStatus() != Acad::eOk) return prompts;
  for (const AcDbObjectId& entityId : block->entityIds()) {
    AcDbObjectPointer<AcDbAttributeDefinition> definition(entityId, AcDb::kForRead);
    if (definition.openStatus() == Acad::eOk) {
      prompts[definition->tagConst()] = definition->promptConst();
    }
  }
  return prompts;
}

// The reference's non-constant attributes in order, each asked with its definition's prompt (the
// tag when the definition has none); nothing when `entityId` is no block reference.
std::optional<std::vector<EditedAttribute>> editableAttributes(AcDbObjectId entityId) {
  AcDbObjectPointer<AcDbBlockReference> blockRef(entityId, AcDb::kForRead);
  if (blockRef.openStatus() != Acad::eOk) return std::nullopt;
  const std::unordered_map<std::wstring, std::wstring> prompts = definitionPrompts(blockRef->blockTableRecord());
  std::vector<EditedAttribute> edited;
  const std::unique_ptr<AcDbObjectIterator> attributes(blockRef->attributeIterator());
  if (attributes == nullptr) return edited;
  for (attributes->start(); !attributes->done(); attributes->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
    if (attribute.openStatus() != Acad::eOk || attribute->isConstant()) continue;
    const std::wstring tag = attribute->tagConst();
    const auto prompt = prompts.find(tag);
    edited.push_back({attributes->objectId(), prompt != prompts.end() && !prompt->second.empty() ? prompt->second : tag,
                      attribute->textStringConst()});
  }
  return edited;
}

// Asks for the attribute's value; Enter keeps it. False when the person ended the command.
bool askValue(EditedAttribute& attribute) {
  const std::wstring prompt = formatWideV(L"%s <%s>: ", attribute.prompt.c_str(), attribute.value.c_str());
  for (;;) {
    std::array<ACHAR, kValueBuffer> typed{};
    transcript().beginLine();
    const int status = acedGetStringB(1, prompt.c_str(), typed.data(), typed.size());
    if (status == RTINPUTTRUNCATED) {
      printLine(formatWideV(L"Il valore può avere al massimo %d caratteri.", static_cast<int>(kValueBuffer - 1)));
      continue;
    }
    if (status != RTNORM) return false;
    if (typed[0] != L'\0') {
      attribute.value = typed.data();
      attribute.changed = true;
    }
    return true;
  }
}

// Writes the changed values together: every attribute is opened for write first, so that one that
// cannot be (a locked layer) leaves them all as they were.
Acad::ErrorStatus writeValues(const std::vector<EditedAttribute>& edited) {
  std::vector<AcDbObjectPointer<AcDbAttribute>> opened(edited.size());
  for (std::size_t i = 0; i < edited.size(); ++i) {
    if (!edited[i].changed) continue;
    if (const Acad::ErrorStatus status = opened[i].open(edited[i].id, AcDb::kForWrite); status != Acad::eOk) {
      return status;
    }
  }
  for (std::size_t i = 0; i < edited.size(); ++i) {
    if (edited[i].changed) opened[i]->setTextString(edited[i].value.c_str());
  }
  return Acad::eOk;
}

}  // namespace

void runAttributeEditCommand(Host&) {
  ads_name picked{};
  ads_point pickPoint{};
  transcript().beginLine();
  const int pick = acedEntSel(L"Selezionare il riferimento al blocco: ", picked, pickPoint);
  if (pick == RTCAN) {
    printCancelled();
    return;
  }
  if (pick != RTNORM) {
    printLine(L"Nessun oggetto trovato.");
    return;
  }
  AcDbObjectId entityId;
  if (acdbGetObjectId(entityId, picked) != Acad::eOk) return;

  std::optional<std::vector<EditedAttribute>> edited = editableAttributes(entityId);
  if (!edited) {
    printLine(L"L'oggetto selezionato non è un riferimento a un blocco.");
    return;
  }
  if (edited->empty()) {
    printLine(L"Il blocco non ha attributi modificabili.");
    return;
  }
  for (EditedAttribute& attribute : *edited) {
    if (!askValue(attribute)) {
      printCancelled();
      return;
    }
  }
  const Acad::ErrorStatus written = writeValues(*edited);
  if (written == Acad::eOnLockedLayer) {
    printLine(L"Il blocco si trova su un layer bloccato: attributi non modificati.");
  } else if (written != Acad::eOk) {
    printLine(L"Impossibile modificare gli attributi del blocco.");
  }
}

}  // namespace duvrak::host
