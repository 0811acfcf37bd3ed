/*
 * Keeps the groups of a DXF record that a codec does not read and writes them back in the same
 * places. While reading, DxfRecordScanner hands the codec each group before the extended data. It
 * keeps on its own every group of a subclass missing from its list, and keeps any group the codec
 * passes to keep(). Consecutive kept groups form a run, anchored to the place (subclass, code,
 * occurrence) of the last group before them that was not kept. While writing, DxfRecordEmitter
 * feeds each written group to its own DxfPlaceCounter and writes a run right after the group whose
 * place matches its anchor. Kept groups are counted on neither side, so an anchor counts the same
 * groups in both.
 */
#include "duvrak/dxf/DxfKeptGroups.h"

#include <algorithm>

namespace duvrak::dxf {

namespace {
constexpr int kSubclassCode = 100;
// Group 1001 opens the extended data, which next() never returns and xdata() returns whole.
constexpr int kXdataStartCode = 1001;
}  // namespace

// Looks in the inline slots first, then in the overflow list; null when the code has not been
// passed since the last subclass marker.
DxfPlaceCounter::CodeCount* DxfPlaceCounter::find(int code) {
  for (std::size_t i = 0; i < inlineCount_; ++i) {
    if (counts_[i].code == code) return &counts_[i];
  }
  for (CodeCount& count : more_) {
    if (count.code == code) return &count;
  }
  return nullptr;
}

// A subclass marker resets every count. Any other group takes as its occurrence the number of
// groups of its code before it in the subclass. For 100, 10, 20, 10 the second 10 is occurrence 1.
void DxfPlaceCounter::pass(int code, std::string_view value) {
  lastCode_ = code;
  if (code == kSubclassCode) {
    subclass_.assign(value);
    inlineCount_ = 0;
    more_.clear();
    lastOccurrence_ = 0;
    return;
  }
  if (CodeCount* count = find(code)) {
    lastOccurrence_ = count->occurrences++;
    return;
  }
  if (inlineCount_ < kInlineCodes) {
    counts_[inlineCount_++] = {code, 1};
  } else {
    more_.push_back({code, 1});
  }
  lastOccurrence_ = 0;
}

// An anchor with an empty subclass matches the code and occurrence under any subclass.
bool DxfPlaceCounter::isAt(const DxfAnchor& anchor) const {
  return anchor.code == lastCode_ && anchor.occurrence == lastOccurrence_ &&
         (anchor.subclass.empty() || anchor.subclass == subclass_);
}

DxfRecordScanner::DxfRecordScanner(const DxfRecord& record, std::vector<std::string_view> knownSubclasses)
    : record_(record),
      ownKnownSubclasses_(std::move(knownSubclasses)),
      knownSubclasses_(ownKnownSubclasses_),
      xdataStart_(record.size()) {}

DxfRecordScanner::DxfRecordScanner(const DxfRecord& record, std::span<const std::string_view> knownSubclasses)
    : record_(record), knownSubclasses_(knownSubclasses), xdataStart_(record.size()) {}

bool DxfRecordScanner::isKnownSubclass(std::string_view name) const {
  return knownSubclasses_.empty() ||
         std::find(knownSubclasses_.begin(), knownSubclasses_.end(), name) != knownSubclasses_.end();
}

// The next kept group then opens a new run with its own anchor.
void DxfRecordScanner::passCurrent() { runOpen_ = false; }

// A run opens only after the place counter has caught up to this position, so its anchor is the
// place of the last passed group. Further kept groups join the run until a passed group closes it.
void DxfRecordScanner::keepCurrent() {
  if (!runOpen_) {
    countPassedBefore(position_);
    kept_.runs.push_back({places_.place(), {}});
    runOpen_ = true;
  }
  kept_.runs.back().groups.push_back(record_[position_]);
  keptPositions_.push_back(position_);
}

// The place counter takes the groups passed (those not kept) only when a kept run needs its
// place, from where it stopped: a record that keeps nothing costs no counting.
void DxfRecordScanner::countPassedBefore(std::size_t position) {
  for (; counted_ < position; ++counted_) {
    while (nextKept_ < keptPositions_.size() && keptPositions_[nextKept_] < counted_) ++nextKept_;
    // Kept groups are skipped here because the emitter writes them without counting them; counting
    // them would shift every later anchor.
    if (nextKept_ < keptPositions_.size() && keptPositions_[nextKept_] == counted_) continue;
    const DxfGroup& group = record_[counted_];
    places_.pass(group.code, group.value);
  }
}

// A group returned earlier and not kept counts as passed from here on. Groups of an unknown
// subclass, its marker included, are kept without being returned, and they leave the open run
// open.
const DxfGroup* DxfRecordScanner::next() {
  if (returnedPending_) passCurrent();
  returnedPending_ = false;
  while (position_ + 1 < xdataStart_) {
    ++position_;
    const DxfGroup& group = record_[position_];
    if (group.code == kXdataStartCode) {
      xdataStart_ = position_;
      break;
    }
    if (group.code == kSubclassCode) inUnknownSubclass_ = !isKnownSubclass(group.value);
    if (inUnknownSubclass_) {
      keepCurrent();
      continue;
    }
    if (group.code == kSubclassCode) subclass_ = group.value;
    returnedPending_ = true;
    return &group;
  }
  return nullptr;
}

void DxfRecordScanner::keep() {
  // Only the group last returned by next() can be kept, and only once.
  if (!returnedPending_) return;
  returnedPending_ = false;
  keepCurrent();
}

std::span<const DxfGroup> DxfRecordScanner::xdata() const {
  return std::span<const DxfGroup>(record_).subspan(std::min(xdataStart_, record_.size()));
}

DxfRecordEmitter::DxfRecordEmitter(DxfGroupWriter& writer, const DxfKeptGroups* kept)
    : writer_(writer), kept_(kept && !kept->empty() ? kept : nullptr) {
  if (kept_) written_.assign(kept_->runs.size(), false);
}

// Numeric writes pass an empty value, which is harmless because the counter reads the value only
// for subclass markers.
void DxfRecordEmitter::placed(int code, std::string_view value) {
  if (!kept_) return;
  places_.pass(code, value);
  for (std::size_t i = 0; i < kept_->runs.size(); ++i) {
    if (written_[i] || !places_.isAt(kept_->runs[i].after)) continue;
    for (const DxfGroup& group : kept_->runs[i].groups) writer_.group(group);
    written_[i] = true;
  }
}

void DxfRecordEmitter::type(std::string_view name) {
  writer_.text(0, name);
  placed(0, name);
}

void DxfRecordEmitter::text(int code, std::string_view utf8) {
  writer_.text(code, utf8);
  placed(code, utf8);
}

void DxfRecordEmitter::real(int code, double value) {
  writer_.real(code, value);
  placed(code, {});
}

void DxfRecordEmitter::integer(int code, std::int64_t value) {
  writer_.integer(code, value);
  placed(code, {});
}

void DxfRecordEmitter::handle(int code, std::uint64_t handle) {
  writer_.handle(code, handle);
  placed(code, {});
}

// Codes step by ten: point(10, …) writes groups 10, 20 and 30.
void DxfRecordEmitter::point(int code, double x, double y, double z) {
  real(code, x);
  real(code + 10, y);
  real(code + 20, z);
}

void DxfRecordEmitter::point2d(int code, double x, double y) {
  real(code, x);
  real(code + 10, y);
}

void DxfRecordEmitter::group(const DxfGroup& group) {
  writer_.group(group);
  placed(group.code, group.value);
}

// Lets a writer skip a group it cannot produce when a kept run will carry it.
bool DxfRecordEmitter::keepsGroup(int code) const {
  if (!kept_) return false;
  return std::any_of(kept_->runs.begin(), kept_->runs.end(), [code](const DxfKeptRun& run) {
    return std::any_of(run.groups.begin(), run.groups.end(),
                       [code](const DxfGroup& group) { return group.code == code; });
  });
}

const DxfObjectPoint* DxfRecordEmitter::objectPointAsRead(int code) const {
  if (!kept_) return nullptr;
  const auto found = std::find_if(kept_->objectPoints.begin(), kept_->objectPoints.end(),
                                  [code](const DxfObjectPoint& point) { return point.code == code; });
  return found == kept_->objectPoints.end() ? nullptr : &*found;
}

// Writes at the record's end every run whose anchor never came up, so no kept group is dropped.
void DxfRecordEmitter::finish() {
  if (!kept_) return;
  for (std::size_t i = 0; i < kept_->runs.size(); ++i) {
    if (written_[i]) continue;
    for (const DxfGroup& group : kept_->runs[i].groups) writer_.group(group);
    written_[i] = true;
  }
}

}  // namespace duvrak::dxf
