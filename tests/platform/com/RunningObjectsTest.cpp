// The running-object table and OleRun: an object put into its running state is found by its class
// until it is revoked; an object without IRunnableObject is running already.
#include <gmock/gmock.h>
#include <ole2.h>
#include <oleauto.h>

#include "FakeObjects.h"

namespace duvrak::test {
namespace {

inline constexpr CLSID kRunnableClass{0x6A1C2E92, 0x1B2C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

// Registers itself as the running object of its class when run, as a started server does.
class RunnableGreeter final : public com::Object<IRunnableObject, IGreeter> {
 public:
  int STDMETHODCALLTYPE Greet() override { return 7; }
  HRESULT STDMETHODCALLTYPE GetRunningClass(LPCLSID clsid) override {
    *clsid = kRunnableClass;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Run(void*) override {
    ++runs;
    if (cookie_ != 0) return S_OK;
    return RegisterActiveObject(static_cast<IRunnableObject*>(this), kRunnableClass, ACTIVEOBJECT_STRONG, &cookie_);
  }
  BOOL STDMETHODCALLTYPE IsRunning() override { return cookie_ != 0; }
  HRESULT STDMETHODCALLTYPE LockRunning(BOOL, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetContainedObject(BOOL) override { return S_OK; }

  DWORD cookie() const { return cookie_; }
  int runs = 0;

 private:
  DWORD cookie_ = 0;
};

TEST(RunningObjects, ARunObjectIsFoundByItsClassUntilRevoked) {
  IGreeterPtr found;
  EXPECT_EQ(found.GetActiveObject(kRunnableClass), MK_E_UNAVAILABLE);

  auto runnable = com::make<RunnableGreeter>();
  ASSERT_EQ(OleRun(static_cast<IRunnableObject*>(runnable.get())), S_OK);
  ASSERT_EQ(OleRun(static_cast<IRunnableObject*>(runnable.get())), S_OK);
  EXPECT_EQ(runnable->runs, 2);

  ASSERT_EQ(found.GetActiveObject(kRunnableClass), S_OK);
  EXPECT_EQ(found->Greet(), 7);
  found = nullptr;

  ASSERT_EQ(RevokeActiveObject(runnable->cookie(), nullptr), S_OK);
  EXPECT_EQ(found.GetActiveObject(kRunnableClass), MK_E_UNAVAILABLE);
  EXPECT_EQ(RevokeActiveObject(runnable->cookie(), nullptr), E_INVALIDARG);
}

TEST(RunningObjects, AnObjectWithoutRunnableInterfaceIsRunningAlready) {
  int alive = 0;
  {
    auto greeter = com::make<Greeter>(&alive);
    EXPECT_EQ(OleRun(static_cast<IGreeter*>(greeter.get())), S_OK);
  }
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace duvrak::test
