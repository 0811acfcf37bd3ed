/*
 * Builds a light-weight polyline interactively. PolylineDrawing keeps the vertices as plain values
 * while the prompts add, undo or close segments, and only at the end makes one polyline and
 * appends it. Each vertex carries the bulge and widths of the segment that leaves it, so a new
 * point writes those onto the previous last vertex before the new vertex is pushed. In arc mode
 * each arc is tangent to the direction in which the polyline leaves its last vertex. Widths carry
 * forward: a segment's end width becomes the next segment's start width.
 */
#include "cadhost/commands/PolylineCommand.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acdbutil.h"
#include "adscodes.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/EntityPrompts.h"
#include "cadhost/commands/NewEntities.h"
#include "dbpl.h"
#include "duvrak/WinFormat.h"
#include "gevec2d.h"

namespace duvrak::host {

namespace {

struct Vertex {
  AcGePoint2d point;
  double bulge = 0.0;  // of the segment that starts here
  double startWidth = 0.0;
  double endWidth = 0.0;
};

// Drops z; the whole polyline lies at one elevation, that of the first point.
AcGePoint2d flat(const AcGePoint3d& point) { return AcGePoint2d(point.x, point.y); }

// The direction the polyline leaves its last vertex in: along its last segment (for an arc, the
// chord turned by half the included angle), the X axis when there is none.
AcGeVector2d directionAtEnd(const std::vector<Vertex>& vertices) {
  if (vertices.size() < 2) return AcGeVector2d(1.0, 0.0);
  const Vertex& from = vertices[vertices.size() - 2];
  AcGeVector2d chord = vertices.back().point - from.point;
  // A bulge is the tangent of a quarter of the included angle, so 2·atan(bulge) is half that
  // angle. Worked: bulge 1 (a half circle) turns the chord by 90°, which gives the tangent at the
  // end; bulge 0 keeps the chord itself.
  return chord.rotateBy(2.0 * std::atan(from.bulge));
}

// The bulge of an arc from `start` to `end` leaving `start` along `tangent`; nothing for an end
// point straight behind the start (no arc is tangent there).
std::optional<double> tangentBulge(const AcGePoint2d& start, const AcGePoint2d& end, const AcGeVector2d& tangent) {
  const AcGeVector2d chord = end - start;
  // atan2 of the cross and dot products gives the signed angle from the tangent to the chord. The
  // tangent arc's included angle is twice that, so the bulge is tan(turn/2). Worked: tangent (1,0)
  // and an end at (1,1) from the start give a turn of 45° and a bulge of tan 22.5° ≈ 0.414, a
  // quarter circle.
  const double turn = std::atan2(tangent.x * chord.y - tangent.y * chord.x, tangent.x * chord.x + tangent.y * chord.y);
  // An end straight behind the start would need a turn of π, a bulge of tan 90°, so it is refused.
  if (std::abs(std::abs(turn) - M_PI) < 1e-12) return std::nullopt;
  return std::tan(turn / 2.0);
}

class PolylineDrawing {
 public:
  // Both widths start from PLINEWID, so a new polyline begins with the last width that was set.
  explicit PolylineDrawing(AcDbDatabase& database)
      : database_(database), startWidth_(database.plinewid()), endWidth_(database.plinewid()) {}

  void run() {
    AcGePoint3d first;
    if (askPoint(L"Specificare punto iniziale: ", first) != RTNORM) return;
    elevation_ = first.z;
    // The first vertex gets the current widths; setSegmentTo overwrites them when a segment leaves
    // it.
    vertices_.push_back({flat(first), 0.0, startWidth_, endWidth_});
    printLine(formatWideV(L"Lo spessore corrente della polilinea è %s", distanceText(startWidth_).c_str()));
    // Each pass is one prompt; askNext returns false on Enter, Esc, a failed width prompt or a
    // successful Close.
    while (askNext()) {
    }
    // However the loop ends, the vertices gathered so far are added.
    addToDrawing();
  }

