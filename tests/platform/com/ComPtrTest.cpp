// _com_ptr_t: references, queries, null use, creation by CLSID and ProgID.
#include <comdef.h>
#include <gtest/gtest.h>

#include "FakeObjects.h"
#include "TempPrefix.h"
#include "duvrak/ComClasses.h"
#include "duvrak/RegistryHooks.h"

namespace duvrak::test {
namespace {

// Returns the HRESULT of the _com_error that use throws, or S_OK if it returns normally. Other
// exceptions pass through. The captureless lambdas below convert to this function pointer.
HRESULT errorOf(void (*use)()) {
  try {
    use();
  } catch (const _com_error& error) {
    return error.Error();
  }
  return S_OK;
}

TEST(ComPtr, HoldsOneReferenceAndReleasesIt) {
  int alive = 0;
  {
    // detach plus false adopts the single reference without AddRef. alive counts Greeters not yet
    // destroyed.
    IDispatchPtr first(com::make<Greeter>(&alive).detach(), false);
    EXPECT_EQ(alive, 1);
    IDispatchPtr second = first;
    first = nullptr;
    EXPECT_EQ(alive, 1);
    IGreeterPtr greeter(second);  // by QueryInterface
    ASSERT_TRUE(greeter);
    EXPECT_EQ(greeter->Greet(), 42);
    IErrorInfoPtr none(second);  // the object lacks it: null, no error
    EXPECT_FALSE(none);
  }
  EXPECT_EQ(alive, 0);
}

// The variant adopts the reference (false), and the IGreeterPtr queried from it adds and drops its
// own. AddRef returning 2 proves the smart pointer released exactly once.
TEST(ComPtr, TakenFromAVariantHoldsOnlyItsOwnReference) {
  int alive = 0;
  {
    _variant_t holder(static_cast<IDispatch*>(com::make<Greeter>(&alive).detach()), false);
    {
      IGreeterPtr greeter(holder);
      ASSERT_TRUE(greeter);
      EXPECT_EQ(greeter->Greet(), 42);
    }
    EXPECT_EQ(holder.pdispVal->AddRef(), 2u) << "the variant's reference and this one";
    holder.pdispVal->Release();
  }
  EXPECT_EQ(alive, 0);
}

TEST(ComPtr, AttachDetachAndAddressOf) {
  int alive = 0;
  IGreeterPtr greeter;
  IGreeter* raw = nullptr;
  // After the temporary from make is gone, raw's reference is the only one. Attach therefore
  // adopts it without AddRef, and the manual Release after Detach ends the object.
  ASSERT_EQ(com::make<Greeter>(&alive)->QueryInterface(__uuidof(IGreeter), reinterpret_cast<void**>(&raw)), S_OK);
  greeter.Attach(raw);
  EXPECT_EQ(alive, 1);
  IGreeter* detached = greeter.Detach();
  EXPECT_FALSE(greeter);
  detached->Release();
  EXPECT_EQ(alive, 0);
}

TEST(ComPtr, MoveAssignmentHandsTheReferenceOver) {
  int alive = 0;
  {
    IGreeterPtr target(IGreeterPtr(IDispatchPtr(com::make<Greeter>(&alive).detach(), false)));
    int otherAlive = 0;
    IGreeterPtr source(IDispatchPtr(com::make<Greeter>(&otherAlive).detach(), false));
    // Move assignment releases target's old object and takes source's reference without touching
    // the count, leaving source null.
    target = std::move(source);  // the first object goes, the second moves
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(otherAlive, 1);
    EXPECT_FALSE(source);
    ASSERT_TRUE(target);
    IGreeterPtr& itself = target;
    // Moving a pointer onto itself must neither release nor null it.
    target = std::move(itself);  // onto itself: kept
    EXPECT_EQ(otherAlive, 1);
    EXPECT_EQ(target->Greet(), 42);
    target = nullptr;
    EXPECT_EQ(otherAlive, 0);
  }
}

TEST(ComPtr, UsingANullPointerRaisesEPointer) {
  // operator-> and Release on a null pointer raise E_POINTER. So does construction from a nonzero
  // integer.
  EXPECT_EQ(errorOf([] { IGreeterPtr().operator->(); }), E_POINTER);
  EXPECT_EQ(errorOf([] { IGreeterPtr().Release(); }), E_POINTER);
  EXPECT_EQ(errorOf([] { IGreeterPtr p(1); }), E_POINTER);
}

// The registry cache is reset before and after each test so ProgID lookups cannot leak between
// tests. A cookie_ of 0 means no class object is registered, and TearDown revokes only a nonzero
// one.
class ComCreation : public testing::Test {
 protected:
  void SetUp() override { resetRegistryCache(); }
  void TearDown() override {
    if (cookie_) CoRevokeClassObject(cookie_);
    resetRegistryCache();
  }
  void registerGreeter() {
    // Each creation makes a Greeter counted in alive_ and hands out the requested interface.
    cookie_ = com::registerBuiltInClass(kGreeterClass, [this](REFIID riid, void** ppv) {
      return com::queryOut(com::make<Greeter>(&alive_), riid, ppv);
    });
  }

