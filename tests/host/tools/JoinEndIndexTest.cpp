// The polyline join's index of end points against a plain search over every record, under random
// placements, removals and look-ups of points drawn from values that share cells, straddle cell
// borders and the border of exact keys, lie far from the origin or are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "JoinEndIndex.h"
#include "gegbl.h"

namespace duvrak::test {
namespace {

struct Ends {
  AcGePoint3d start, end;
  bool present = false;
};

std::optional<size_t> plainFirstTouching(const std::vector<Ends>& records, const AcGePoint3d& a, const AcGePoint3d& b,
                                         size_t first, size_t except) {
  for (size_t record = first; record < records.size(); ++record) {
    const Ends& ends = records[record];
    if (record == except || !ends.present) continue;
    for (const AcGePoint3d* point : {&a, &b}) {
      if (ends.start.isEqualTo(*point) || ends.end.isEqualTo(*point)) return record;
    }
  }
  return std::nullopt;
}

// Coordinates near one another within and beyond the tolerance, around a cell's border, around the
// magnitude from which equal values are identical ones, far out, and not finite.
std::vector<double> coordinates(double tolerance) {
  const double exactFrom = std::ldexp(tolerance, 56);
  std::vector<double> values = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), -0.0};
  for (double base : {0.0, 1.0, 48 * tolerance, exactFrom, 1e20, 1e300}) {
    for (double sign : {1.0, -1.0}) {
      for (double offset : {0.0, 0.5, 0.99, 1.01, 1.5, -0.7}) values.push_back(sign * (base + offset * tolerance));
      values.push_back(sign * std::nextafter(base, 0.0));
      values.push_back(sign * std::nextafter(base, HUGE_VAL));
    }
  }
  return values;
}

class JoinEndIndexAgainstPlainSearch : public testing::TestWithParam<double> {
 protected:
  JoinEndIndexAgainstPlainSearch() : saved_(AcGeContext::gTol) { AcGeContext::gTol.setEqualPoint(GetParam()); }
  ~JoinEndIndexAgainstPlainSearch() override { AcGeContext::gTol = saved_; }

 private:
  AcGeTol saved_;
};

TEST_P(JoinEndIndexAgainstPlainSearch, FindsTheSameRecord) {
  const std::vector<double> values = coordinates(GetParam());
  std::mt19937 random(11);
  std::uniform_int_distribution<size_t> anyValue(0, values.size() - 1);
  // Most points repeat a few values, so that many records meet; the rest come from anywhere.
  std::uniform_int_distribution<int> percent(0, 99);
  const auto coordinate = [&] { return values[percent(random) < 70 ? anyValue(random) % 8 + 4 : anyValue(random)]; };
  const auto point = [&] { return AcGePoint3d(coordinate(), coordinate(), percent(random) < 80 ? 0.0 : coordinate()); };

  constexpr size_t kRecords = 80;
  std::uniform_int_distribution<size_t> anyRecord(0, kRecords - 1);
  JoinEndIndex index(kRecords);
  std::vector<Ends> records(kRecords);
  int found = 0;
  for (int step = 0; step < 20000; ++step) {
    const size_t record = anyRecord(random);
    const int action = percent(random);
    if (action < 30) {
      records[record] = {point(), point(), true};
      index.place(record, records[record].start, records[record].end);
    } else if (action < 40) {
      records[record].present = false;
      index.remove(record);
    } else {
      const AcGePoint3d a = point(), b = point();
      const size_t first = percent(random) < 50 ? 0 : anyRecord(random);
      const std::optional<size_t> expected = plainFirstTouching(records, a, b, first, record);
      ASSERT_EQ(index.firstTouching(a, b, first, record), expected)
          << "step " << step << " a " << a.x << "," << a.y << "," << a.z << " b " << b.x << "," << b.y << "," << b.z;
      if (expected) ++found;
    }
  }
  // The draw makes records meet often enough for the comparison to mean something.
  EXPECT_GT(found, 1000);
}

std::string toleranceName(const testing::TestParamInfo<double>& info) {
  return info.param == 0.0 ? "Zero" : "Tolerance" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Tolerances, JoinEndIndexAgainstPlainSearch, testing::Values(1e-10, 1e-3, 0.0), toleranceName);

}  // namespace
}  // namespace duvrak::test
