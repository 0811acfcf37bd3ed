/*
 * Tests the AcRxDynamicLinker and the registration calls against duvrak's list of ARX
 * applications. Each test adds one module by path in the fixture and removes it again by appId in
 * TearDown. Together the tests cover locking by file name, MDI awareness, refusal of ids that
 * belong to no module, and the current module set by nested CurrentScope objects. They also check
 * names given to acrxRegisterApp: each logical name is kept once, without regard to case, with the
 * module that was current when it was registered.
 */
#include <gtest/gtest.h>

#include <string>

#include "acedads.h"
#include "rxdlinkr.h"
#include "rxregsvc.h"
#include "duvrak/ArxApplications.h"

namespace {

class DynamicLinker : public ::testing::Test {
 protected:
  // The list returned by arxApplications() is shared across tests, so removing the module keeps
  // one test's module out of the next.
  void TearDown() override { modules().remove(module_.appId()); }

  static duvrak::ArxApplications& modules() { return duvrak::arxApplications(); }
  // The linker is looked up in the system registry under "DynamicLinker".
  static AcRxDynamicLinker& linker() { return *AcRxDynamicLinker::cast(acrxSysRegistry()->at(L"DynamicLinker")); }

  // A fresh module is added for each test, because the fixture is constructed anew for each one.
  duvrak::ArxApplication& module_ = modules().add(L"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.arx");
};

TEST_F(DynamicLinker, AModuleStaysLockedUntilItUnlocksItself) {
  // A newly added module starts locked, and it is found by its file name alone.
  EXPECT_TRUE(linker().isApplicationLocked(L"Zavotrek.arx"));
  EXPECT_TRUE(linker().unlockApplication(module_.appId()));
  EXPECT_FALSE(module_.isLocked());
  // Once unlocked, none of these forms reports it locked: a different case, no extension, or
  // another folder. The lookup goes by file name regardless of case and extension.
  for (const ACHAR* name : {L"Zavotrek.arx", L"ZAVOTREK", L"zavotrek.ARX", L"D:\\altro\\Zavotrek.arx"}) {
    EXPECT_FALSE(linker().isApplicationLocked(name)) << name;
  }
  EXPECT_TRUE(linker().lockApplication(module_.appId()));
  EXPECT_TRUE(linker().isApplicationLocked(L"zavotrek"));
}

TEST_F(DynamicLinker, RecordsWhetherAModuleWorksWithSeveralDrawings) {
  EXPECT_EQ(module_.mdiAwareness(), duvrak::ArxApplication::MdiAwareness::Unknown);
  // The Unknown state counts as not MDI-aware.
  EXPECT_FALSE(linker().isAppMDIAware(L"Zavotrek"));
  EXPECT_TRUE(linker().registerAppMDIAware(module_.appId()));
  EXPECT_TRUE(linker().isAppMDIAware(L"Zavotrek"));
  EXPECT_TRUE(linker().registerAppNotMDIAware(module_.appId()));
  EXPECT_EQ(module_.mdiAwareness(), duvrak::ArxApplication::MdiAwareness::NotAware);
}

TEST_F(DynamicLinker, AnIdThatIsNoModulesIsRefusedWithoutBeingRead) {
  int notAModule = 0;
  // A pointer that is not a module id is refused, with a false result from each call.
  EXPECT_FALSE(linker().unlockApplication(&notAModule));
  EXPECT_FALSE(linker().registerAppMDIAware(&notAModule));
  EXPECT_FALSE(linker().lockApplication(nullptr));
  EXPECT_FALSE(linker().isApplicationLocked(L"Altro.arx"));
  EXPECT_FALSE(linker().isApplicationLocked(nullptr));
  EXPECT_FALSE(linker().isApplicationLocked(L""));
}

TEST_F(DynamicLinker, TheCurrentModuleIsTheOneTheHostTalksTo) {
  // With no current module, the application name is empty.
  EXPECT_STREQ(acedGetAppName(), L"");
  {
    const duvrak::ArxApplications::CurrentScope message(modules(), &module_);
    EXPECT_STREQ(acedGetAppName(), L"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.arx");
    duvrak::ArxApplication& nested = modules().add(L"C:\\Altro.arx");
    {
      const duvrak::ArxApplications::CurrentScope inner(modules(), &nested);
      EXPECT_STREQ(acedGetAppName(), L"C:\\Altro.arx");
    }
    // Leaving the inner scope restores the outer current module.
    EXPECT_EQ(modules().current(), &module_);
    modules().remove(nested.appId());
  }
  EXPECT_EQ(modules().current(), nullptr);
}

TEST_F(DynamicLinker, RegisteredApplicationNamesAreKeptOnceWithTheirModule) {
  {
    const duvrak::ArxApplications::CurrentScope message(modules(), &module_);
    EXPECT_EQ(acrxRegisterApp(AcadApp::kOnLoadRequest, L"Zavotrek"), Acad::eOk);
    // Registering the same name in another case keeps the first spelling, "Zavotrek", and takes
    // the new reasons.
    EXPECT_EQ(acrxRegisterApp(AcadApp::kOnCommandInvocation, L"ZAVOTREK"), Acad::eOk);
  }
  // Registered outside any scope, so no module path is recorded.
  EXPECT_EQ(acrxRegisterApp(AcadApp::kOnLoadRequest, L"Alfa"), Acad::eOk);
  EXPECT_EQ(acrxRegisterApp(AcadApp::kOnLoadRequest, L""), Acad::eInvalidInput);
  EXPECT_EQ(acrxRegisterApp(AcadApp::kOnLoadRequest, nullptr), Acad::eInvalidInput);

  const auto names = modules().registeredNames();
  ASSERT_EQ(names.size(), 2u);
  // "Alfa" comes first although it was registered after "Zavotrek".
  EXPECT_EQ(names[0].logicalName, L"Alfa");
  EXPECT_EQ(names[0].modulePath, L"");
  EXPECT_EQ(names[1].logicalName, L"Zavotrek");
  EXPECT_EQ(names[1].reasons, AcadApp::kOnCommandInvocation);
  EXPECT_EQ(names[1].modulePath, module_.path());

  EXPECT_EQ(acrxUnregisterApp(L"zavotrek"), Acad::eOk);
  // Unregistering matches without regard to case and removes the name, so a second attempt finds
  // nothing.
  EXPECT_EQ(acrxUnregisterApp(L"Zavotrek"), Acad::eKeyNotFound);
  EXPECT_EQ(acrxUnregisterApp(L"Alfa"), Acad::eOk);
  EXPECT_TRUE(modules().registeredNames().empty());
}

}  // namespace
