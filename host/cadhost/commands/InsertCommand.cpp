/*
 * Inserts a block reference from command-line answers. The block comes from the drawing's block
 * table or is built from a drawing file. The command then asks for the point, the X and Y scales,
 * the rotation and the values of the block's non-constant attributes. Only after every answer does
 * it append the reference and attach one attribute per collected value. askAttributeValues records
 * definition ids and texts, which addAttributes turns into attributes placed with the reference's
 * transform.
 */
#include "cadhost/commands/InsertCommand.h"

#include <share.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acadstrc.h"
#include "acedads.h"
#include "adscodes.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/EntityPrompts.h"
#include "cadhost/commands/NewEntities.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbsymtb.h"
#include "duvrak/DrawingFiles.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

// One attribute to create: the definition it is built from and the text it gets.
struct AttributeValue {
  AcDbObjectId definition;
  std::wstring text;
};

std::optional<AcDbObjectId> existingBlock(AcDbDatabase& database, const std::wstring& name) {
  AcDbObjectPointer<AcDbBlockTable> blocks(database.blockTableId(), AcDb::kForRead);
  AcDbObjectId id;
  // A failed table open and a missing name both give nothing, so the caller falls back to a file.
  if (blocks.openStatus() != Acad::eOk || blocks->getAt(name.c_str(), id) != Acad::eOk) return std::nullopt;
  return id;
}

// The drawing file `file` names, found as the host finds files ("<name>.dwg" when it has no
// extension); nothing, said, when there is none.
std::optional<std::wstring> findBlockDrawing(std::wstring file) {
  const std::size_t name = file.find_last_of(L"\\/");
  // A dot counts only after the last separator: "c:\a.b\door" becomes "c:\a.b\door.dwg", while
  // "door.dxf" is kept as typed.
  if (file.find(L'.', name == std::wstring::npos ? 0 : name + 1) == std::wstring::npos) file += L".dwg";
  ACHAR found[MAX_PATH * 4] = {};
  if (acedFindFile(file.c_str(), found, MAX_PATH * 4) != RTNORM) {
    printLine(formatWideV(L"Impossibile trovare il blocco o il file \"%s\".", file.c_str()));
    return std::nullopt;
  }
  return std::wstring(found);
}

// The block `name` made from the drawing file `file` (redefining one of that name).
std::optional<AcDbObjectId> blockFromFile(AcDbDatabase& database, const std::wstring& name, const std::wstring& file) {
  const std::optional<std::wstring> path = findBlockDrawing(file);
  if (!path) return std::nullopt;
  // Built without a default drawing and without a document, only to be read into and then
  // inserted.
  AcDbDatabase source(false, true);
  std::wstring reason;
  // _SH_DENYWR opens the file denying writes by others while it is read.
  Acad::ErrorStatus status = readDrawingFile(source, path->c_str(), _SH_DENYWR, &reason);
  if (status != Acad::eOk) {
    printLine(formatWideV(L"Impossibile leggere il disegno del blocco \"%s\" (%s).", path->c_str(), reason.c_str()));
    return std::nullopt;
  }
  AcDbObjectId blockId;
  // Copies the source drawing into the block table under name; a self-reference gets its own
  // message.
  status = database.insert(blockId, name.c_str(), &source);
  if (status == Acad::eSelfReference) {
    printLine(formatWideV(L"Il blocco \"%s\" fa riferimento a se stesso nel disegno \"%s\": non viene definito.",
                          name.c_str(), path->c_str()));
    return std::nullopt;
  }
  if (status != Acad::eOk) {
    printLine(formatWideV(L"Impossibile definire il blocco \"%s\" (%s).", name.c_str(), acadErrorStatusText(status)));
    return std::nullopt;
  }
  return blockId;
}

// The block the typed answer names: "name", or "name=file" to read it from a drawing.
std::optional<AcDbObjectId> blockNamed(AcDbDatabase& database, const std::wstring& typed) {
  // Split at the first '=': "door=c:\blk\d2" makes block door from that file; "door=" uses the
  // block name as the file, then searched as door.dwg.
  const std::size_t equals = typed.find(L'=');
  if (equals != std::wstring::npos) {
    const std::wstring name = typed.substr(0, equals);
    const std::wstring file = typed.substr(equals + 1);
    return blockFromFile(database, name, file.empty() ? name : file);
  }
  // An existing block is used as it stands; only an unknown name goes to the file search, with
  // folder and extension stripped: "c:\blk\door.dxf" becomes block door, read from that path.
  if (std::optional<AcDbObjectId> block = existingBlock(database, typed)) return block;
  const std::size_t folder = typed.find_last_of(L"\\/");
  std::wstring name = folder == std::wstring::npos ? typed : typed.substr(folder + 1);
  if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos) name.resize(dot);
  return blockFromFile(database, name, typed);
}

