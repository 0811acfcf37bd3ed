/*
 * Runtime class descriptors. Each AcRxClass keeps copies of its names, a parent pointer and an
 * optional pseudo-constructor. RxClassRegistration owns one class and enters it in the class
 * dictionary under its name for as long as the registration lives. Names are copied, so the
 * caller's strings need not outlive the class, and a null name becomes empty.
 */
#include "rxclass.h"

#include <cstdio>

#include "SystemRegistry.h"
#include "duvrak/Utf.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxClass, AcRxObject)

namespace {

std::wstring textOrEmpty(const ACHAR* text) { return text != nullptr ? std::wstring(text) : std::wstring(); }

}  // namespace

AcRxClass::AcRxClass(const ACHAR* name, AcRxClass* parent, PseudoConstructor constructor, const ACHAR* dxfName,
                     const ACHAR* appName, int proxyFlags)
    : name_(textOrEmpty(name)),
      dxfName_(textOrEmpty(dxfName)),
      appName_(textOrEmpty(appName)),
      parent_(parent),
      constructor_(constructor),
      proxyFlags_(proxyFlags) {}

AcRxClass::~AcRxClass() = default;

// Follows the parent chain from this class, so a class counts as derived from itself; null is
// never matched.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  if (other == nullptr) {
    return false;
  }
  for (const AcRxClass* cls = this; cls != nullptr; cls = cls->parent_) {
    if (cls == other) {
      return true;
    }
  }
  return false;
}

// A class without a pseudo-constructor makes nothing and gives null.
AcRxObject* AcRxClass::create() const { return constructor_ != nullptr ? constructor_() : nullptr; }

namespace duvrak {

RxClassRegistration::RxClassRegistration(const ACHAR* name, AcRxClass* parent, AcRxClass::PseudoConstructor constructor,
                                         const ACHAR* dxfName, const ACHAR* appName, int proxyFlags)
    : class_(std::make_unique<AcRxClass>(name, parent, constructor, dxfName, appName, proxyFlags)) {
  AcRxDictionary& classes = arx::classDictionary();
  // A second class under the same name stays owned by its registration but is never entered in the
  // dictionary.
  if (classes.has(class_->name())) {
    // Two modules defining one class name: the first keeps the name.
    std::fprintf(stderr, "duvrak: runtime class %s is defined twice; the first definition stays\n",
                 toUtf8(class_->name()).c_str());
    return;
  }
  classes.atPut(class_->name(), class_.get());
}

RxClassRegistration::~RxClassRegistration() {
  AcRxDictionary& classes = arx::classDictionary();
  // Removes the entry only while it is still this class, so a registration that lost a duplicate
  // name leaves the first class registered.
  if (classes.at(class_->name()) == class_.get()) {
    classes.remove(class_->name());
  }
}

}  // namespace duvrak
