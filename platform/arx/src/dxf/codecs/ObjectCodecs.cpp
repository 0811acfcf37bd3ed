// Codecs of the objects of the OBJECTS section the database models: DICTIONARY, XRECORD and
// SORTENTSTABLE. Their references (entries, data handles, the draw order) are made once every
// object is in.
#include <algorithm>
#include <unordered_map>
#include <memory>
#include <utility>

#include "dbdict.h"
#include "dbsymtb.h"
#include "dbxrecrd.h"
#include "dxf/codecs/RecordCodec.h"
#include "dxf/codecs/XdataGroups.h"
#include "sorttab.h"

namespace duvrak::dxf {

namespace {

// The group codes of a dictionary's entry handles: soft and hard owner.
constexpr int kSoftOwnedEntry = 350;
constexpr int kHardOwnedEntry = 360;

struct DictionaryEntry {
  std::string name;
  std::uint64_t handle = 0;
  int code = kSoftOwnedEntry;
};

void readDictionary(RecordReading& reading) {
  std::vector<DictionaryEntry> entries;
  std::string name;
  while (const DxfGroup* group = reading.next()) {
    if (group->code == 3) {
      name = group->value;
    } else if (group->code == kSoftOwnedEntry || group->code == kHardOwnedEntry) {
      entries.push_back({name, group->handle(), group->code});
    } else {
      reading.keep();
    }
  }
  reading.pending().object = std::make_unique<AcDbDictionary>();
  reading.pending().links.push_back(
      [entries = std::move(entries)](AcDbObject& object, PendingObject& self, const HandleMap& handles) {
        const auto found = [&](const DictionaryEntry& entry) { return !handles.find(entry.handle).isNull(); };
        if (!handles.complete() && !std::all_of(entries.begin(), entries.end(), found)) return false;
        auto& dictionary = static_cast<AcDbDictionary&>(object);
        // The entries are written back with the code they were read with when they all agree.
        self.kept.hardOwnedEntries =
            !entries.empty() && std::all_of(entries.begin(), entries.end(),
                                            [](const DictionaryEntry& entry) { return entry.code == kHardOwnedEntry; });
        for (const DictionaryEntry& entry : entries) {
          AcDbObject* opened = nullptr;
          const AcDbObjectId entryId = handles.find(entry.handle);
          if (!entryId.isNull() && acdbOpenObject(opened, entryId, AcDb::kForWrite) == Acad::eOk) {
            AcDbObjectId ignored;
            const Acad::ErrorStatus status = dictionary.setAt(wideText(entry.name).c_str(), opened, ignored);
            opened->close();
            if (status == Acad::eOk) continue;
          }
          // An entry the database cannot take (a dangling handle, an invalid name) stays as read.
          self.kept.runs.push_back(
              {{}, {DxfGroup{3, entry.name, 0}, DxfGroup{entry.code, formatDxfHandle(entry.handle), 0}}});
          self.kept.runs.back().after.code = -1;
        }
        return true;
      });
}

void writeDictionary(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& dictionary = static_cast<const AcDbDictionary&>(object);
  out.text(100, "AcDbDictionary");
  const int entryCode = out.keptHardOwnedEntries() ? kHardOwnedEntry : kSoftOwnedEntry;
  std::unique_ptr<AcDbDictionaryIterator> entry(dictionary.newIterator());
  for (; entry && !entry->done(); entry->next()) {
    out.text(3, utf8Text(entry->name()));
    out.handle(entryCode, handleOf(entry->objectId()));
  }
}

void readXrecord(RecordReading& reading) {
  std::vector<DxfGroup> data;
  bool first = true;
  while (const DxfGroup* group = reading.next()) {
    // The cloning flag leads the data; everything after it is data.
    if (first && group->code == 280) {
      reading.keep();
    } else {
      data.push_back(*group);
    }
    first = false;
  }
  reading.pending().object = std::make_unique<AcDbXrecord>();
  if (data.empty()) return;
  reading.pending().links.push_back(
      [data = std::move(data)](AcDbObject& object, PendingObject& self, const HandleMap& handles) {
        bool waiting = false;
        const std::optional<ResbufChain> chain = resbufsFromGroups(data, [&](std::uint64_t handle) {
          const AcDbObjectId id = handles.find(handle);
          waiting = waiting || (id.isNull() && !handles.complete());
          return id;
        });
        if (waiting) return false;
        if (chain && (!*chain || static_cast<AcDbXrecord&>(object).setFromRbChain(**chain) == Acad::eOk)) return true;
        DxfKeptRun run{{}, data};
        run.after.code = -1;  // never placed: written at the end, where the data stood
        self.kept.runs.push_back(std::move(run));
        return true;
      });
}

void writeXrecord(const AcDbObject& object, DxfRecordEmitter& out) {
  out.text(100, "AcDbXrecord");
  resbuf* data = nullptr;
  static_cast<const AcDbXrecord&>(object).rbChain(data);
  const ResbufChain owned(data);
  writeResbufGroups(owned.get(), out);
}

// Gives the table the order `desired` (the block's entities, bottom up) in one step, which costs
// the size of the block once however far the order is from the one the entities were read in. Every
// entity is placed then, so that later questions about the order never look at the whole block.
void applyDrawOrder(AcDbSortentsTable& table, const std::vector<AcDbObjectId>& desired) {
  AcDbObjectIdArray order;
  order.setPhysicalLength(static_cast<int>(desired.size()));
  for (const AcDbObjectId& id : desired) order.append(id);
  table.setRelativeDrawOrder(order);
}

void readSortentsTable(RecordReading& reading) {
  std::uint64_t block = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> sortHandles;  // entity, sort handle
  while (const DxfGroup* group = reading.next()) {
    if (group->code == 330) {
      block = group->handle();
    } else if (group->code == 331) {
      sortHandles.emplace_back(group->handle(), 0);
    } else if (group->code == 5 && !sortHandles.empty()) {
      sortHandles.back().second = group->handle();
    } else {
      reading.keep();
    }
  }
  reading.pending().object = std::make_unique<AcDbSortentsTable>();
  reading.pending().links.push_back([block, sortHandles](AcDbObject& object, PendingObject&, const HandleMap& map) {
    if (!map.complete()) return false;  // the draw order waits for every entity of its block
    auto& table = static_cast<AcDbSortentsTable&>(object);
    const AcDbObjectId blockId = map.find(block);
    table.setBlockId(blockId);
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, blockId, AcDb::kForRead) != Acad::eOk) return true;
    std::unordered_map<AcDbObjectId, std::uint64_t> sortHandleOf;
    for (const auto& [entity, sortHandle] : sortHandles) sortHandleOf.emplace(map.find(entity), sortHandle);
    std::vector<std::pair<std::uint64_t, AcDbObjectId>> order;
    for (const AcDbObjectId& entity : record->entityIds()) {
      if (entity.isErased()) continue;
      const auto listed = sortHandleOf.find(entity);
      order.emplace_back(listed != sortHandleOf.end() ? listed->second : handleOf(entity), entity);
    }
    record->close();
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AcDbObjectId> ids;
    for (const auto& entry : order) ids.push_back(entry.second);
    applyDrawOrder(table, ids);
    return true;
  });
}