 private:
  // One prompt; false when the command ends.
  bool askNext() {
    const bool canClose = vertices_.size() >= 2;
    const wchar_t* prompt;
    const wchar_t* keywords;
    if (arcs_) {
      prompt = canClose ? L"Specificare punto finale dell'arco o [Linea/Chiudi/Larghezza/Annulla]: "
                        : L"Specificare punto finale dell'arco o [Linea/Larghezza/Annulla]: ";
      // The code below compares the global names after "_"; the two modes differ only in the mode
      // keyword they offer.
      keywords = canClose ? L"Linea Chiudi LArghezza Annulla _ Line Close Width Undo"
                          : L"Linea LArghezza Annulla _ Line Width Undo";
    } else {
      prompt = canClose ? L"Specificare punto successivo o [Arco/Chiudi/Larghezza/ANnulla]: "
                        : L"Specificare punto successivo o [Arco/Larghezza/ANnulla]: ";
      keywords = canClose ? L"Arco Chiudi Larghezza ANnulla _ Arc Close Width Undo"
                          : L"Arco Larghezza ANnulla _ Arc Width Undo";
    }
    // The last vertex, at the polyline's elevation, is the base point for the prompt.
    const AcGePoint3d last(vertices_.back().point.x, vertices_.back().point.y, elevation_);
    AcGePoint3d next;
    const int status = askPoint(prompt, next, &last, 0, keywords);
    if (status == RTNORM) {
      addSegmentTo(flat(next));
      return true;
    }
    if (status != RTKWORD) return false;
    const std::wstring keyword = lastKeyword();
    if (keyword == L"Arc" || keyword == L"Line") {
      // Switching mode changes only the prompt and how later segments bend; nothing is drawn.
      arcs_ = keyword == L"Arc";
    } else if (keyword == L"Width") {
      return askWidths();
    } else if (keyword == L"Undo") {
      undoVertex();
    } else if (keyword == L"Close") {
      // Close ends the command only if the closing segment fits; otherwise closed_ stays false and
      // the prompt repeats. The closing segment's bulge and widths sit on the last vertex, which
      // setClosed then joins to the first.
      closed_ = setSegmentTo(vertices_.front().point);
      return !closed_;
    }
    return true;
  }

  // Sets the segment from the last vertex to `end` on that vertex; false, said, when none fits.
  bool setSegmentTo(const AcGePoint2d& end) {
    Vertex& from = vertices_.back();
    // A zero-length segment is refused.
    if (end.isEqualTo(from.point)) {
      printLine(L"Il punto coincide con il precedente.");
      return false;
    }
    double bulge = 0.0;
    if (arcs_) {
      const std::optional<double> tangent = tangentBulge(from.point, end, directionAtEnd(vertices_));
      if (!tangent) {
        printLine(L"Punto non valido: nessun arco tangente arriva a questo punto.");
        return false;
      }
      bulge = *tangent;
    }
    // The segment's data goes on the vertex where it starts, and its end width then becomes the
    // next start width. Worked: widths 0 and 2 give this segment 0→2, and the next segment starts
    // at 2.
    from.bulge = bulge;
    from.startWidth = startWidth_;
    from.endWidth = endWidth_;
    startWidth_ = endWidth_;
    return true;
  }

  void addSegmentTo(const AcGePoint2d& end) {
    // The new vertex has no bulge and holds the current widths until a segment leaves it.
    if (setSegmentTo(end)) vertices_.push_back({end, 0.0, startWidth_, endWidth_});
  }

  void undoVertex() {
    if (vertices_.size() < 2) {
      printLine(L"Non ci sono segmenti da annullare.");
      return;
    }
    vertices_.pop_back();
    Vertex& last = vertices_.back();
    // The removed segment's data lived on the new last vertex, so its bulge is cleared and its
    // widths become current again, as they were before that segment was drawn.
    last.bulge = 0.0;
    startWidth_ = last.startWidth;
    endWidth_ = last.endWidth;
  }

  // False when the person ended the command.
  bool askWidths() {
    // The start width defaults to the current one, and the end width defaults to the start width
    // just chosen.
    double start = startWidth_;
    int status =
        askReal(formatWideV(L"Specificare larghezza iniziale <%s>: ", distanceText(startWidth_).c_str()).c_str(), start,
                RSG_NONEG);
    // Only a number or Enter goes on; any other answer ends the whole command.
    if (status != RTNORM && status != RTNONE) return false;
    double end = start;
    status = askReal(formatWideV(L"Specificare larghezza finale <%s>: ", distanceText(start).c_str()).c_str(), end,
                     RSG_NONEG);
    if (status != RTNORM && status != RTNONE) return false;
    startWidth_ = start;
    endWidth_ = end;
    // Only the end width becomes PLINEWID, the width the next polyline starts with.
    database_.setPlinewid(end);
    return true;
  }

  void addToDrawing() {
    // A single point makes no polyline.
    if (vertices_.size() < 2) return;
    auto polyline = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(vertices_.size()));
    for (const Vertex& vertex : vertices_) {
      // Vertices are appended at index numVerts, in the order they were drawn.
      polyline->addVertexAt(polyline->numVerts(), vertex.point, vertex.bulge, vertex.startWidth, vertex.endWidth);
    }
    polyline->setClosed(closed_);
    polyline->setElevation(elevation_);
    appendToCurrentSpace(database_, std::move(polyline));
  }

  std::wstring distanceText(double value) const {
    ACHAR text[64] = {};
    // -1 for the units and the precision uses the drawing's current linear settings.
    acdbRToS(value, -1, -1, text);
    return text;
  }

  AcDbDatabase& database_;
  std::vector<Vertex> vertices_;
  double startWidth_;
  double endWidth_;
  double elevation_ = 0.0;
  bool arcs_ = false;
  bool closed_ = false;
};

}  // namespace

void runPolylineCommand(Host& host) {
  if (AcDbDatabase* database = drawingToDrawIn(host)) PolylineDrawing(*database).run();
}

}  // namespace duvrak::host
