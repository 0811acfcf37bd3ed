#include "duvrak/PathMapping.h"

#include <sys/stat.h>

#include <system_error>

#include "duvrak/Utf.h"
#include "files/CurrentDirectory.h"
#include "files/DriveTable.h"
#include "files/FolderNames.h"
#include "files/PathResolver.h"
#include "winerror.h"

namespace duvrak {

namespace fs = std::filesystem;

namespace files {

namespace {

bool entryExists(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Walks the components from the root: each one as typed when it exists, else the entry that
// matches it without case, else (and for all that follow) as typed.
fs::path matchComponents(const fs::path& root, const std::vector<std::wstring>& components) {
  fs::path path = root;
  size_t i = 0;
  for (; i < components.size(); ++i) {
    const std::string typed = toUtf8(components[i]);
    if (entryExists(path / typed)) {
      path /= typed;
      continue;
    }
    const std::optional<std::string> found = findNameWithoutCase(path, components[i]);
    if (!found) break;
    path /= *found;
  }
  for (; i < components.size(); ++i) path /= toUtf8(components[i]);
  return path;
}

}  // namespace

NativePath resolveFullPath(const FullPath& full) {
  NativePath result;
  fs::path root = "/";
  if (full.drive) {
    const std::shared_ptr<const DriveTable> drives = currentDriveTable();
    const Drive* drive = drives->drive(full.drive);
    if (!drive) {
      result.error = ERROR_PATH_NOT_FOUND;
      return result;
    }
    root = drive->root;
  }
  // The common case costs one stat: the whole path exists as typed.
  fs::path typed = root;
  for (const std::wstring& c : full.components) typed /= toUtf8(c);
  result.path = entryExists(typed) ? std::move(typed) : matchComponents(root, full.components);
  return result;
}

FullPathResult fullPathOf(std::wstring_view windowsPath, bool wildcardsInLastComponent) {
  ParseResult parsed = parseWindowsPath(windowsPath, wildcardsInLastComponent);
  if (parsed.error) return {{}, parsed.error};
  const FullPath current = needsCurrentDirectory(parsed.path) ? currentDirectory() : FullPath{};
  return {makeFullPath(parsed.path, current), ERROR_SUCCESS};
}

NativePath resolveWindowsPath(std::wstring_view windowsPath) {
  const FullPathResult full = fullPathOf(windowsPath);
  if (full.error) return {{}, full.error};
  return resolveFullPath(full.path);
}

FullPath windowsFormOf(const fs::path& nativePath) {
  std::error_code ec;
  fs::path lexical = nativePath.is_absolute() ? nativePath : fs::current_path(ec) / nativePath;
  lexical = lexical.lexically_normal();
  if (lexical.has_relative_path() && !lexical.has_filename()) lexical = lexical.parent_path();

  const std::shared_ptr<const DriveTable> drives = currentDriveTable();
  std::optional<DriveTable::Match> match = drives->deepestDriveHolding(lexical);
  // Only "/" holds the path as written: it may still lie under a drive once links are resolved
  // (the prefix reached through a link). The last component itself is kept as it is.
  const bool onlyUnderRoot = !match || match->depth <= 1;
  if (onlyUnderRoot && lexical.has_filename()) {
    const fs::path resolvedParent = fs::weakly_canonical(lexical.parent_path(), ec);
    if (!ec) {
      if (auto resolved = drives->deepestDriveHolding(resolvedParent / lexical.filename());
          resolved && resolved->depth > 1) {
        match = std::move(resolved);
      }
    }
  }

  FullPath full;
  fs::path relative = lexical.relative_path();
  if (match) {
    full.drive = match->letter;
    relative = match->relative;
  } else {
    full.drive = L'Z';  // no drive holds it: Z: is how Windows code names the native root
  }
  for (const fs::path& component : relative) {
    if (!component.empty()) full.components.push_back(fromUtf8(component.native()));
  }
  return full;
}

}  // namespace files

std::optional<fs::path> toNativePath(std::wstring_view windowsPath) {
  files::NativePath native = files::resolveWindowsPath(windowsPath);
  if (!native) return std::nullopt;
  return std::move(native.path);
}

std::wstring toWindowsPath(const fs::path& nativePath) {
  if (nativePath.empty()) return {};
  return files::formatPath(files::windowsFormOf(nativePath));
}

}  // namespace duvrak
