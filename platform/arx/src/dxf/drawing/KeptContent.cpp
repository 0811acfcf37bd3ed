#include "dxf/drawing/KeptContent.h"

#include <memory>
#include <mutex>

#include "duvrak/DatabaseContent.h"

namespace duvrak::dxf {

namespace {

struct KeptStore {
  std::mutex guard;
  // By database serial, so that a new database at a closed one's address never sees its content.
  std::unordered_map<std::uint64_t, std::unique_ptr<KeptContent>> contents;

  // Content of databases that no longer exist goes.
  void dropDeadDatabases() {
    std::erase_if(contents,
                  [](const auto& entry) { return db::DatabaseContent::liveDatabase(entry.first) == nullptr; });
  }
};

KeptStore& store() {
  static KeptStore kept;
  return kept;
}

}  // namespace

std::string keptBlockName(AcDbObjectId referenceId) {
  const AcDbDatabase* database = referenceId.database();
  const KeptContent* content = database != nullptr ? findKeptContent(*database) : nullptr;
  const DxfKeptGroups* groups = content != nullptr ? content->groupsOf(referenceId) : nullptr;
  if (groups == nullptr) return {};
  // The reference's codec models its name: a kept one is the name no block answered to.
  constexpr int kBlockName = 2;
  for (const DxfKeptRun& run : groups->runs) {
    for (const DxfGroup& group : run.groups) {
      if (group.code == kBlockName) return group.value;
    }
  }
  return {};
}

void copyKeptFlagBits(AcDbObjectId source, AcDbObjectId copy) {
  if (source.isNull() || copy.isNull() || source.database() == nullptr || copy.database() == nullptr) return;
  KeptStore& kept = store();
  std::lock_guard lock(kept.guard);
  std::int64_t bits = 0;
  if (const auto from = kept.contents.find(source.database()->content().serial()); from != kept.contents.end()) {
    if (const DxfKeptGroups* groups = from->second->groupsOf(source)) bits = groups->flagBits;
  }
  auto& to = kept.contents[copy.database()->content().serial()];
  if (!to) {
    if (bits == 0) return;
    to = std::make_unique<KeptContent>();
  }
  if (bits != 0) {
    to->objectGroups[copy].flagBits = bits;
  } else if (const auto found = to->objectGroups.find(copy); found != to->objectGroups.end()) {
    found->second.flagBits = 0;
    if (found->second.empty()) to->objectGroups.erase(found);
  }
}

KeptContent& replaceKeptContent(const AcDbDatabase& database) {
  KeptStore& kept = store();
  std::lock_guard lock(kept.guard);
  kept.dropDeadDatabases();
  auto& content = kept.contents[database.content().serial()];
  content = std::make_unique<KeptContent>();
  return *content;
}

const KeptContent* findKeptContent(const AcDbDatabase& database) {
  KeptStore& kept = store();
  std::lock_guard lock(kept.guard);
  kept.dropDeadDatabases();
  const auto found = kept.contents.find(database.content().serial());
  return found == kept.contents.end() ? nullptr : found->second.get();
}

}  // namespace duvrak::dxf
