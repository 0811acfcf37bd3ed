// The groups of a known record that its codec does not model (unknown groups, whole unknown
// subclasses), kept with their place so that they are written back where they stood.
//
// Reading: a codec walks the record with a DxfRecordScanner, takes the groups it models and
// calls keep() for the others; groups of subclasses it does not know are kept without reaching
// it. Writing: the codec writes through a DxfRecordEmitter, which puts each kept run back right
// after the group it followed in the file, and the runs whose place never comes at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "duvrak/dxf/DxfGroup.h"
#include "duvrak/dxf/DxfGroupWriter.h"

namespace duvrak::dxf {

// A place in a record: right after the `occurrence`-th (from 0) group with `code` in subclass
// `subclass` (the value of the last group 100 before it; empty before any). Code 0 is the start
// of the record, right after its type.
struct DxfAnchor {
  std::string subclass;
  int code = 0;
  int occurrence = 0;

  bool operator==(const DxfAnchor&) const = default;
};

struct DxfKeptRun {
  DxfAnchor after;
  std::vector<DxfGroup> groups;
};

// A point a record gives in the object coordinates of an oblique normal, as read, with the world
// point and the unit normal the entity took from it. Converting there and back rounds, so the point
// is written as read while the entity still has both.
struct DxfObjectPoint {
  int code = 0;
  double asRead[3] = {0.0, 0.0, 0.0};
  double world[3] = {0.0, 0.0, 0.0};
  double normal[3] = {0.0, 0.0, 1.0};
};

struct DxfKeptGroups {
  std::vector<DxfKeptRun> runs;  // in the record's order
  // The bits of the record's flags (group 70) its class does not model, such as a table
  // record's xref-dependent (16), resolved (32) and referenced (64): merged into the flags the
  // codec writes.
  std::int64_t flagBits = 0;
  std::vector<DxfObjectPoint> objectPoints;
  // A dictionary's entries were read with the hard-owner code (360) rather than the soft one (350).
  bool hardOwnedEntries = false;

  bool empty() const { return runs.empty() && flagBits == 0 && objectPoints.empty() && !hardOwnedEntries; }
};

// Counts the groups of a record as they pass, to name the place right after the last one.
class DxfPlaceCounter {
 public:
  // A group with `code` passed (for group 100, `value` is the subclass it starts).
  void pass(int code, std::string_view value);
  DxfAnchor place() const { return {subclass_, lastCode_, lastOccurrence_}; }
  // Whether the place is `anchor`; an anchor without a subclass (a file without subclass
  // markers) matches the code and occurrence in any subclass.
  bool isAt(const DxfAnchor& anchor) const;

 private:
  struct CodeCount {
    int code;
    int occurrences;  // so far in this subclass
  };
  // Room for the distinct codes of a usual subclass without an allocation; more go to `more_`.
  static constexpr std::size_t kInlineCodes = 24;

  CodeCount* find(int code);

  std::string subclass_;
  int lastCode_ = 0;
  int lastOccurrence_ = 0;
  std::size_t inlineCount_ = 0;
  CodeCount counts_[kInlineCodes];
  std::vector<CodeCount> more_;
};

class DxfRecordScanner {
 public:
  // Walks `record` (which must outlive the scanner) from the group after its type. When
  // `knownSubclasses` is not empty, a subclass not in it is kept whole.
  explicit DxfRecordScanner(const DxfRecord& record, std::vector<std::string_view> knownSubclasses = {});
  // The same with a list that outlives the scanner, which is then not copied.
  DxfRecordScanner(const DxfRecord& record, std::span<const std::string_view> knownSubclasses);
  DxfRecordScanner(const DxfRecordScanner&) = delete;
  DxfRecordScanner& operator=(const DxfRecordScanner&) = delete;

  // The next group for the codec; null at the end of the record or at its Xdata (group 1001).
  const DxfGroup* next();
  // The group next() returned last is not modelled: keep it in place.
  void keep();
  // The subclass the last group returned belongs to.
  const std::string& subclass() const { return subclass_; }

  // The record's Xdata: its groups from the first 1001 to the end (once next() returned null).
  std::span<const DxfGroup> xdata() const;
  DxfKeptGroups takeKept() { return std::move(kept_); }

 private:
  bool isKnownSubclass(std::string_view name) const;
  void passCurrent();
  void keepCurrent();
  void countPassedBefore(std::size_t position);

  const DxfRecord& record_;
  std::vector<std::string_view> ownKnownSubclasses_;
  std::span<const std::string_view> knownSubclasses_;
  std::size_t position_ = 0;  // the group returned last; 0 before the first
  std::size_t xdataStart_;
  bool returnedPending_ = false;  // the group returned last is taken unless keep() is called
  bool inUnknownSubclass_ = false;
  bool runOpen_ = false;
  std::string subclass_;
  DxfPlaceCounter places_;
  std::size_t counted_ = 1;                 // the first group (after the type) the counter has not taken
  std::vector<std::size_t> keptPositions_;  // in order
  std::size_t nextKept_ = 0;                // the first kept position not behind counted_
  DxfKeptGroups kept_;
};

class DxfRecordEmitter {
 public:
  // Writes one record through `writer`, putting back the runs of `kept` (may be null) where
  // they stood. Both must outlive the emitter.
  DxfRecordEmitter(DxfGroupWriter& writer, const DxfKeptGroups* kept);

  void type(std::string_view name);  // the record's "0 <name>"
  void text(int code, std::string_view utf8);
  void real(int code, double value);
  void integer(int code, std::int64_t value);
  void handle(int code, std::uint64_t handle);
  void point(int code, double x, double y, double z);
  void point2d(int code, double x, double y);
  void group(const DxfGroup& group);
  // The runs whose place never came, in their order. Call once, after the last group.
  void finish();
  // Whether a kept run holds a group with `code`: a codec that writes a default for a group its
  // model does not hold leaves it to the kept one.
  bool keepsGroup(int code) const;
  // The flag bits kept for the record (0 when none).
  std::int64_t keptFlagBits() const { return kept_ ? kept_->flagBits : 0; }
  // Whether the record, a dictionary, was read with its entries hard-owned (see DxfKeptGroups).
  bool keptHardOwnedEntries() const { return kept_ && kept_->hardOwnedEntries; }
  // The point at `code` as the record was read in object coordinates; null when none was noted.
  const DxfObjectPoint* objectPointAsRead(int code) const;

 private:
  void placed(int code, std::string_view value);

  DxfGroupWriter& writer_;
  const DxfKeptGroups* kept_;
  std::vector<bool> written_;
  DxfPlaceCounter places_;
};

}  // namespace duvrak::dxf
