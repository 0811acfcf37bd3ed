// AcDbObjectPointer<T>: holds one object for a scope. It opens the object of an id (as T), or
// takes an object given to it (acquire) or a new one (create); when it lets go it closes a resident
// object and deletes a new one, unless the object was handed back first (release).
#pragma once

#include <utility>

#include "dbmain.h"

template <class T_OBJECT>
class AcDbObjectPointerBase {
 public:
  AcDbObjectPointerBase() = default;
  virtual ~AcDbObjectPointerBase() { letGo(); }
  AcDbObjectPointerBase(const AcDbObjectPointerBase&) = delete;
  AcDbObjectPointerBase& operator=(const AcDbObjectPointerBase&) = delete;

  T_OBJECT* operator->() { return mObject; }
  const T_OBJECT* operator->() const { return mObject; }
  operator T_OBJECT*() { return mObject; }              // NOLINT: the host converts implicitly
  operator const T_OBJECT*() const { return mObject; }  // NOLINT
  T_OBJECT* object() { return mObject; }
  const T_OBJECT* object() const { return mObject; }

  // eOk while an object is held; else the status of the last open (eNullObjectPointer at first).
  Acad::ErrorStatus openStatus() const { return mStatus; }

  // Lets go of the object held, then opens the one of `id`.
  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    letGo();
    mStatus = acdbOpenObject(mObject, id, mode, openErased);
    return mStatus;
  }
  // Lets go of the object held and holds `object` instead; `object` becomes null.
  Acad::ErrorStatus acquire(T_OBJECT*& object) {
    if (object == nullptr) {
      return Acad::eNullObjectPointer;
    }
    letGo();
    mObject = std::exchange(object, nullptr);
    mStatus = Acad::eOk;
    return Acad::eOk;
  }
  // Hands the object back to the caller, who then closes or deletes it.
  Acad::ErrorStatus release(T_OBJECT*& object) {
    if (mObject == nullptr) {
      return Acad::eNullObjectPointer;
    }
    object = std::exchange(mObject, nullptr);
    mStatus = Acad::eNullObjectPointer;
    return Acad::eOk;
  }
  // Closes (or deletes) the object held.
  Acad::ErrorStatus close() {
    if (mObject == nullptr) {
      return Acad::eNullObjectPointer;
    }
    letGo();
    return Acad::eOk;
  }
  // Holds a new object of the class.
  Acad::ErrorStatus create() {
    letGo();
    mObject = new T_OBJECT();
    mStatus = Acad::eOk;
    return Acad::eOk;
  }

 private:
  void letGo() {
    if (T_OBJECT* object = std::exchange(mObject, nullptr)) {
      if (object->isDatabaseResident()) {
        object->close();
      } else {
        delete object;
      }
    }
    mStatus = Acad::eNullObjectPointer;
  }

  T_OBJECT* mObject = nullptr;
  Acad::ErrorStatus mStatus = Acad::eNullObjectPointer;
};

template <class T_OBJECT>
class AcDbObjectPointer : public AcDbObjectPointerBase<T_OBJECT> {
 public:
  AcDbObjectPointer() = default;
  AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) { this->open(id, mode, openErased); }
};

typedef AcDbObjectPointer<AcDbEntity> AcDbEntityPointer;
