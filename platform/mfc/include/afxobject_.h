// CObject: the root of the class library's object classes. Objects of these classes are not
// copyable (collections are copied with their Copy members), as in the class library.
#pragma once

#include "afxver_.h"

class AFX_EXT_CLASS CObject {
 public:
  virtual ~CObject() = default;

  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  virtual void AssertValid() const {}

 protected:
  CObject() = default;
};

// A position in a collection while iterating it; null ends the iteration.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))
