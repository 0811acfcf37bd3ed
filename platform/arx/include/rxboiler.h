// Definitions of the runtime-class members declared by ACRX_DECLARE_MEMBERS. The class object is
// made on first use (its parent first) and joins the class dictionary then; rxInit makes it at once.
//   ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS): a class without a constructor.
//   ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERSION): with one (AcRxClass::create).
//   ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION,
//                           PROXY_FLAGS, DXF_NAME, APP): with one, a DXF name and an application.
#pragma once

#include "rxclass.h"

#define DUVRAK_ACRX_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, CONSTRUCTOR, DXF_NAME, APP_NAME, PROXY_FLAGS)        \
  AcRxClass* CLASS_NAME::desc() {                                                                                 \
    static const duvrak::RxClassRegistration registration(ACRX_T(#CLASS_NAME), PARENT_CLASS::desc(), CONSTRUCTOR, \
                                                          DXF_NAME, APP_NAME, static_cast<int>(PROXY_FLAGS));     \
    return registration.get();                                                                                    \
  }                                                                                                               \
  AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }                                               \
  void CLASS_NAME::rxInit() { CLASS_NAME::desc(); }

#define DUVRAK_ACRX_CONSTRUCTOR(CLASS_NAME) []() -> AcRxObject* { return new CLASS_NAME(); }

#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS) \
  DUVRAK_ACRX_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, nullptr, nullptr, nullptr, 0)

#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERSION) \
  DUVRAK_ACRX_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DUVRAK_ACRX_CONSTRUCTOR(CLASS_NAME), nullptr, nullptr, 0)

#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS, DXF_NAME, \
                                APP)                                                                               \
  DUVRAK_ACRX_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DUVRAK_ACRX_CONSTRUCTOR(CLASS_NAME), ACRX_T(#DXF_NAME),     \
                             ACRX_T(#APP), PROXY_FLAGS)
