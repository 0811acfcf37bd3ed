// A drawing open in the host: a document that owns its drawing database and knows whether it has
// a file of its own yet (a new drawing has only its proposed name until it is saved).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "acdocman.h"

namespace duvrak::host {

class HostDocument : public AcApDocument {
 public:
  // `named`: `path` is the file the drawing was read from.
  HostDocument(const std::wstring& path, std::unique_ptr<AcDbDatabase> database, bool named);
  ~HostDocument() override;

  AcDbDatabase* database() const override { return database_.get(); }

  bool isNamed() const { return named_; }
  // Whether the database changed since it was made, read or saved.
  bool hasChanges() const;
  // The drawing was written to `path`, which becomes its file.
  void savedAs(const std::wstring& path);

 private:
  std::uint64_t changeCount() const;

  std::unique_ptr<AcDbDatabase> database_;
  bool named_;
  std::uint64_t savedChangeCount_;
};

}  // namespace duvrak::host
