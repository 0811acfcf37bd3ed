// A write past the process's file-size limit fails with EFBIG, as a full disk fails a write on
// Windows, instead of ending the process with SIGXFSZ: set once, when the platform is loaded,
// for every program of the family.
#include <csignal>

namespace {

[[maybe_unused]] const bool kFileSizeSignalIgnored = [] {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGXFSZ, &action, nullptr) == 0;
}();

}  // namespace
