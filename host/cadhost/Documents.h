// The host's drawings: each a HostDocument with its own database, held by the document manager
// (several open, one current; the working database follows the current one). Every drawing opened
// or made is announced once it is current (the host sends the modules the load-drawing message).
// Failures are reported on the command line in the host's words.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cadhost/HostDocument.h"

namespace duvrak::host {

class Documents {
 public:
  explicit Documents(std::function<void()> drawingLoaded = {});
  // Closes the documents this host opened.
  ~Documents();
  Documents(const Documents&) = delete;
  Documents& operator=(const Documents&) = delete;

  // A new drawing with the default tables, "Drawing<n>.dxf" in the current folder (n counts from
  // 1), made current.
  HostDocument* newDrawing();
  // Reads the drawing file `path` (a full path; "<name>.dwg" is read from "<name>.dxf" beside it)
  // into a new document made current. A drawing already open is made current instead. Null when
  // the file cannot be read: nothing opened, nothing written.
  HostDocument* openDrawing(const std::wstring& path);
  // Writes the document to `path` (never ".dwg"), which becomes its file. False when it cannot.
  bool saveDrawing(HostDocument& document, const std::wstring& path);
  // Closes the document; the most recently opened of the others becomes current.
  void closeDrawing(HostDocument& document);

  // The current drawing; null when none is open.
  HostDocument* current() const;
  // The open drawing read from or saved as that file; null for none.
  HostDocument* findOpen(const std::wstring& path) const;

 private:
  HostDocument* open(std::unique_ptr<HostDocument> document);

  std::function<void()> drawingLoaded_;
  std::vector<HostDocument*> opened_;
  int nextNumber_ = 1;
};

}  // namespace duvrak::host
