/*
 * Two runtime classes, one an entity and one a plain object, each holding the DXF record type and
 * kept groups of a record so they can be written back. Each accessor asserts the object is open
 * for read.
 */
#include "duvrak/dxf/DxfUnknownObjects.h"

#include <utility>

#include "rxboiler.h"

namespace duvrak::dxf {

ACRX_CONS_DEFINE_MEMBERS(DxfUnknownEntity, AcDbEntity, 0)
ACRX_CONS_DEFINE_MEMBERS(DxfUnknownObject, AcDbObject, 0)

DxfUnknownEntity::DxfUnknownEntity(std::string dxfName, DxfKeptGroups groups)
    : mRecordType(std::move(dxfName)), mGroups(std::move(groups)) {}

const std::string& DxfUnknownEntity::recordType() const {
  assertReadEnabled();
  return mRecordType;
}

const DxfKeptGroups& DxfUnknownEntity::keptGroups() const {
  assertReadEnabled();
  return mGroups;
}

DxfUnknownObject::DxfUnknownObject(std::string dxfName, DxfKeptGroups groups)
    : mRecordType(std::move(dxfName)), mGroups(std::move(groups)) {}

const std::string& DxfUnknownObject::recordType() const {
  assertReadEnabled();
  return mRecordType;
}

const DxfKeptGroups& DxfUnknownObject::keptGroups() const {
  assertReadEnabled();
  return mGroups;
}

}  // namespace duvrak::dxf
