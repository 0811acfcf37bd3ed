#include "dxf/drawing/KeptContent.h"

#include <memory>
#include <mutex>

#include "duvrak/DatabaseContent.h"

namespace duvrak::dxf {

namespace {

struct KeptStore {
  std::mutex guard;
  std::unordered_map<const AcDbDatabase*, std::unique_ptr<KeptContent>> contents;

  // Content of databases that no longer exist goes, so that a new database at the same address
  // never sees it.
  void dropDeadDatabases() {
    std::erase_if(contents, [](const auto& entry) { return !db::DatabaseContent::isLive(entry.first); });
  }
};

KeptStore& store() {
  static KeptStore kept;
  return kept;
}

}  // namespace

KeptContent& replaceKeptContent(const AcDbDatabase& database) {
  KeptStore& kept = store();
  std::lock_guard lock(kept.guard);
  kept.dropDeadDatabases();
  auto& content = kept.contents[&database];
  content = std::make_unique<KeptContent>();
  return *content;
}

const KeptContent* findKeptContent(const AcDbDatabase& database) {
  KeptStore& kept = store();
  std::lock_guard lock(kept.guard);
  kept.dropDeadDatabases();
  const auto found = kept.contents.find(&database);
  return found == kept.contents.end() ? nullptr : found->second.get();
}

}  // namespace duvrak::dxf
