// The LT road: a host found under "AutoCAD LT" loads at start the modules that the LTX Library's
// entries below its product key name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "ScriptedInput.h"
#include "cadhost/LtxModules.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Product key the fixture writes its entries under. The second test also gives it Location and
// ProductName before starting the host, and the host then reports ltMode.
constexpr wchar_t kLtProductKey[] = L"SOFTWARE\\Autodesk\\AutoCAD LT\\R18.2\\ACADLT-A001:409";

class LtxModules : public HostFixture {
 protected:
  LtxModules() {
    // Set before the entries are written, so the REG_EXPAND_SZ ModulePath
    // "%HOSTTEST_MODULES%\HostTestRefuses.arx" expands to the test modules folder when
    // ltxModulePaths reads it.
    SetEnvironmentVariableW(L"HOSTTEST_MODULES", testModulesFolder().c_str());
    setEntries(kLtProductKey);
  }
  // Passing null removes the variable, so the expansion does not carry over into later tests.
  ~LtxModules() override { SetEnvironmentVariableW(L"HOSTTEST_MODULES", nullptr); }

  // Family entries below both driver keys, one of them expandable, and one without a module path.
  void setEntries(const std::wstring& productKey) {
    // GSHEIDI10\Duvrak holds a plain ModulePath to HostTestModule.arx, the first path the first
    // test expects.
    setString(HKEY_LOCAL_MACHINE, productKey + L"\\3DGS Drivers\\GSHEIDI10\\Duvrak", L"ModulePath",
              testModulesFolder() + L"\\HostTestModule.arx");
    // Vuoto has a value but no ModulePath; it must add nothing to the list.
    setString(HKEY_LOCAL_MACHINE, productKey + L"\\3DGS Drivers\\GSHEIDI10\\Vuoto", L"Altro", L"x");
    host::RegistryKey configuration;
    // The key is created first and then opened again with the raw API, so the value can be written
    // with type REG_EXPAND_SZ.
    ASSERT_EQ(configuration.create(HKEY_LOCAL_MACHINE, productKey + L"\\3DGS Configuration\\Secondo"), ERROR_SUCCESS);
    const std::wstring expandable = L"%HOSTTEST_MODULES%\\HostTestRefuses.arx";
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (productKey + L"\\3DGS Configuration\\Secondo").c_str(), 0,
                            KEY_READ | KEY_WRITE, &key),
              ERROR_SUCCESS);
    // The size is in bytes and includes the terminating null, counted at two bytes per character;
    // a 5-character string would take (5 + 1) * 2 = 12.
    RegSetValueExW(key, L"ModulePath", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable.c_str()),
                   static_cast<DWORD>((expandable.size() + 1) * 2));
    RegCloseKey(key);
  }
};

TEST_F(LtxModules, TheEntriesNameTheirModulesDriverKeyByDriverKey) {
  // Drivers entries come before Configuration entries, and the expandable path comes back already
  // expanded.
  EXPECT_THAT(host::ltxModulePaths(kLtProductKey), ElementsAre(testModulesFolder() + L"\\HostTestModule.arx",
                                                               testModulesFolder() + L"\\HostTestRefuses.arx"));
  // A product key with no driver keys below it yields an empty list, not an error.
  EXPECT_THAT(host::ltxModulePaths(L"SOFTWARE\\Autodesk\\AutoCAD LT\\R18.2\\Altro"), IsEmpty());
}

TEST_F(LtxModules, AnLtHostLoadsThemAtStart) {
  setString(HKEY_LOCAL_MACHINE, kLtProductKey, L"Location", kHostFolder);
  setString(HKEY_LOCAL_MACHINE, kLtProductKey, L"ProductName", L"AutoCAD LT 2012");
  ScriptedInput input{};
  host::Host& host = startHost();
  ASSERT_TRUE(host.identity().ltMode);
  host::loadLtxModules(host);
  // Both modules are tried, but HostTestRefuses refuses its initialisation, so only HostTestModule
  // stays loaded; its failure message is checked two lines below.
  EXPECT_THAT(host.modules().loadedPaths(), ElementsAre(testModulesFolder() + L"\\HostTestModule.arx"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"HostTestModule.arx caricato."));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Inizializzazione di"));  // the refusing one says so
}

TEST_F(LtxModules, AFullHostLoadsNothingOfTheirs) {
  // The same entries go under the host's own product key; a host without ltMode must ignore them.
  setEntries(kOwnProductKey);
  ScriptedInput input{};
  host::Host& host = startHost();
  ASSERT_FALSE(host.identity().ltMode);
  host::loadLtxModules(host);
  EXPECT_THAT(host.modules().loadedPaths(), IsEmpty());
}

}  // namespace
}  // namespace duvrak::test
