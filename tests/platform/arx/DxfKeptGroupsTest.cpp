/*
 * Checks that groups a codec does not model survive a decode and re-encode in their places.
 * DxfRecordScanner hands the codec a record's groups one at a time and lets it call keep on the
 * ones it ignores. It sets apart the groups from 1001 on as xdata. takeKept returns runs of kept
 * groups, each tied to an anchor of subclass, code and occurrence. DxfRecordEmitter puts each run
 * back after its anchor while the codec writes, and finish writes the runs whose anchor never
 * came.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "duvrak/dxf/DxfGroupReader.h"
#include "duvrak/dxf/DxfKeptGroups.h"

namespace {

using namespace duvrak::dxf;

// The record holds every group of the text, the leading 0 group included, since the emitter's type
// line must match it.
DxfRecord recordOf(const std::string& text) {
  std::istringstream input(text);
  DxfGroupReader reader(input);
  DxfRecord record;
  while (auto group = reader.next()) record.push_back(std::move(*group));
  return record;
}

// Uses the emitter's own writer, so output can be compared with the record as read, byte for byte.
std::string writtenText(const DxfRecord& record) {
  std::string out;
  DxfGroupWriter writer(out);
  for (const DxfGroup& group : record) writer.group(group);
  return out;
}

// What a codec for a line models: its common groups and its points.
struct LineData {
  std::uint64_t handle = 0;
  std::string layer;
  double start[3] = {};
  double end[3] = {};
};

// Every group it does not model is passed to keep so its place is recorded; 100 markers are
// skipped without keep because encodeLine writes its own.
LineData decodeLine(DxfRecordScanner& scan) {
  LineData line;
  while (const DxfGroup* group = scan.next()) {
    switch (group->code) {
      case 5: line.handle = group->handle(); break;
      case 8: line.layer = group->value; break;
      case 100: break;
      // clang-format off
      case 10: case 20: case 30: line.start[(group->code - 10) / 10] = group->real(); break;
      case 11: case 21: case 31: line.end[(group->code - 11) / 10] = group->real(); break;
      // clang-format on
      default: scan.keep();
    }
  }
  return line;
}

void encodeLine(const LineData& line, DxfRecordEmitter& out) {
  out.type("LINE");
  out.handle(5, line.handle);
  out.text(100, "AcDbEntity");
  out.text(8, line.layer);
  out.text(100, "AcDbLine");
  out.point(10, line.start[0], line.start[1], line.start[2]);
  out.point(11, line.end[0], line.end[1], line.end[2]);
}

const std::string kLineWithUnknowns =
    "  0\r\nLINE\r\n  5\r\n2A\r\n100\r\nAcDbEntity\r\n  8\r\nWALLS\r\n 62\r\n1\r\n370\r\n25\r\n"
    "100\r\nAcDbLine\r\n 39\r\n0.5\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n 30\r\n0.0\r\n"
    " 11\r\n3.0\r\n 21\r\n4.0\r\n 31\r\n0.0\r\n210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n"
    "100\r\nAcDbFutureLine\r\n 40\r\n7.0\r\n 10\r\n9.0\r\n"
    "1001\r\nAPP\r\n1000\r\nvalue\r\n";

TEST(DxfKeptGroups, UnknownGroupsAndSubclassesGoBackWhereTheyStood) {
  const DxfRecord record = recordOf(kLineWithUnknowns);
  // Only these subclasses reach the codec; AcDbFutureLine's marker and groups land in the third
  // run although decodeLine never keeps a 100 group.
  DxfRecordScanner scan(record, {"AcDbEntity", "AcDbLine"});
  const LineData line = decodeLine(scan);
  EXPECT_EQ(line.layer, "WALLS");
  EXPECT_EQ(line.end[1], 4.0);  // the unknown subclass's 10 did not reach the codec
  // Still 1.0: the later 10 of 9.0 belongs to the unlisted subclass.
  EXPECT_EQ(line.start[0], 1.0);
  // The 1001 group and its 1000 come back here, never through next().
  ASSERT_EQ(scan.xdata().size(), 2u);
  EXPECT_EQ(scan.xdata()[0].value, "APP");
  const DxfKeptGroups kept = scan.takeKept();
  ASSERT_EQ(kept.runs.size(), 3u);  // 62 370 | 39 | 210 220 230 100 40 10
  // The second run follows the AcDbLine marker itself, because 39 comes right after it.
  EXPECT_EQ(kept.runs[0].after, (DxfAnchor{"AcDbEntity", 8, 0}));
  EXPECT_EQ(kept.runs[1].after, (DxfAnchor{"AcDbLine", 100, 0}));

  // The runs go back between encodeLine's groups, finish flushes any left, and xdata goes last,
  // giving the record exactly as read.
  std::string out;
  DxfGroupWriter writer(out);
  DxfRecordEmitter emitter(writer, &kept);
  encodeLine(line, emitter);
  emitter.finish();
  for (const DxfGroup& group : scan.xdata()) writer.group(group);
  EXPECT_EQ(out, writtenText(record));
}

// Each run is placed after the right occurrence of the group before it, however many runs the
// record keeps.
TEST(DxfKeptGroups, EachRunIsPlacedAfterTheOccurrenceItFollows) {
  const DxfRecord record =
      recordOf("0\nLWPOLYLINE\n100\nAcDbPolyline\n10\n1\n20\n1\n77\n5\n10\n2\n20\n2\n77\n6\n77\n7\n10\n3\n");
  DxfRecordScanner scan(record, {"AcDbPolyline"});
  while (const DxfGroup* group = scan.next()) {
    if (group->code == 77) scan.keep();
  }
  const DxfKeptGroups kept = scan.takeKept();
  // Adjacent kept groups form one run: 77 6 and 77 7 follow occurrence 1 of code 20.
  ASSERT_EQ(kept.runs.size(), 2u);
  EXPECT_EQ(kept.runs[0].after, (DxfAnchor{"AcDbPolyline", 20, 0}));
  EXPECT_EQ(kept.runs[1].after, (DxfAnchor{"AcDbPolyline", 20, 1}));
  EXPECT_EQ(kept.runs[1].groups.size(), 2u);
}

TEST(DxfKeptGroups, RunsWhosePlaceNeverComesAreWrittenAtTheEnd) {
  // A file without subclass markers, and a run after a group the writer no longer writes.
  const DxfRecord record = recordOf("0\nLINE\n8\nA\n999\nc\n6\nDASHED\n77\n1\n");
  // Without a subclass list, and in a file without markers, the anchors carry no subclass.
  DxfRecordScanner scan(record);
  while (const DxfGroup* group = scan.next()) {
    if (group->code != 8 && group->code != 6) scan.keep();
  }
  const DxfKeptGroups kept = scan.takeKept();
  ASSERT_EQ(kept.runs.size(), 2u);

  std::string out;
  DxfGroupWriter writer(out);
  DxfRecordEmitter emitter(writer, &kept);
  // 8 is written but 6 never is, so 999 follows 8 and the 77 run comes out of finish.
  emitter.type("LINE");
  emitter.text(100, "AcDbEntity");
  emitter.text(8, "A");  // an anchor without a subclass matches in any subclass
  emitter.finish();
  EXPECT_EQ(out, "  0\r\nLINE\r\n100\r\nAcDbEntity\r\n  8\r\nA\r\n999\r\nc\r\n 77\r\n1\r\n");
}

TEST(DxfKeptGroups, ARecordWithoutKeptGroupsIsWrittenAsTheCodecSaysAndStopsAtXdata) {
  // next() yields neither the type group nor anything from 1001 on, so only 10 is seen.
  const DxfRecord record = recordOf("0\nPOINT\n10\n1\n1001\nAPP\n1070\n3\n");
  DxfRecordScanner scan(record);
  int seen = 0;
  while (scan.next()) ++seen;
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(scan.takeKept().empty());
  EXPECT_EQ(scan.xdata().size(), 2u);
}

}  // namespace
