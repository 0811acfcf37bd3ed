#include "duvrak/Diagnostic.h"

#include <string>
#include <unistd.h>

#include "WriteAll.h"
#include "duvrak/Utf.h"

namespace duvrak {

void writeDiagnostic(std::string_view message) {
  std::string line = "duvrak: ";
  line.append(message);
  line.push_back('\n');
  // One write, so that a diagnostic is not split by another process's output.
  writeAll(STDERR_FILENO, line);
}

void writeDiagnostic(std::wstring_view message) { writeDiagnostic(toUtf8(message)); }

}  // namespace duvrak
