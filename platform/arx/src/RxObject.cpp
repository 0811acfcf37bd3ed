/*
 * Default runtime behaviour of every AcRxObject. Its class descriptor is made and registered on
 * the first call to desc(), with no parent and no pseudo-constructor. By default clone gives null,
 * copyFrom refuses with eNotApplicable, and equality means the same object.
 */
#include "rxobject.h"

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
  static const duvrak::RxClassRegistration registration(ACRX_T("AcRxObject"), nullptr, nullptr, nullptr, nullptr, 0);
  return registration.get();
}

void AcRxObject::rxInit() { desc(); }

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

bool AcRxObject::isKindOf(const AcRxClass* aClass) const { return isA()->isDerivedFrom(aClass); }

AcRxObject* AcRxObject::clone() const { return nullptr; }

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }

bool AcRxObject::isEqualTo(const AcRxObject* other) const { return other == this; }
