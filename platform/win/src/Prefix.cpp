/*
 * Chooses duvrak's data directory, in this order. First DUVRAK_PREFIX when it is set and not
 * empty. Then the nearest ancestor of the running program that holds a "dosdevices" folder. Then
 * XDG_DATA_HOME/duvrak. Last, HOME/.local/share/duvrak, with /tmp in place of a missing HOME.
 */
#include "duvrak/Prefix.h"

#include <cstdlib>
#include <system_error>

namespace duvrak {

namespace fs = std::filesystem;

namespace {

fs::path prefixHoldingProgram() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // Walks up from the executable's folder one parent at a time and stops after the root. The
  // result is empty when /proc/self/exe can't be read or no ancestor qualifies.
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "dosdevices", ec)) return dir;
    if (dir == dir.root_path()) break;
  }
  return {};
}

// The prefix the running program is installed in, looked for once: the program never moves.
const fs::path& installedPrefix() {
  static const fs::path prefix = prefixHoldingProgram();
  return prefix;
}

}  // namespace

fs::path prefixDir() {
  if (const char* env = std::getenv("DUVRAK_PREFIX"); env && *env) return fs::path(env);
  if (const fs::path& installed = installedPrefix(); !installed.empty()) return installed;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "duvrak";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local/share/duvrak";
}

}  // namespace duvrak
