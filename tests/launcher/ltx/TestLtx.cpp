// A stand-in LTX Library for the launcher's tests, built in variants:
//   LTXTEST_RESULT      what Install returns (0 when not given);
//   LTXTEST_NO_INSTALL  the library exports no Install at all.
// Every call is recorded; LtxTestCalls gives them, one line each:
//   "<host code>|<product key>|<install flag>|<folder, or (null)>".
#include <string>

namespace {

std::string& calls() {
  static std::string recorded;
  return recorded;
}

}  // namespace

#ifndef LTXTEST_RESULT
#define LTXTEST_RESULT 0
#endif

extern "C" {

const char* LtxTestCalls() { return calls().c_str(); }

#ifndef LTXTEST_NO_INSTALL
int Install(int hostCode, const char* productKey, int installFlag, const char* ltxFolder) {
  calls() += std::to_string(hostCode) + "|" + (productKey ? productKey : "(null)") + "|" + std::to_string(installFlag) +
             "|" + (ltxFolder ? ltxFolder : "(null)") + "\n";
  return LTXTEST_RESULT;
}
#endif

}  // extern "C"
