// A small COM class for the tests: an interface, an object that counts its life, and a factory.
#pragma once

#include <comdef.h>

#include "duvrak/ComObject.h"

namespace duvrak::test {

struct IGreeter : IUnknown {
  DUVRAK_UUID(IGreeter, 0x6A1C2E90, 0x1B2C, 0x4D5E, 0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6);
  virtual int STDMETHODCALLTYPE Greet() = 0;

 protected:
  ~IGreeter() = default;
};
_COM_SMARTPTR_TYPEDEF(IGreeter, __uuidof(IGreeter));

inline constexpr CLSID kGreeterClass{0x6A1C2E91, 0x1B2C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

class Greeter final : public com::DispatchObject<IDispatch, IGreeter> {
 public:
  explicit Greeter(int* alive) : alive_(alive) { ++*alive_; }
  ~Greeter() override { --*alive_; }
  int STDMETHODCALLTYPE Greet() override { return 42; }

 private:
  int* alive_;
};

}  // namespace duvrak::test
