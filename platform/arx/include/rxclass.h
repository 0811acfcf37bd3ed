// AcRxClass: a runtime class with its name, DXF name, application and parent, kept in the class
// dictionary (acrxClassDictionary) while it exists.
#pragma once

#include <memory>
#include <string>

#include "rxobject.h"

class AcRxClass : public AcRxObject {
 public:
  typedef AcRxObject* (*PseudoConstructor)();

  ACRX_DECLARE_MEMBERS(AcRxClass);

  AcRxClass(const ACHAR* name, AcRxClass* parent, PseudoConstructor constructor = nullptr,
            const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr, int proxyFlags = 0);
  ~AcRxClass() override;
  AcRxClass(const AcRxClass&) = delete;
  AcRxClass& operator=(const AcRxClass&) = delete;

  const ACHAR* name() const { return name_.c_str(); }
  // Empty for a class without a DXF name.
  const ACHAR* dxfName() const { return dxfName_.c_str(); }
  const ACHAR* appName() const { return appName_.c_str(); }
  int proxyFlags() const { return proxyFlags_; }
  AcRxClass* myParent() const { return parent_; }

  // True when this class is `other` or derives from it.
  bool isDerivedFrom(const AcRxClass* other) const;

  // A new object of the class, owned by the caller; null for a class without a constructor.
  AcRxObject* create() const;

 private:
  std::wstring name_;
  std::wstring dxfName_;
  std::wstring appName_;
  AcRxClass* parent_;
  PseudoConstructor constructor_;
  int proxyFlags_;
};

namespace duvrak {

// Owns a class made by the ACRX_*_DEFINE_MEMBERS macros and keeps it in the class dictionary for
// as long as the module that defines it is loaded.
class RxClassRegistration {
 public:
  RxClassRegistration(const ACHAR* name, AcRxClass* parent, AcRxClass::PseudoConstructor constructor,
                      const ACHAR* dxfName, const ACHAR* appName, int proxyFlags);
  ~RxClassRegistration();
  RxClassRegistration(const RxClassRegistration&) = delete;
  RxClassRegistration& operator=(const RxClassRegistration&) = delete;

  AcRxClass* get() const { return class_.get(); }

 private:
  std::unique_ptr<AcRxClass> class_;
};

}  // namespace duvrak
