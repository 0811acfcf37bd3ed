// AcRxObject: the root of the runtime's classes. Every class knows its runtime class (isA), can be
// asked whether it is of a class or one derived from it (isKindOf), and converts a pointer to itself
// only when the object is of its kind (cast).
#pragma once

#include "AdAChar.h"
#include "acadstrc.h"
#include "rxdefs.h"

class AcRxClass;

// Runtime-class members of a class derived from AcRxObject; put it among the public members, and
// define them with one of the macros of rxboiler.h.
#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                         \
  static AcRxClass* desc();                                                      \
  static CLASS_NAME* cast(const AcRxObject* object) {                            \
    return object != nullptr && object->isKindOf(CLASS_NAME::desc())             \
               ? const_cast<CLASS_NAME*>(static_cast<const CLASS_NAME*>(object)) \
               : nullptr;                                                        \
  }                                                                              \
  AcRxClass* isA() const override;                                               \
  static void rxInit()

class AcRxObject {
 public:
  virtual ~AcRxObject();

  static AcRxClass* desc();
  static AcRxObject* cast(const AcRxObject* object) { return const_cast<AcRxObject*>(object); }
  static void rxInit();
  virtual AcRxClass* isA() const;

  // True when the object's class is `aClass` or derives from it.
  bool isKindOf(const AcRxClass* aClass) const;

  // A new copy owned by the caller; null for a class that cannot be copied (the default).
  virtual AcRxObject* clone() const;
  // Takes the state of another object of the same kind; eNotApplicable by default.
  virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
  // Identity by default.
  virtual bool isEqualTo(const AcRxObject* other) const;

 protected:
  AcRxObject() = default;
  AcRxObject(const AcRxObject&) = default;
  AcRxObject& operator=(const AcRxObject&) = default;
};

#include "rxboiler.h"
