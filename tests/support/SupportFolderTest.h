// A fixture for the readers that search the host's support path: a throw-away prefix and a host
// whose support path is its one folder C:\Support (drive_c/Support in the prefix), installed for
// the test's lifetime.
#pragma once

#include <gtest/gtest.h>

#include "FakeHostServices.h"
#include "TempPrefix.h"

namespace duvrak::test {

class SupportFolderHost : public FakeHostServices {
 public:
  SupportFolderHost() : FakeHostServices(L"C:\\NoHost", {L"C:\\Support"}) {}
};

class SupportFolderTest : public ::testing::Test {
 protected:
  TempPrefix mPrefix;
  SupportFolderHost mHost;
  InstalledHost mInstalled{mHost};
};

}  // namespace duvrak::test
