/*
 * Builds the graph in five stages that the constructor runs in a fixed order, each working on the
 * members the one before left. Segments are cut at their ends and contacts into edges between
 * snapped vertices (mPositions, mEdges). Edges repeated between the same vertices go next, then
 * edges that hang loose. Each remaining edge then becomes two half-edges, whose faces are traced
 * with signed areas and boxes. Last, vertices are grouped into connected components, and each face
 * gets its component and each component its outer face.
 */
#include "cadhost/boundary/PlanarGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "cadhost/boundary/PointSnapper.h"
#include "cadhost/boundary/SegmentContacts.h"
#include "cadhost/boundary/SegmentPairs.h"

namespace duvrak::host::boundary {

namespace {

// Leaving directions closer than this (radians) are one direction, ordered by curvature.
constexpr double kSameDirection = 1e-9;

// One place where a segment is cut: the fraction along the segment and the snapped vertex there.
// Cuts are ordered by fraction only.
struct Cut {
  double fraction;
  int vertex;
  bool operator<(const Cut& other) const { return fraction < other.fraction; }
};

// Union-find over vertex numbers. find halves the path as it climbs, and join hangs the larger
// root under the smaller, so each root is the smallest vertex of its set.
class DisjointSets {
 public:
  explicit DisjointSets(int count) : mParent(static_cast<std::size_t>(count)) {
    std::iota(mParent.begin(), mParent.end(), 0);
  }
  int find(int item) {
    while (mParent[item] != item) {
      mParent[item] = mParent[mParent[item]];
      item = mParent[item];
    }
    return item;
  }
  void join(int a, int b) {
    a = find(a);
    b = find(b);
    if (a != b) mParent[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<int> mParent;
};

}  // namespace

PlanarGraph::PlanarGraph(const std::vector<PlanSegment>& segments, double tolerance) {
  // Repeated edges must go before loose ones: a spur drawn twice would otherwise give its loose
  // end degree two and survive.
  cutSegments(segments, tolerance);
  dropRepeatedEdges(tolerance);
  dropDanglingEdges();
  traceFaces();
  findComponents();
}

void PlanarGraph::cutSegments(const std::vector<PlanSegment>& segments, double tolerance) {
  // Every segment's ends reach the snapper before any contact does, so a vertex near a curve's end
  // takes that end's position. The size allows three points per segment.
  PointSnapper snapper(tolerance, segments.size() * 3);
  std::vector<std::vector<Cut>> cuts(segments.size());
  for (std::size_t index = 0; index < segments.size(); ++index) {
    cuts[index].push_back({0.0, snapper.vertexOf(segments[index].start())});
    cuts[index].push_back({1.0, snapper.vertexOf(segments[index].end())});
  }
  std::vector<AcGePoint2d> contacts;
  for (const auto& [a, b] : nearbySegmentPairs(segments, tolerance)) {
    contacts.clear();
    appendContacts(segments[a], segments[b], tolerance, contacts);
    for (const AcGePoint2d& contact : contacts) {
      const int vertex = snapper.vertexOf(contact);
      // The fraction is clamped because an arc's fraction runs slightly below 0 or above 1 for
      // points just off its ends.
      cuts[a].push_back({std::clamp(segments[a].fractionOf(contact), 0.0, 1.0), vertex});
      cuts[b].push_back({std::clamp(segments[b].fractionOf(contact), 0.0, 1.0), vertex});
    }
  }
  // Positions are copied only after every point has been snapped, so every cut's vertex has a
  // position.
  mPositions = snapper.positions();
  for (std::size_t index = 0; index < segments.size(); ++index) {
    std::vector<Cut>& along = cuts[index];
    // The sort is stable so that cuts with equal fractions keep their order, with the segment's
    // own start first at 0.
    std::stable_sort(along.begin(), along.end());
    Cut previous = along.front();
    for (std::size_t at = 1; at < along.size(); ++at) {
      const Cut& next = along[at];
      // Consecutive cuts at one vertex would give an edge of no length, so `previous` stays at the
      // first cut of the run. Cuts 0 (v3), 0.4 (v7), 0.4 (v7) and 1 (v5) give edges v3–v7 over
      // 0..0.4 and v7–v5 over 0.4..1.
      if (next.vertex == previous.vertex) continue;
      mEdges.push_back({previous.vertex, next.vertex,
                        segments[index].piece(previous.fraction, next.fraction, mPositions[previous.vertex],
                                              mPositions[next.vertex])});
      previous = next;
    }
  }
}

void PlanarGraph::dropRepeatedEdges(double tolerance) {
  std::unordered_map<std::uint64_t, std::vector<int>> kept;
  std::vector<Edge> unique;
  unique.reserve(mEdges.size());
  for (Edge& edge : mEdges) {
    // An edge whose two ends snapped to one vertex is dropped.
    if (edge.from == edge.to) continue;
    const auto low = static_cast<std::uint64_t>(std::min(edge.from, edge.to));
    const auto high = static_cast<std::uint64_t>(std::max(edge.from, edge.to));
    // The key packs the unordered vertex pair, the lower number in the top 32 bits, so an edge and
    // its reverse land in one list.
    std::vector<int>& between = kept[(low << 32) | high];
    const AcGePoint2d middle = edge.shape.pointAt(0.5);
    const bool repeated = std::any_of(between.begin(), between.end(), [&](int other) {
      // Edges between the same two vertices count as one when their midpoints lie within twice the
      // tolerance, and the first one kept stays. An arc and its chord, or arcs bulging to opposite
      // sides, have distant midpoints, so both stay.
      return unique[other].shape.pointAt(0.5).distanceTo(middle) <= 2.0 * tolerance;
    });
    if (repeated) continue;
    between.push_back(static_cast<int>(unique.size()));
    unique.push_back(std::move(edge));
  }
  mEdges = std::move(unique);
}

void PlanarGraph::dropDanglingEdges() {
  // Each edge is listed at both of its ends.
  std::vector<std::vector<int>> incident(mPositions.size());
  for (std::size_t index = 0; index < mEdges.size(); ++index) {
    incident[mEdges[index].from].push_back(static_cast<int>(index));
    incident[mEdges[index].to].push_back(static_cast<int>(index));
  }
  std::vector<int> degree(mPositions.size());
  std::vector<int> loose;
  for (std::size_t vertex = 0; vertex < incident.size(); ++vertex) {
    degree[vertex] = static_cast<int>(incident[vertex].size());
    if (degree[vertex] == 1) loose.push_back(static_cast<int>(vertex));
  }
  std::vector<bool> alive(mEdges.size(), true);
  // Removing an edge at a vertex of degree one lowers its other end, which is queued when it falls
  // to one. A chain hanging from a loop is eaten back to the junction, which falls from three to
  // two and stays. A lone edge goes whole: its far end falls to zero and is never queued again.
  while (!loose.empty()) {
    const int vertex = loose.back();
    loose.pop_back();
    for (int edge : incident[vertex]) {
      // An edge already removed from its other end is skipped.
      if (!alive[edge]) continue;
      alive[edge] = false;
      const int other = mEdges[edge].from == vertex ? mEdges[edge].to : mEdges[edge].from;
      --degree[vertex];
      if (--degree[other] == 1) loose.push_back(other);
    }
  }
  std::vector<Edge> kept;
  for (std::size_t index = 0; index < mEdges.size(); ++index) {
    // Survivors keep their order, which follows the order of the segments.
    if (alive[index]) kept.push_back(std::move(mEdges[index]));
  }
  mEdges = std::move(kept);
}

void PlanarGraph::traceFaces() {
  // Half-edge 2i runs along edge i forwards and 2i + 1 runs backwards, so h ^ 1 is the twin.
  const int halfEdgeCount = static_cast<int>(mEdges.size() * 2);
  mHalfEdgeShapes.reserve(static_cast<std::size_t>(halfEdgeCount));
  mHalfEdgeFrom.reserve(static_cast<std::size_t>(halfEdgeCount));
  for (const Edge& edge : mEdges) {
    mHalfEdgeShapes.push_back(edge.shape);
    mHalfEdgeShapes.push_back(edge.shape.reversed());
    mHalfEdgeFrom.push_back(edge.from);
    mHalfEdgeFrom.push_back(edge.to);
  }
  std::vector<double> direction(static_cast<std::size_t>(halfEdgeCount));
  std::vector<std::vector<int>> leaving(mPositions.size());
  for (int halfEdge = 0; halfEdge < halfEdgeCount; ++halfEdge) {
    const AcGeVector2d tangent = mHalfEdgeShapes[halfEdge].startDirection();
    direction[halfEdge] = std::atan2(tangent.y, tangent.x);
    leaving[mHalfEdgeFrom[halfEdge]].push_back(halfEdge);
  }
  std::vector<int> position(static_cast<std::size_t>(halfEdgeCount));
  for (std::vector<int>& around : leaving) {
    // The half-edges leaving each vertex are sorted counter-clockwise by leaving angle, which runs
    // from -π to π.
    std::sort(around.begin(), around.end(), [&](int a, int b) { return direction[a] < direction[b]; });
    // Runs of one direction: ordered by curvature.
    for (std::size_t first = 0; first < around.size();) {
      std::size_t last = first + 1;
      while (last < around.size() && direction[around[last]] - direction[around[last - 1]] <= kSameDirection) ++last;
      std::sort(around.begin() + static_cast<std::ptrdiff_t>(first), around.begin() + static_cast<std::ptrdiff_t>(last),
                [&](int a, int b) { return mHalfEdgeShapes[a].curvature() < mHalfEdgeShapes[b].curvature(); });
      first = last;
    }
    // Stores each half-edge's index in the ring of its start vertex, for nextOf.
    for (std::size_t at = 0; at < around.size(); ++at) position[around[at]] = static_cast<int>(at);
  }
  // Arriving along h at its end, the twin leaves that vertex, and the face goes on by the
  // half-edge just before the twin in counter-clockwise order, wrapping round. With leaving angles
  // 0°, 90° and 180° and the twin at 90°, the next leaves at 0°.
  const auto nextOf = [&](int halfEdge) {
    const int twin = halfEdge ^ 1;
    const std::vector<int>& around = leaving[mHalfEdgeFrom[twin]];
    const std::size_t count = around.size();
    return around[(static_cast<std::size_t>(position[twin]) + count - 1) % count];
  };
  std::vector<bool> traced(static_cast<std::size_t>(halfEdgeCount), false);
  for (int first = 0; first < halfEdgeCount; ++first) {
    if (traced[first]) continue;
    Face face;
    face.box = mHalfEdgeShapes[first].box();
    // nextOf gives each half-edge exactly one successor and no two the same one, so each walk
    // returns to `first` and every half-edge lands in exactly one face.
    for (int halfEdge = first; !traced[halfEdge]; halfEdge = nextOf(halfEdge)) {
      traced[halfEdge] = true;
      const PlanSegment& shape = mHalfEdgeShapes[halfEdge];
      face.halfEdges.push_back(halfEdge);
      // The area is the shoelace term of the chord plus the area between chord and arc. A unit
      // half circle from (1, 0) to (-1, 0), counter-clockwise, closed by the diameter gives chord
      // terms of 0 and π/2 from the arc.
      face.area += (shape.start().x * shape.end().y - shape.end().x * shape.start().y) / 2.0 + shape.areaBeyondChord();
      face.box.extend(shape.box());
    }
    mFaces.push_back(std::move(face));
  }
}

void PlanarGraph::findComponents() {
  // Vertices left with no edge form no component, since components are numbered from edges only.
  DisjointSets pieces(static_cast<int>(mPositions.size()));
  for (const Edge& edge : mEdges) pieces.join(edge.from, edge.to);
  // Numbered in the order of their first edge, which follows the order of the segments.
  std::unordered_map<int, int> numberOfRoot;
  for (const Edge& edge : mEdges)
    numberOfRoot.try_emplace(pieces.find(edge.from), static_cast<int>(numberOfRoot.size()));
  mComponentCount = static_cast<int>(numberOfRoot.size());
  mOuterFaces.assign(static_cast<std::size_t>(mComponentCount), -1);
  for (std::size_t index = 0; index < mFaces.size(); ++index) {
    Face& face = mFaces[index];
    // A face belongs to the component of the vertex its first half-edge leaves.
    face.component = numberOfRoot.at(pieces.find(mHalfEdgeFrom[face.halfEdges.front()]));
    int& outer = mOuterFaces[face.component];
    // The outer face has the least, most negative, area: a single closed loop gives faces of +A
    // and -A, and the one of -A is outer.
    if (outer < 0 || face.area < mFaces[outer].area) outer = static_cast<int>(index);
  }
}

}  // namespace duvrak::host::boundary
