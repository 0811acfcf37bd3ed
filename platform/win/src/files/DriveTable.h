// The drives of the prefix: "<prefix>/dosdevices/<letter>:" links to the folder that stands for
// the drive. Read once per prefix and re-read when the prefix or its dosdevices/ folder changes.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

namespace duvrak::files {

struct Drive {
  std::filesystem::path root;           // the link's target, made absolute and normalised
  std::filesystem::path canonicalRoot;  // the same with every link resolved
};

class DriveTable {
 public:
  // Reads `<prefix>/dosdevices`. Z: stands for "/" when the prefix does not link it, so native
  // paths always have a Windows form.
  static DriveTable read(const std::filesystem::path& prefix);

  // Null when the drive is not mapped; `letter` is 'A'..'Z' in either case.
  const Drive* drive(wchar_t letter) const;

  // The drive letter ('A'..'Z') and root whose folder holds `absolutePath` most closely (the
  // deepest root); nothing when no root holds it.
  struct Match {
    wchar_t letter;
    std::filesystem::path relative;  // the rest of the path below the root
    size_t depth;                    // the number of components of the root ("/" has one)
  };
  std::optional<Match> deepestDriveHolding(const std::filesystem::path& lexicalPath) const;

 private:
  std::array<std::optional<Drive>, 26> drives_;
};

// The table of the current prefix (duvrak::prefixDir()). Cheap to call: the table is cached.
std::shared_ptr<const DriveTable> currentDriveTable();

}  // namespace duvrak::files
