// Room on the heap for a large drawing being read, in transparent huge pages where the system
// offers them on request ("madvise"): the objects of a drawing of hundreds of megabytes then come
// into memory 2 MiB at a time rather than 4 KiB at a time, and the page faults that are most of
// the cost of filling fresh heap become few (a read of a plan of tens of megabytes takes about a
// third less processor time with it, for a few percent more peak memory). Nothing is touched: the room
// costs no memory until it is used.
//
// What it does to the process's malloc, for a file of 4 MiB or more: it allocates and frees the
// room at once, in pieces that grow the heap itself; it sets malloc's mmap threshold to 32 MiB for
// the rest of the process (fixing it: malloc no longer adjusts it by itself), so that the pieces
// and the drawing's large blocks stay on the heap; and while the drawing is read it turns off the
// trimming of the heap's top (the room would go back to the system), setting malloc's default
// trim threshold (128 KiB) again afterwards, whatever the process had set before.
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
