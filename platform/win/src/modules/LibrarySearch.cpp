/*
 * Resolves a library name to a native file and checks that file before LoadLibrary opens it. A
 * name with a folder part is mapped to one native path and must exist exactly there. A bare name
 * is searched beside the executable, then in the current folder, matching without case.
 * checkLoadable compares the file's ELF header bytes with those of the running executable, and
 * errorOfDlopen turns a dlopen message into a Win32 error.
 */
#include "LibrarySearch.h"

#include <unistd.h>
#include <winerror.h>

#include <array>
#include <cstring>
#include <fstream>

#include "duvrak/PathMapping.h"
#include "duvrak/Utf.h"
#include "resources/TextCompare.h"

namespace duvrak::modules {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// `name` in `folder`: the exact name, else the first entry equal to it without case.
std::optional<fs::path> findInFolder(const fs::path& folder, std::wstring_view name) {
  const fs::path exact = folder / toUtf8(name);
  if (isRegularFile(exact)) return exact;
  std::error_code ec;
  std::optional<fs::path> match;
  // A folder that cannot be read, or an error while listing it, ends the search with whatever was
  // found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    // When several entries match without case, the smallest file name wins, so the result does not
    // depend on the order in which the folder lists them.
    if (equalsNoCase(fromUtf8(entry.filename().string()), name) && isRegularFile(entry) &&
        (!match || entry.filename() < match->filename()))
      match = entry;
  }
  return match;
}

// ELF identification and machine of the running program, which a loadable library must share.
std::optional<std::array<unsigned char, 20>> elfIdentity(const fs::path& file) {
  std::array<unsigned char, 20> bytes{};
  std::ifstream in(file, std::ios::binary);
  // A file shorter than the 20 header bytes, or one not starting with the ELF magic, gives
  // nothing.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
  if (std::memcmp(bytes.data(),
                  "\x7f"
                  "ELF",
                  4) != 0)
    return std::nullopt;
  return bytes;
}

}  // namespace

std::wstring moduleFileName(std::wstring_view name) {
  std::wstring fileName(
      name.substr(name.find_last_of(L"\\/:") == std::wstring_view::npos ? 0 : name.find_last_of(L"\\/:") + 1));
  // A final dot is dropped and means "no extension"; only a name with no dot at all gets ".dll".
  // So "foo" gives "foo.dll", "foo." gives "foo", and "foo.txt" stays as it is.
  if (!fileName.empty() && fileName.back() == L'.')
    fileName.pop_back();
  else if (fileName.find(L'.') == std::wstring::npos)
    fileName += L".dll";
  return fileName;
}

std::optional<fs::path> findLibrary(std::wstring_view name) {
  if (name.empty()) return std::nullopt;
  const std::wstring fileName = moduleFileName(name);
  const size_t folderEnd = name.find_last_of(L"\\/:");
  if (folderEnd != std::wstring_view::npos) {
    // Keeps the given folder and adds the normalised file name. No case-insensitive search happens
    // in this branch.
    const std::wstring path = std::wstring(name.substr(0, folderEnd + 1)) + fileName;
    std::optional<fs::path> native = toNativePath(path);
    if (native && isRegularFile(*native)) return native;
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    if (auto found = findInFolder(executable.parent_path(), fileName)) return found;
  const fs::path current = fs::current_path(ec);
  if (!ec)
    if (auto found = findInFolder(current, fileName)) return found;
  return std::nullopt;
}

DWORD checkLoadable(const fs::path& file) {
  // The executable's own header is read only once. If that read fails, every file is reported as
  // ERROR_BAD_EXE_FORMAT.
  static const auto own = elfIdentity("/proc/self/exe");
  const auto identity = elfIdentity(file);
  if (!identity || !own) return ERROR_BAD_EXE_FORMAT;
  const auto& id = *identity;
  const bool sameKind = id[4] == (*own)[4] && id[5] == (*own)[5];  // class and byte order
  const bool sameMachine = std::memcmp(&id[18], &(*own)[18], 2) == 0;
  // Reads e_type from bytes 16 and 17 in the file's byte order, where byte 5 is 1 for
  // little-endian. Bytes 03 00 in a little-endian file give 3, a shared object.
  const bool sharedObject = (id[5] == 1 ? id[16] | (id[17] << 8) : (id[16] << 8) | id[17]) == 3;  // ET_DYN
  return sameKind && sameMachine && sharedObject ? ERROR_SUCCESS : ERROR_BAD_EXE_FORMAT;
}

DWORD errorOfDlopen(const char* message) {
  const std::string_view text = message ? message : "";
  // Matches on the loader's message text. Any other message, or a null one, gives
  // ERROR_BAD_EXE_FORMAT.
  if (text.find("cannot open shared object file") != std::string_view::npos) return ERROR_MOD_NOT_FOUND;
  if (text.find("undefined symbol") != std::string_view::npos) return ERROR_PROC_NOT_FOUND;
  return ERROR_BAD_EXE_FORMAT;
}

}  // namespace duvrak::modules
