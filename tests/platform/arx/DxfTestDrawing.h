// Helpers of the drawing-file tests: a temporary folder, the DXF fixtures, and entities added
// to a database and found again by handle.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FileContent.h"
#include "dbents.h"
#include "dbsymtb.h"

namespace duvrak::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "duvrak-dxf-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  std::wstring widePath(const std::string& name) const { return path(name).wstring(); }

 private:
  std::filesystem::path dir_;
};

// The file `name` of the DXF fixtures: the test runner names the fixtures folder; run by hand,
// it is found from the source tree.
inline std::filesystem::path dxfFixture(const std::string& name) {
  const char* data = std::getenv("DUVRAK_TEST_DATA");
  const std::filesystem::path folder =
      data ? std::filesystem::path(data) : std::filesystem::path(DUVRAK_SOURCE_DIR) / "tests" / "fixtures";
  return folder / "dxf" / name;
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Appends `entity` to model space; returns its id (the entity is closed).
inline AcDbObjectId appendToModelSpace(AcDbDatabase& database, AcDbEntity* entity) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return {};
  AcDbObjectId id;
  space->appendAcDbEntity(id, entity);
  space->close();
  entity->close();
  return id;
}

// The object of `handle` in `database`; null id when none.
inline AcDbObjectId idOfHandle(AcDbDatabase& database, AcDbHandle handle) {
  AcDbObjectId id;
  database.getAcDbObjectId(id, false, handle);
  return id;
}

}  // namespace duvrak::test
