/*
 * Builds single-line texts in three steps. DvMkText makes a text not yet in the drawing, using the
 * chosen style's defaults. DvAppendText converts the UCS input to world coordinates, sets the
 * placement and appends the text to the current space. DvAddText closes the result and maps
 * failures to numeric codes. A unique_ptr owns the text until the append succeeds, so each earlier
 * return deletes it.
 */
#include "DvText.h"

#include <memory>
#include <new>

#include "DvEntities.h"
#include "DvLayers.h"
#include "DvSymbolTables.h"
#include "DvSysVars.h"
#include "DvTextStyles.h"
#include "DvUcs.h"

namespace {

bool isEmpty(LPCTSTR text) { return text == nullptr || *text == L'\0'; }

// The style the text is given: the named one when it exists or can be made, else the current one.
CString styleToUse(LPCTSTR style) {
  // DvNewTextStyle also returns eOk when the style already exists, so an existing name is kept;
  // any failure falls back to TEXTSTYLE.
  if (!isEmpty(style) && DvNewTextStyle(style, nullptr, 1.0, 0.0) == Acad::eOk) return style;
  return DvGetVarString(L"TEXTSTYLE");
}

}  // namespace

AcDbText* DvMkText(LPCTSTR text, LPCTSTR style, double height, double widthFactor, double obliquingAngle) {
  std::unique_ptr<AcDbText> entity(new (std::nothrow) AcDbText());
  if (!entity || entity->setTextString(text != nullptr ? text : L"") != Acad::eOk) return nullptr;
  AcDbTextStyleTableRecord* record = nullptr;
  if (DvGetTextStyle(styleToUse(style), record, AcDb::kForRead) != Acad::eOk) return nullptr;
  entity->setTextStyle(record->objectId());
  // A zero is replaced from the style: height 0 with a style height of 2.5 gives 2.5, and a style
  // height of 0 falls through to TEXTSIZE.
  if (height == 0.0) height = record->textSize();
  if (height == 0.0) height = DvGetVarReal(L"TEXTSIZE");
  if (widthFactor == 0.0) widthFactor = record->xScale();
  if (obliquingAngle == 0.0) obliquingAngle = record->obliquingAngle();
  record->close();
  entity->setHeight(height);
  entity->setWidthFactor(widthFactor);
  entity->setOblique(obliquingAngle);
  return entity.release();
}

AcDbText* DvAppendText(LPCTSTR text, LPCTSTR style, LPCTSTR layer, const AcGePoint3d& position,
                       const AcGePoint3d* alignment, double height, double rotation, double obliquingAngle,
                       double widthFactor, int horizontalMode, int verticalMode) {
  if (isEmpty(text)) return nullptr;
  const AcGePoint3d worldPosition = DvUcsToWcsPoint(position);
  // Without an alignment point the position serves, so setting a mode never leaves the alignment
  // point unset.
  const AcGePoint3d worldAlignment = alignment != nullptr ? DvUcsToWcsPoint(*alignment) : worldPosition;
  std::unique_ptr<AcDbText> entity(DvMkText(text, style, height, widthFactor, obliquingAngle));
  if (!entity) return nullptr;
  entity->setPosition(worldPosition);
  entity->setNormal(DvUcsNormal());
  entity->setRotation(DvUcsAngle(rotation));
  if (horizontalMode != 0) entity->setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontalMode));
  if (verticalMode != 0) entity->setVerticalMode(static_cast<AcDb::TextVertMode>(verticalMode));
  if (horizontalMode != 0 || verticalMode != 0) entity->setAlignmentPoint(worldAlignment);
  if (DvAppendToSpace(nullptr, entity.get()) != Acad::eOk) return nullptr;
  AcDbText* appended = entity.release();  // the database's now
  // The layer is set only after the append and only when DvMkLayer succeeds; otherwise the text
  // keeps the layer the append gave it.
  if (!isEmpty(layer) && DvMkLayer(layer) == Acad::eOk) appended->setLayer(layer);
  return appended;
}

int DvAddText(LPCTSTR text, LPCTSTR style, LPCTSTR layer, const AcGePoint3d& position, const AcGePoint3d* alignment,
              double height, double rotation, double obliquingAngle, double widthFactor, int horizontalMode,
              int verticalMode) {
  if (isEmpty(text)) return 3;
  AcDbText* appended = DvAppendText(text, style, layer, position, alignment, height, rotation, obliquingAngle,
                                    widthFactor, horizontalMode, verticalMode);
  if (appended == nullptr) return 6;
  return appended->close();
}