// The values of the attributes the block asks for, in the block's order; nothing when the
// person ended the command.
std::optional<std::vector<AttributeValue>> askAttributeValues(AcDbObjectId blockId) {
  // Collected inside a block scope so the block record and its definitions are closed before any
  // prompt runs.
  struct Asked {
    AcDbObjectId id;
    std::wstring prompt;
    std::wstring value;
    bool ask;
  };
  std::vector<Asked> definitions;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    // A block that cannot be opened gives an empty list, so the reference is inserted without
    // attributes.
    if (block.openStatus() != Acad::eOk) return std::vector<AttributeValue>();
    for (const AcDbObjectId& id : block->entityIds()) {
      AcDbObjectPointer<AcDbAttributeDefinition> definition(id, AcDb::kForRead);
      // The open fails for entities that are not attribute definitions, so only those remain;
      // constant ones are skipped.
      if (definition.openStatus() != Acad::eOk || definition->isConstant()) continue;
      const std::wstring prompt = definition->promptConst();
      // An empty prompt falls back to the tag; preset definitions keep their default text and are
      // not asked.
      definitions.push_back({id, prompt.empty() ? std::wstring(definition->tagConst()) : prompt,
                             definition->textStringConst(), !definition->isPreset()});
    }
  }
  std::vector<AttributeValue> values;
  for (Asked& definition : definitions) {
    if (definition.ask) {
      std::wstring typed;
      const std::wstring prompt = formatWideV(L"%s <%s>: ", definition.prompt.c_str(), definition.value.c_str());
      // Any answer other than RTNORM, such as Esc, abandons the whole command; an empty line keeps
      // the default.
      if (askText(prompt.c_str(), typed) != RTNORM) return std::nullopt;
      if (!typed.empty()) definition.value = typed;
    }
    values.push_back({definition.id, definition.value});
  }
  return values;
}

void addAttributes(AcDbObjectId referenceId, const std::vector<AttributeValue>& values) {
  AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
  if (reference.openStatus() != Acad::eOk) return;
  for (const AttributeValue& value : values) {
    AcDbObjectPointer<AcDbAttributeDefinition> definition(value.definition, AcDb::kForRead);
    if (definition.openStatus() != Acad::eOk) continue;
    auto attribute = std::make_unique<AcDbAttribute>();
    // Positions the attribute from its definition and the reference's transform, then overrides
    // its text with the collected value.
    attribute->setAttributeFromBlock(definition.object(), reference->blockTransform());
    attribute->setTextString(value.text.c_str());
    // The reference takes the attribute only when appending succeeds; otherwise the unique_ptr
    // deletes it.
    if (reference->appendAttribute(attribute.get()) == Acad::eOk) attribute.release()->close();
  }
}

// Asks a scale factor; `enterGives` for Enter. False when the person ended the command.
bool askScale(const wchar_t* prompt, double enterGives, double& scale) {
  // RSG_NOZERO refuses a zero factor, so the prompt repeats until a non-zero number, Enter or
  // cancel.
  const int status = askReal(prompt, scale, RSG_NOZERO);
  // For the Y prompt the Enter default is the X factor just chosen.
  if (status == RTNONE) scale = enterGives;
  return status == RTNORM || status == RTNONE;
}

}  // namespace

void runInsertCommand(Host& host) {
  AcDbDatabase* database = drawingToDrawIn(host);
  if (database == nullptr) return;
  std::wstring typed;
  if (askText(L"Immettere il nome del blocco: ", typed) != RTNORM || typed.empty()) return;
  const std::optional<AcDbObjectId> blockId = blockNamed(*database, typed);
  if (!blockId) return;
  AcGePoint3d position;
  if (askPoint(L"Specificare il punto di inserimento: ", position) != RTNORM) return;
  double scaleX = 1.0, scaleY = 1.0, rotation = 0.0;
  if (!askScale(L"Immettere il fattore di scala X <1>: ", 1.0, scaleX) ||
      !askScale(L"Immettere il fattore di scala Y <usa fattore di scala X>: ", scaleX, scaleY)) {
    return;
  }
  const int turned = askAngle(L"Specificare l'angolo di rotazione <0>: ", rotation, &position);
  if (turned != RTNORM && turned != RTNONE) return;
  // Enter on the rotation sets 0 here instead of relying on the value after RTNONE.
  if (turned == RTNONE) rotation = 0.0;
  const std::optional<std::vector<AttributeValue>> values = askAttributeValues(*blockId);
  if (!values) return;

  auto reference = std::make_unique<AcDbBlockReference>(position, *blockId);
  // The Z scale follows X.
  reference->setScaleFactors(AcGeScale3d(scaleX, scaleY, scaleX));
  reference->setRotation(rotation);
  const AcDbObjectId referenceId = appendToCurrentSpace(*database, std::move(reference));
  // Attributes are attached only when the reference was actually appended.
  if (!referenceId.isNull() && !values->empty()) addAttributes(referenceId, *values);
}

}  // namespace duvrak::host
