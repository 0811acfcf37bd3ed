// A temporary prefix made with scripts/make-prefix and whole runs of its installed programs,
// driven by scripts and checked by their transcript, exit status and files.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileContent.h"

namespace duvrak::e2e {

namespace fs = std::filesystem;

using test::readFile;
inline std::string quoted(const fs::path& path) {
  std::string text = "'";
  for (const char c : path.string()) {
    text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return text + "'";
}

inline int exitStatus(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct HostRun {
  int status = -1;
  std::string transcript;
  std::string errors;
};

// The prefix is made once per test program and shared by its tests.
class Cadhost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "duvrak-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    prefix_ = pattern;
    const std::string setup = "DUVRAK_BUILD_DIR=" + quoted(DUVRAK_BUILD_DIR) + " " +
                              quoted(fs::path(DUVRAK_SOURCE_DIR) / "scripts" / "make-prefix") + " --with-family-path " +
                              quoted(prefix_) + " >/dev/null";
    ASSERT_EQ(exitStatus(setup), 0) << setup;
    fs::create_directories(prefix_ / "drive_c" / "Lavori");
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(prefix_, ignored);
  }

  static fs::path hostFolder() { return prefix_ / "drive_c" / "Program Files" / "CADHost 2012"; }
  static fs::path workFolder() { return prefix_ / "drive_c" / "Lavori"; }

  // Runs the installed host in C:\Lavori with `arguments` (already quoted), the script `script`
  // written to C:\Lavori\prova.scr, and no other input. The prefix is the one the host stands in.
  // `shellLimits`, when given, are ulimit options the host runs under ("-f 4").
  static HostRun runHost(const std::string& arguments, const std::string& script = {},
                         const std::string& shellLimits = {}) {
    if (!script.empty()) std::ofstream(workFolder() / "prova.scr", std::ios::binary) << script;
    const fs::path out = workFolder() / "transcript.txt";
    const fs::path err = workFolder() / "errors.txt";
    HostRun run;
    const std::string limits = shellLimits.empty() ? std::string() : "ulimit " + shellLimits + " && ";
    run.status = exitStatus("cd " + quoted(workFolder()) + " && " + limits + "env -u DUVRAK_PREFIX -u DUVRAK_STRICT " +
                            quoted(hostFolder() / "ACAD.exe") + " " + arguments + " </dev/null >" + quoted(out) +
                            " 2>" + quoted(err));
    run.transcript = readFile(out);
    run.errors = readFile(err);
    return run;
  }

  static fs::path prefix_;
};

inline fs::path Cadhost::prefix_;

}  // namespace duvrak::e2e
