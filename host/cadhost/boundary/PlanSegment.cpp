/*
 * Turns two ends and a bulge into a straight piece or a circular arc, working out the arc's sweep,
 * radius, centre and start angle once in the constructor. Every other method reads those fields:
 * length, box, the mapping between points and fractions along the curve, nearest points,
 * sub-pieces, leaving direction, curvature and the area between arc and chord. The free functions
 * split arcs into pieces of at most half a turn and turn a polyline's vertices and bulges into
 * segments. They replace the computed ends with the polyline's own vertices, so that neighbours
 * share their points exactly.
 */
#include "cadhost/boundary/PlanSegment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duvrak::host::boundary {

namespace {

constexpr double kPi = std::numbers::pi;

AcGePoint2d onCircle(const AcGePoint2d& center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

}  // namespace

void PlanBox::extend(const PlanBox& other) {
  minX = std::min(minX, other.minX);
  minY = std::min(minY, other.minY);
  maxX = std::max(maxX, other.maxX);
  maxY = std::max(maxY, other.maxY);
}

PlanSegment::PlanSegment(const AcGePoint2d& start, const AcGePoint2d& end, double bulge)
    : mStart(start), mEnd(end), mBulge(bulge) {
  const AcGeVector2d chord = end - start;
  const double chordLength = chord.length();
  // A bulge too small to part the arc from its chord (or no number) is a straight segment.
  if (chordLength == 0.0 || !std::isfinite(bulge) || std::abs(bulge) < 1e-10) {
    mBulge = 0.0;
  }
  if (mBulge == 0.0) return;
  // The bulge is the tangent of a quarter of the included angle, so four arctangents give the
  // signed sweep: bulge 1 gives π (a half circle), and bulge 0.5 gives about 1.855 radians.
  mSweep = 4.0 * std::atan(mBulge);
  // The radius is half the chord over the sine of half the sweep: a chord of 2 with bulge 0.5
  // gives 1 / 0.8 = 1.25.
  mRadius = chordLength / (2.0 * std::sin(std::abs(mSweep) / 2.0));
  // The centre lies off the chord's midpoint, to the left for a counter-clockwise arc of less
  // than half a turn: at chord * (1 - b^2) / (4b) along the left normal.
  const AcGeVector2d leftNormal = chord.perpVector() / chordLength;
  const AcGePoint2d middle(start.x + chord.x / 2.0, start.y + chord.y / 2.0);
  // With chord 2 and bulge 0.5 the offset is 2 * 0.75 / 2 = 0.75, and 0.75² + 1² = 1.25², the
  // radius. Bulge 1 gives offset 0, the centre at the midpoint. A negative bulge makes the offset
  // negative, which puts the centre to the right.
  mCenter = middle + leftNormal * (chordLength * (1.0 - mBulge * mBulge) / (4.0 * mBulge));
  // Angles in pointAt and fractionOf are measured from this one.
  mStartAngle = std::atan2(start.y - mCenter.y, start.x - mCenter.x);
}

bool PlanSegment::isFinite() const {
  // A very long chord with a tiny bulge can overflow the radius even when every end is finite, so
  // arcs check it too.
  return std::isfinite(mStart.x) && std::isfinite(mStart.y) && std::isfinite(mEnd.x) && std::isfinite(mEnd.y) &&
         (!isArc() || std::isfinite(mRadius));
}

double PlanSegment::length() const { return isArc() ? mRadius * std::abs(mSweep) : mStart.distanceTo(mEnd); }

PlanBox PlanSegment::box() const {
  // The box starts as the box of the two ends, which is all a straight segment needs.
  PlanBox box{std::min(mStart.x, mEnd.x), std::min(mStart.y, mEnd.y), std::max(mStart.x, mEnd.x),
              std::max(mStart.y, mEnd.y)};
  if (!isArc()) return box;
  // The quadrant points the arc passes through.
  for (int quadrant = 0; quadrant < 4; ++quadrant) {
    const AcGePoint2d point = onCircle(mCenter, mRadius, quadrant * kPi / 2.0);
    const double fraction = fractionOf(point);
    // Only fractions strictly inside count, since the ends are already in the box and fractionOf
    // gives values in 0..1 only for directions within the arc.
    if (fraction > 0.0 && fraction < 1.0) box.extend({point.x, point.y, point.x, point.y});
  }
  return box;
}

AcGePoint2d PlanSegment::pointAt(double fraction) const {
  // Fractions outside 0..1 give the nearer end, not a point on the extended line or circle.
  if (fraction <= 0.0) return mStart;
  if (fraction >= 1.0) return mEnd;
  if (!isArc()) return mStart + (mEnd - mStart) * fraction;
  return onCircle(mCenter, mRadius, mStartAngle + mSweep * fraction);
}

double PlanSegment::fractionOf(const AcGePoint2d& point) const {
  if (!isArc()) {
    const AcGeVector2d chord = mEnd - mStart;
    const double squared = chord.lengthSqrd();
    return squared == 0.0 ? 0.0 : (point - mStart).dotProduct(chord) / squared;
  }
  const double angle = std::atan2(point.y - mCenter.y, point.x - mCenter.x);
  // This is the angle turned from the start in the sweep's own direction, which the next two lines
  // bring into 0..2π.
  const double turned = mSweep > 0.0 ? angle - mStartAngle : mStartAngle - angle;
  double along = std::fmod(turned, 2.0 * kPi);
  if (along < 0.0) along += 2.0 * kPi;
  // Directions outside the arc are nearer one end or the other: those past the middle of the
  // missing part count back from the start.
  const double span = std::abs(mSweep);
  // Take a quarter arc (span π/2): the missing part spans 3π/2, so the cut lies at 5π/4. A
  // direction 3π/2 round becomes -π/2, fraction -1, behind the start. One π round stays, fraction
  // 2, past the end.
  if (along > span + (2.0 * kPi - span) / 2.0) along -= 2.0 * kPi;
  return along / span;
}

AcGePoint2d PlanSegment::closestPoint(const AcGePoint2d& point) const {
  const double fraction = fractionOf(point);
  // A straight segment clamps the projection to its ends.
  if (!isArc()) return pointAt(std::clamp(fraction, 0.0, 1.0));
  // Within the arc's directions the nearest point lies straight out from the centre. The centre
  // has no direction, so it, like directions outside the arc, goes to the nearer end.
  if (fraction >= 0.0 && fraction <= 1.0 && point != mCenter) {
    return mCenter + (point - mCenter).normal() * mRadius;
  }
  return point.distanceTo(mStart) <= point.distanceTo(mEnd) ? mStart : mEnd;
}

PlanSegment PlanSegment::piece(double from, double to, const AcGePoint2d& pieceStart,
                               const AcGePoint2d& pieceEnd) const {
  if (!isArc()) return PlanSegment(pieceStart, pieceEnd);
  // The piece turns the same share of the sweep, and its bulge is the tangent of a quarter of that
  // turn. Its ends are the given points, not recomputed ones.
  return PlanSegment(pieceStart, pieceEnd, std::tan(mSweep * (to - from) / 4.0));
}

AcGeVector2d PlanSegment::startDirection() const {
  if (!isArc()) return (mEnd - mStart).normal();
  const AcGeVector2d radial = (mStart - mCenter).normal();
  // The tangent is the radial direction turned left for a counter-clockwise arc and turned right
  // for a clockwise one.
  return mSweep > 0.0 ? radial.perpVector() : -radial.perpVector();
}

double PlanSegment::curvature() const {
  if (!isArc()) return 0.0;
  return (mSweep > 0.0 ? 1.0 : -1.0) / mRadius;
}

double PlanSegment::areaBeyondChord() const {
  if (!isArc()) return 0.0;
  // This is the circular segment's area, R²(θ − sin θ) / 2, and it keeps the sweep's sign: a
  // counter-clockwise half circle of radius 1 gives π/2.
  return mRadius * mRadius / 2.0 * (mSweep - std::sin(mSweep));
}

void appendArcSegments(const AcGePoint2d& center, double radius, double startAngle, double sweep,
                       std::vector<PlanSegment>& segments) {
  // A radius that is not positive (or no number), or a sweep that is zero or no number, appends
  // nothing.
  if (!(radius > 0.0) || sweep == 0.0 || !std::isfinite(sweep)) return;
  // The count is the number of half turns, rounded up. The small subtraction keeps a sweep of
  // exactly π, or one a rounding above it, as one piece. A full circle gives two pieces of π, each
  // with bulge tan(π/4) = 1.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kPi - 1e-9)));
  const double step = sweep / pieces;
  const double bulge = std::tan(step / 4.0);
  // Each piece starts at the previous piece's computed end, so consecutive pieces share their
  // point exactly.
  AcGePoint2d from = onCircle(center, radius, startAngle);
  for (int piece = 1; piece <= pieces; ++piece) {
    const AcGePoint2d to = onCircle(center, radius, startAngle + step * piece);
    segments.emplace_back(from, to, bulge);
    from = to;
  }
}

void appendPolylineSegments(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges, bool closed,
                            std::vector<PlanSegment>& segments) {
  const std::size_t count = points.size();
  // An open outline of n vertices has n - 1 segments and a closed one n, the last wrapping back to
  // vertex 0; no vertices give none.
  const std::size_t segmentCount = closed ? count : (count == 0 ? 0 : count - 1);
  for (std::size_t index = 0; index < segmentCount; ++index) {
    const AcGePoint2d& from = points[index];
    const AcGePoint2d& to = points[(index + 1) % count];
    if (from.distanceTo(to) == 0.0) continue;
    // A missing bulge, or one that is no number, counts as straight.
    const double bulge = index < bulges.size() && std::isfinite(bulges[index]) ? bulges[index] : 0.0;
    // A bulge of size at most 1 turns at most half a circle, so it stays one segment.
    if (std::abs(bulge) <= 1.0) {
      segments.emplace_back(from, to, bulge);
      continue;
    }
    // This segment is built only to get the centre, radius, start angle and sweep for the split.
    const PlanSegment whole(from, to, bulge);
    const std::size_t first = segments.size();
    appendArcSegments(whole.center(), whole.radius(), whole.startAngle(), whole.sweep(), segments);
    // The pieces end at computed points: put the polyline's own vertices back at the ends.
    segments[first] = PlanSegment(from, segments[first].end(), segments[first].bulge());
    segments.back() = PlanSegment(segments.back().start(), to, segments.back().bulge());
  }
}

}  // namespace duvrak::host::boundary