  TempPrefix prefix_;
  DWORD cookie_ = 0;
  int alive_ = 0;
};

// A class object alone does not make the ProgID resolvable. CreateInstance returns
// REGDB_E_CLASSNOTREG, and the constructing form throws it.
TEST_F(ComCreation, AnUnregisteredProgIdIsClassNotRegistered) {
  registerGreeter();
  IGreeterPtr greeter;
  EXPECT_EQ(greeter.CreateInstance(L"Test.Greeter"), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(greeter);
  try {
    IGreeterPtr thrown(L"Test.Greeter");
    FAIL() << "no error raised";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), REGDB_E_CLASSNOTREG);
  }
}

TEST_F(ComCreation, ARegisteredProgIdTakesTheFactoryOfItsClass) {
  registerGreeter();
  ASSERT_EQ(com::registerProgId(L"Test.Greeter", kGreeterClass), ERROR_SUCCESS);
  CLSID found{};
  ASSERT_EQ(CLSIDFromProgID(L"test.greeter", &found), S_OK);  // ProgIDs match without case
  EXPECT_TRUE(found == kGreeterClass);

  IGreeterPtr greeter;
  ASSERT_EQ(greeter.CreateInstance(L"Test.Greeter", nullptr, CLSCTX_ALL), S_OK);
  EXPECT_EQ(greeter->Greet(), 42);
  EXPECT_EQ(alive_, 1);
  greeter = nullptr;
  EXPECT_EQ(alive_, 0);
}

// Creation needs both a mapping and a live class object. Revoking the class object makes creation
// by CLSID fail again. Clearing cookie_ keeps TearDown from revoking it twice.
TEST_F(ComCreation, AClassWithoutFactoryIsNotRegistered) {
  ASSERT_EQ(com::registerProgId(L"Test.Greeter", kGreeterClass), ERROR_SUCCESS);
  IGreeterPtr greeter;
  EXPECT_EQ(greeter.CreateInstance(L"Test.Greeter"), REGDB_E_CLASSNOTREG);
  registerGreeter();
  EXPECT_EQ(greeter.CreateInstance(kGreeterClass), S_OK);
  ASSERT_EQ(CoRevokeClassObject(cookie_), S_OK);
  cookie_ = 0;
  EXPECT_EQ(greeter.CreateInstance(kGreeterClass), REGDB_E_CLASSNOTREG);
}

// Text is braced uppercase hex and parsing ignores case. Empty text, missing braces, a non-hex
// digit or a misplaced hyphen give CO_E_CLASSSTRING.
TEST(Guid, TextRoundTripsAndMalformedTextIsRefused) {
  wchar_t text[CHARS_IN_GUID];
  ASSERT_EQ(StringFromGUID2(kGreeterClass, text, CHARS_IN_GUID), CHARS_IN_GUID);
  EXPECT_STREQ(text, L"{6A1C2E91-1B2C-4D5E-8F90-A1B2C3D4E5F6}");
  CLSID parsed{};
  ASSERT_EQ(CLSIDFromString(L"{6a1c2e91-1b2c-4d5e-8f90-a1b2c3d4e5f6}", &parsed), S_OK);
  EXPECT_TRUE(parsed == kGreeterClass);
  for (const wchar_t* bad : {L"", L"6A1C2E91-1B2C-4D5E-8F90-A1B2C3D4E5F6", L"{6A1C2E91-1B2C-4D5E-8F90-A1B2C3D4E5FG}",
                             L"{6A1C2E91-1B2C-4D5E-8F90A1B2C3D4E5F6-}"})
    EXPECT_EQ(CLSIDFromString(bad, &parsed), CO_E_CLASSSTRING) << bad;
}

// Initialisation nests per thread: the second call returns S_FALSE and needs its own
// CoUninitialize. Only after both does CoInitialize return S_OK again.
TEST(ComInitialisation, CountsPerThread) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

}  // namespace
}  // namespace duvrak::test
