// Room on the heap for a large drawing being read, in transparent huge pages where the system
// offers them on request ("madvise"): the objects of a drawing of hundreds of megabytes then come
// into memory 2 MiB at a time rather than 4 KiB at a time, and the page faults that are most of
// the cost of filling fresh heap become few. Nothing is touched: the room costs no memory until
// it is used.
#pragma once

#include <cstdint>

namespace duvrak::dxf {

class DrawingHeapRoom {
 public:
  // Room for the drawing of a file of `fileBytes` (none for a small file).
  explicit DrawingHeapRoom(std::uintmax_t fileBytes);
  // The heap may give back what the drawing did not use.
  ~DrawingHeapRoom();
  DrawingHeapRoom(const DrawingHeapRoom&) = delete;
  DrawingHeapRoom& operator=(const DrawingHeapRoom&) = delete;

 private:
  bool made_ = false;
};

}  // namespace duvrak::dxf
