/*
 * Keeps, for each database, the file content its objects do not model, in one process-wide store
 * keyed by database serial and guarded by one mutex. Replacing or finding content first drops the
 * entries of databases that no longer live. Object groups that are nothing but the leading 280/281
 * flags of a dictionary, Xrecord or attribute subclass go into one byte per object slot instead of
 * a map entry, and are unpacked on demand into one buffer the content owns. Block-name lookup and
 * the copying of flag bits between databases read and write through the same store.
 */
#include "dxf/drawing/KeptContent.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "duvrak/DatabaseContent.h"

namespace duvrak::dxf {

namespace {

struct KeptStore {
  // Held by copyKeptFlagBits, replaceKeptContent and findKeptContent around every use of contents.
  std::mutex guard;
  // By database serial, so that a new database at a closed one's address never sees its content.
  std::unordered_map<std::uint64_t, std::unique_ptr<KeptContent>> contents;

  // Content of databases that no longer exist goes.
  void dropDeadDatabases() {
    // Called under the guard before each replace and find; an entry goes once liveDatabase no
    // longer answers its serial.
    std::erase_if(contents,
                  [](const auto& entry) { return db::DatabaseContent::liveDatabase(entry.first) == nullptr; });
  }
};

KeptStore& store() {
  // A function-local static, made on first use and shared by every caller.
  static KeptStore kept;
  return kept;
}

// The packed form of the flags that lead a dictionary's, an Xrecord's or an attribute's
// subclass: bit 0, a 280 is kept, bit 1 its value is 1 (else 0); bit 2, a 281 is kept, bits 3-5
// its value; bits 6-7, the form (its place in kPackedForms): the subclass and, for a dictionary,
// whether its entries are hard-owned.
struct PackedForm {
  std::string_view subclass;
  bool hardOwnedEntries;
};
// A form's place here is what bits 6-7 store, so reordering entries changes what packed bytes
// mean. Entries 0 and 3 share a subclass and differ only in whether entries are hard-owned.
constexpr std::array<PackedForm, 4> kPackedForms = {
    {{"AcDbDictionary", false}, {"AcDbXrecord", false}, {"AcDbAttribute", false}, {"AcDbDictionary", true}}};
// Example: 280 "1" and 281 "3" under AcDbXrecord give (1 << 6) | 1 | 2 | 4 | (3 << 3) = 64 + 3 + 4
// + 24 = 95. A packed byte always has bit 0 or bit 2 set, so 0 stays free to mean none even for
// form 0.
constexpr std::uint8_t kHasCloning = 1, kCloningSet = 2, kHasMerge = 4, kMergeShift = 3, kFormShift = 6;
constexpr int kCloningFlag = 280;
constexpr int kMergeStyle = 281;

// The packed form of `groups`; 0 when they are not only such flags, written as the writer would
// write them again.
std::uint8_t packedFlags(const DxfKeptGroups& groups) {
  // Only groups with no flag bits, no object points and exactly one run can be packed.
  if (groups.flagBits != 0 || !groups.objectPoints.empty() || groups.runs.size() != 1) return 0;
  const DxfKeptRun& run = groups.runs.front();
  const auto form = std::find_if(kPackedForms.begin(), kPackedForms.end(), [&](const PackedForm& candidate) {
    return candidate.subclass == run.after.subclass && candidate.hardOwnedEntries == groups.hardOwnedEntries;
  });
  // The run must follow the subclass's own 100 group (its first occurrence) and hold one or two
  // groups.
  if (form == kPackedForms.end() || run.after.code != 100 || run.after.occurrence != 0 || run.groups.empty() ||
      run.groups.size() > 2) {
    return 0;
  }
  // The form's index, 0 to 3, fits the two top bits.
  auto packed = static_cast<std::uint8_t>((form - kPackedForms.begin()) << kFormShift);
  int lastCode = 0;
  for (const DxfGroup& group : run.groups) {
    const std::string& value = group.value;
    // A group with fileText, a value longer or shorter than one character, or a code not above the
    // last one is left unpacked; the ascending rule turns away duplicates and a 281 before a 280,
    // since unpacking always writes 280 first.
    if (!group.fileText.empty() || value.size() != 1 || group.code <= lastCode) return 0;
    if (group.code == kCloningFlag && (value == "0" || value == "1")) {
      packed |= kHasCloning | (value == "1" ? kCloningSet : 0);
    } else if (group.code == kMergeStyle && value[0] >= '0' && value[0] <= '7') {
      packed |= kHasMerge | static_cast<std::uint8_t>((value[0] - '0') << kMergeShift);
    } else {
      return 0;
    }
    lastCode = group.code;
  }
  return packed;
}

// Rebuilds the single run packedFlags accepted, so a round trip gives back the same subclass
// marker, groups and hard-owned setting.
void unpackFlags(std::uint8_t packed, DxfKeptGroups& groups) {
  groups.flagBits = 0;
  // Shifting a byte right by 6 leaves 0 to 3, always inside kPackedForms.
  const PackedForm& form = kPackedForms[packed >> kFormShift];
  groups.hardOwnedEntries = form.hardOwnedEntries;
  groups.runs.resize(1);
  DxfKeptRun& run = groups.runs.front();
  // The same marker packedFlags required: the subclass, code 100, occurrence 0.
  run.after = {std::string(form.subclass), 100, 0};
  run.groups.clear();
  if ((packed & kHasCloning) != 0)
    run.groups.push_back(DxfGroup{kCloningFlag, (packed & kCloningSet) != 0 ? "1" : "0", 0});
  if ((packed & kHasMerge) != 0) {
    run.groups.push_back(
        DxfGroup{kMergeStyle, std::string(1, static_cast<char>('0' + ((packed >> kMergeShift) & 7))), 0});
  }
}

}  // namespace

// Empty groups or a null id keep nothing. The packed path is taken only while the id has no map
// entry, so an entry already in objectGroups is replaced, never shadowed by a packed byte.
void KeptContent::keepObjectGroups(AcDbObjectId id, DxfKeptGroups&& groups) {
  if (groups.empty() || id.isNull()) return;
  if (const std::uint8_t packed = packedFlags(groups); packed != 0 && !objectGroups.contains(id)) {
    const std::size_t slot = id.slot()->index;
    // Growing fills the new slots with 0, which means no packed groups.
    if (slot >= leadingFlags_.size()) leadingFlags_.resize(slot + 1);
    leadingFlags_[slot] = packed;
    return;
  }
  objectGroups[id] = std::move(groups);
}

// The map is searched first, so its entry wins over a packed byte for the same slot.
const DxfKeptGroups* KeptContent::groupsOf(AcDbObjectId id) const {
  if (const auto found = objectGroups.find(id); found != objectGroups.end()) return &found->second;
  return packedGroupsOf(id);
}

const DxfKeptGroups* KeptContent::packedGroupsOf(AcDbObjectId id) const {
  // A null id maps to the vector's size, which fails the range check and gives null.
  const std::size_t slot = id.isNull() ? leadingFlags_.size() : id.slot()->index;
  if (slot >= leadingFlags_.size() || leadingFlags_[slot] == 0) return nullptr;
  // Overwrites unpacked_, so a pointer from an earlier packed lookup now shows this object's
  // groups.
  unpackFlags(leadingFlags_[slot], unpacked_);
  return &unpacked_;
}

std::string keptBlockName(AcDbObjectId referenceId) {
  const AcDbDatabase* database = referenceId.database();
  const KeptContent* content = database != nullptr ? findKeptContent(*database) : nullptr;
  const DxfKeptGroups* groups = content != nullptr ? content->groupsOf(referenceId) : nullptr;
  if (groups == nullptr) return {};
  // The reference's codec models its name: a kept one is the name no block answered to.
  constexpr int kBlockName = 2;
  // The first code 2 group in any run is taken as the name.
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
  // The source's bits, or 0 when its database has no content or the source has no groups.
  if (const auto from = kept.contents.find(source.database()->content().serial()); from != kept.contents.end()) {
    if (const DxfKeptGroups* groups = from->second->groupsOf(source)) bits = groups->flagBits;
  }
  // A target database without content gets some only when there are bits to give it.
  auto& to = kept.contents[copy.database()->content().serial()];
  if (!to) {
    if (bits == 0) return;
    to = std::make_unique<KeptContent>();
  }
  if (bits != 0) {
    // Creates the copy's entry when missing, setting only its flag bits.
    to->objectGroups[copy].flagBits = bits;
  } else if (const auto found = to->objectGroups.find(copy); found != to->objectGroups.end()) {
    // With no bits to give, the copy's old bits are cleared and its entry erased once nothing else
    // is left, so groupsOf then answers null.
    found->second.flagBits = 0;
    if (found->second.empty()) to->objectGroups.erase(found);
  }
}

KeptContent& replaceKeptContent(const AcDbDatabase& database) {
  KeptStore& kept = store();
  std::lock_guard lock(kept.guard);
  kept.dropDeadDatabases();
  auto& content = kept.contents[database.content().serial()];
  // Any content kept before for this database is dropped for an empty one.
  content = std::make_unique<KeptContent>();
  return *content;
}

const KeptContent* findKeptContent(const AcDbDatabase& database) {
  KeptStore& kept = store();
  std::lock_guard lock(kept.guard);
  kept.dropDeadDatabases();
  // Null when nothing was kept for this database's serial.
  const auto found = kept.contents.find(database.content().serial());
  return found == kept.contents.end() ? nullptr : found->second.get();
}

}  // namespace duvrak::dxf
