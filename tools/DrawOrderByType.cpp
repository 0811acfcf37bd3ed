#include "DrawOrderByType.h"

#include <tchar.h>

#include <map>
#include <vector>

#include "DvCommandLine.h"
#include "DvDrawOrder.h"
#include "DvSysVars.h"
#include "acedcommand.h"
#include "acedselection.h"
#include "acutads.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmtext.h"
#include "imgent.h"

namespace {

constexpr TCHAR kSortents[] = _T("SORTENTS");

// The entities of one block (a space or a block definition) by the place their
// type takes, and that block's draw-order table, open for write.
struct BlockOrder {
  AcDbSortentsTable* table = nullptr;
  AcDbObjectIdArray idImage;
  AcDbObjectIdArray idHatch;
  AcDbObjectIdArray idTextBlk;
  AcDbObjectIdArray idOther;
};

bool isSolidFill(const AcDbHatch& hatch) {
  const ACHAR* pattern = hatch.patternName();
  return pattern != nullptr && _tcsncmp(pattern, _T("SOLID"), 5) == 0;
}

// Files the open entity into its list; a raster image is switched to
// transparent display.
void fileByType(AcDbEntity* entity, BlockOrder& order) {
  const AcDbObjectId id = entity->objectId();
  if (AcDbRasterImage* image = AcDbRasterImage::cast(entity)) {
    order.idImage.append(id);
    if (image->upgradeOpen() == Acad::eOk) image->setDisplayOpt(AcDbRasterImage::kTransparent, true);
  } else if (const AcDbHatch* hatch = AcDbHatch::cast(entity)) {
    (isSolidFill(*hatch) ? order.idHatch : order.idOther).append(id);
  } else if (AcDbText::cast(entity) != nullptr || AcDbMText::cast(entity) != nullptr ||
             AcDbBlockReference::cast(entity) != nullptr) {
    order.idTextBlk.append(id);
  } else {
    order.idOther.append(id);
  }
}

void move(AcDbSortentsTable* table, const AcDbObjectIdArray& ids, bool toTop, LPCTSTR failure) {
  if (ids.isEmpty()) return;
  const Acad::ErrorStatus es = toTop ? table->moveToTop(ids) : table->moveToBottom(ids);
  if (es != Acad::eOk) DvPrintErrorEs(es, failure);
}

// Sorts every block's lists into its own table; from the bottom: solid fills,
// raster images, texts and references, the rest.
void applyOrder(const BlockOrder& order) {
  move(order.table, order.idImage, false, _T("moveToBottom(idImage) failed"));
  move(order.table, order.idHatch, false, _T("moveToBottom(idHatch) failed"));
  move(order.table, order.idTextBlk, true, _T("moveToTop(idTextBlk) failed"));
  move(order.table, order.idOther, true, _T("moveToTop(idOther) failed"));
}

// Walks the set, grouping its entities by owner block, each block's table taken
// at its first entity. False when a block has no table: then nothing is to be
// moved.
bool collectByBlock(const ads_name set, std::vector<BlockOrder>& orders) {
  std::map<AcDbObjectId, size_t> orderOfBlock;
  Adesk::Int32 length = 0;
  acedSSLength(set, &length);
  for (Adesk::Int32 index = 0; index < length; ++index) {
    ads_name name;
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (acedSSName(set, index, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
        acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) {
      continue;
    }
    auto [known, added] = orderOfBlock.try_emplace(entity->ownerId(), orders.size());
    if (added) {
      AcDbSortentsTable* table = DvGetSortentsTable(entity);
      if (table == nullptr) {
        entity->close();
        return false;
      }
      orders.emplace_back();
      orders.back().table = table;
    }
    fileByType(entity, orders[known->second]);
    entity->close();
  }
  return true;
}

}  // namespace

void ShowBlocks() {
  int savedSortents = 0;
  const bool sortentsRead = DvReadVarInt(kSortents, savedSortents) == RTNORM;
  bool cancelled = false;

  ads_name set;
  if (acedSSGet(_T("_X"), nullptr, nullptr, nullptr, set) != RTNORM) {
    acutPrintf(_T("\n%s\n"), _T("Nessun oggetto presente!"));
  } else {
    DvForceSortents();
    acutPrintf(_T("Attendere..."));
    std::vector<BlockOrder> orders;
    cancelled = !collectByBlock(set, orders);
    acedSSFree(set);
    for (const BlockOrder& order : orders) {
      if (!cancelled) applyOrder(order);
      order.table->close();
    }
    acutPrintf(_T(" terminato.\n"));
    acedCommand(RTSTR, _T("_.REGEN"), RTNONE);
  }

  if (sortentsRead) DvSetVarInt(kSortents, savedSortents);
  if (cancelled) DvCancelled(TRUE);
}