void writeSortentsTable(const AcDbObject& object, DxfRecordEmitter& out) {
  const auto& table = static_cast<const AcDbSortentsTable&>(object);
  out.text(100, "AcDbSortentsTable");
  out.handle(330, handleOf(table.blockId()));
  AcDbObjectIdArray order;
  if (table.getFullDrawOrder(order) != Acad::eOk) return;
  // The i-th entity drawn takes the i-th smallest handle as its sort handle; only those whose
  // sort handle is not their own are listed.
  std::vector<std::uint64_t> handles;
  for (int i = 0; i < order.length(); ++i) handles.push_back(handleOf(order[i]));
  std::vector<std::uint64_t> sorted = handles;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < handles.size(); ++i) {
    if (handles[i] == sorted[i]) continue;
    out.handle(331, handles[i]);
    out.handle(5, sorted[i]);
  }
}

}  // namespace

void addObjectCodecs(std::vector<RecordCodec>& codecs) {
  codecs.push_back({"DICTIONARY", &AcDbDictionary::desc, {"AcDbDictionary"}, false, &readDictionary, &writeDictionary});
  codecs.push_back({"XRECORD", &AcDbXrecord::desc, {"AcDbXrecord"}, false, &readXrecord, &writeXrecord});
  codecs.push_back({"SORTENTSTABLE",
                    &AcDbSortentsTable::desc,
                    {"AcDbSortentsTable"},
                    false,
                    &readSortentsTable,
                    &writeSortentsTable});
}

}  // namespace duvrak::dxf
