// The host's drawings as the document manager holds them. A drawing is an AcApDocument of the
// host's own class, which gains the drawing database when drawing files are read and written.
#pragma once

#include <vector>

#include "acdocman.h"

namespace duvrak::host {

class HostDocument : public AcApDocument {
 public:
  using AcApDocument::AcApDocument;
};

class Documents {
 public:
  Documents() = default;
  // Closes the documents this host opened.
  ~Documents();
  Documents(const Documents&) = delete;
  Documents& operator=(const Documents&) = delete;

  // A new empty drawing, "Drawing<n>.dxf" in the current folder (n counts from 1), made current.
  AcApDocument* newDrawing();

 private:
  std::vector<AcApDocument*> opened_;
  int nextNumber_ = 1;
};

}  // namespace duvrak::host
