// Times the saving of one plan on its own, without the open that comes before it in a whole run
// of the host (bench/run-plan-bench): opens the plan once, as the host does, then saves it
// SAVES times into the same copy and prints the processor time of each save in milliseconds:
//   save_plan PLAN.dxf COPY.dxf [SAVES]      (default 5 saves; the smallest is the steadiest)
// Run with DUVRAK_PREFIX naming an installed prefix (scripts/make-prefix --with-family-path), so
// that the plan's hatches find their patterns as in the host.
#include <windows.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cadhost/Host.h"
#include "cadhost/Documents.h"
#include "dbmain.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"

namespace {

double processorMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto milliseconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
  };
  return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "save_plan: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const int saves = argc == 4 ? std::atoi(argv[3]) : 5;
  if ((argc != 3 && argc != 4) || saves <= 0) {
    std::fprintf(stderr,
                 "usage: save_plan PLAN.dxf COPY.dxf [SAVES] (with DUVRAK_PREFIX set to an installed prefix)\n");
    return 2;
  }
  const std::wstring plan = duvrak::fromUtf8(argv[1]);
  const std::wstring copy = duvrak::fromUtf8(argv[2]);
  duvrak::host::Host host(duvrak::host::HostSetup{L"C:\\Program Files\\CADHost 2012", std::nullopt});
  const duvrak::host::HostDocument* document = host.documents().openDrawing(plan);
  if (document == nullptr) fail("the plan could not be opened");
  const AcDbDatabase& database = *document->database();
  std::wstring message;
  for (int i = 0; i < saves; ++i) {
    const double start = processorMilliseconds();
    if (duvrak::writeDxfFile(&database, copy.c_str(), &message) != Acad::eOk) fail(duvrak::toUtf8(message));
    std::printf("%s%.0f", i == 0 ? "" : " ", processorMilliseconds() - start);
  }
  std::printf("\n");
  return 0;
}
