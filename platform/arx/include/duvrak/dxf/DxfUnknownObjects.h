// Entities and objects read from a drawing whose class the database does not model (SPLINE,
// ELLIPSE, DIMENSION, VIEWPORT, LAYOUT, ...). They take part in the drawing as any other: a
// handle, an owner, Xdata, an extension dictionary, and for entities a layer, colour and
// linetype; the rest of their record is kept as its groups and written back as it was read.
#pragma once

#include <string>

#include "dbmain.h"
#include "duvrak/dxf/DxfKeptGroups.h"

namespace duvrak::dxf {

class DxfUnknownEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(DxfUnknownEntity);
  DUVRAK_DB_COPYABLE(DxfUnknownEntity)

  DxfUnknownEntity() = default;
  DxfUnknownEntity(std::string dxfName, DxfKeptGroups groups);

  // The record's type ("SPLINE") and its groups beyond the entity properties.
  const std::string& recordType() const;
  const DxfKeptGroups& keptGroups() const;

 private:
  std::string mRecordType;
  DxfKeptGroups mGroups;
};

class DxfUnknownObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(DxfUnknownObject);
  DUVRAK_DB_COPYABLE(DxfUnknownObject)

  DxfUnknownObject() = default;
  DxfUnknownObject(std::string dxfName, DxfKeptGroups groups);

  const std::string& recordType() const;
  const DxfKeptGroups& keptGroups() const;

 private:
  std::string mRecordType;
  DxfKeptGroups mGroups;
};

}  // namespace duvrak::dxf
