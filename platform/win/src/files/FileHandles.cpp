// CreateFileW and the calls on the file handles it returns, over native file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "duvrak/UniqueFd.h"
#include "files/FileInfo.h"
#include "files/HandleTable.h"
#include "files/PathResolver.h"
#include "files/Win32Errors.h"
#include "winbase.h"

using namespace duvrak::files;
using duvrak::UniqueFd;

namespace {

// The object behind a file handle: it owns the descriptor and records the access asked for at
// CreateFileW, which ReadFile, WriteFile and SetEndOfFile check before acting.
class FileObject : public KernelObject {
 public:
  FileObject(UniqueFd fd, bool canRead, bool canWrite, std::filesystem::path deleteOnClose)
      : fd_(std::move(fd)), canRead_(canRead), canWrite_(canWrite), deleteOnClose_(std::move(deleteOnClose)) {}
  // This runs when the last shared reference goes, so with FILE_FLAG_DELETE_ON_CLOSE the file is
  // unlinked only after every holder of the object has let it go.
  ~FileObject() override {
    if (!deleteOnClose_.empty()) ::unlink(deleteOnClose_.c_str());
  }

  int fd() const { return fd_.get(); }
  bool canRead() const { return canRead_; }
  bool canWrite() const { return canWrite_; }

 private:
  UniqueFd fd_;
  bool canRead_;
  bool canWrite_;
  std::filesystem::path deleteOnClose_;
};

// Null, with ERROR_INVALID_HANDLE set, when the handle is unknown or names another kind of object.
std::shared_ptr<FileObject> fileOf(HANDLE handle) {
  std::shared_ptr<FileObject> file = objectAs<FileObject>(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

// On failure fd is empty and error holds the errno; existed tells whether an existing file was
// opened rather than a new one created.
struct OpenedFile {
  UniqueFd fd;
  bool existed = false;
  int error = 0;
};

// Opens `path` for one creation disposition. Whether the file existed before is known without
// a race: creation is tried exclusively first where the disposition may create.
OpenedFile openForDisposition(const std::filesystem::path& path, int accessFlags, DWORD disposition, mode_t mode) {
  const int base = accessFlags | O_CLOEXEC;
  auto open = [&](int flags) { return ::open(path.c_str(), base | flags, mode); };
  OpenedFile opened;
  // Each round tries exclusive creation and then an open of the existing file. That open fails
  // with ENOENT only when the file vanished between the two, and then the round repeats, up to
  // four times.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) {
      opened.fd.reset(open(disposition == TRUNCATE_EXISTING ? O_TRUNC : 0));
      // These dispositions never create, so a success means the file was already there.
      opened.existed = true;
      opened.error = opened.fd ? 0 : errno;
      return opened;
    }
    opened.fd.reset(open(O_CREAT | O_EXCL));
    if (opened.fd) return opened;
    // CREATE_NEW stops at EEXIST, which CreateFileW turns into ERROR_FILE_EXISTS.
    if (errno != EEXIST || disposition == CREATE_NEW) {
      opened.error = errno;
      return opened;
    }
    opened.fd.reset(open(disposition == CREATE_ALWAYS ? O_TRUNC : 0));
    if (opened.fd) {
      opened.existed = true;
      return opened;
    }
    if (errno != ENOENT) break;  // removed in between: try again
  }
  opened.error = errno;
  return opened;
}

}  // namespace

extern "C" HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD /*dwShareMode*/, LPSECURITY_ATTRIBUTES,
                              DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE) {
  if (!lpFileName || dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING) {
    failWith(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // GENERIC_ALL grants both reading and writing.
  const bool canRead = dwDesiredAccess & (GENERIC_READ | GENERIC_ALL);
  const bool canWrite = dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL);
  if (dwCreationDisposition == TRUNCATE_EXISTING && !canWrite) {
    failWith(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const NativePath native = resolveWindowsPath(lpFileName);
  if (!native) {
    failWith(native.error);
    return INVALID_HANDLE_VALUE;
  }

  struct stat st {};
  // These checks apply only to a target that exists; a missing one goes on to creation. A folder
  // opens only for reading and only with FILE_FLAG_BACKUP_SEMANTICS, and a read-only file refuses
  // write access and any truncating disposition.
  if (::stat(native.path.c_str(), &st) == 0) {
    const bool writes =
        canWrite || dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING;
    if (S_ISDIR(st.st_mode) && (writes || !(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))) {
      failWith(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    if (writes && isReadOnly(st)) {
      failWith(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
  }

  const int accessFlags = canRead && canWrite ? O_RDWR : canWrite ? O_WRONLY : O_RDONLY;
  // The read-only attribute takes effect only when the file is created, since O_CREAT applies the
  // mode to new files alone.
  const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  OpenedFile opened = openForDisposition(native.path, accessFlags, dwCreationDisposition, mode);
  if (!opened.fd) {
    const DWORD error = win32ErrorFromErrno(opened.error, native.path);
    failWith(error == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : error);
    return INVALID_HANDLE_VALUE;
  }
  const bool reportsExisting = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
  // A success still sets the last error: ERROR_ALREADY_EXISTS when CREATE_ALWAYS or OPEN_ALWAYS
  // found the file, ERROR_SUCCESS otherwise.
  SetLastError(reportsExisting && opened.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  auto file =
      std::make_shared<FileObject>(std::move(opened.fd), canRead, canWrite,
                                   (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) ? native.path
                                                                                      : std::filesystem::path());
  return addHandle(std::move(file));
}

extern "C" BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                         LPOVERLAPPED lpOverlapped) {
  // The count is zeroed first, so every failure reports zero bytes read.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  const std::shared_ptr<FileObject> file = fileOf(hFile);
  if (!file) return FALSE;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead)) return failWith(ERROR_INVALID_PARAMETER);
  if (!file->canRead()) return failWith(ERROR_ACCESS_DENIED);
  auto* out = static_cast<char*>(lpBuffer);
  DWORD total = 0;
  // The loop runs until the full count arrives, since ::read may return fewer bytes than asked; a
  // zero read ends it at end of file.
  while (total < nNumberOfBytesToRead) {
    const ssize_t n = ::read(file->fd(), out + total, nNumberOfBytesToRead - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failWithErrno(errno, {});
    if (n == 0) break;  // end of file: success with what was read
    total += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = total;
  return TRUE;
}

extern "C" BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                          LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  const std::shared_ptr<FileObject> file = fileOf(hFile);
  if (!file) return FALSE;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite)) return failWith(ERROR_INVALID_PARAMETER);
  if (!file->canWrite()) return failWith(ERROR_ACCESS_DENIED);
  const auto* in = static_cast<const char*>(lpBuffer);
  DWORD total = 0;
  while (total < nNumberOfBytesToWrite) {
    const ssize_t n = ::write(file->fd(), in + total, nNumberOfBytesToWrite - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Unlike ReadFile, a failing write reports the bytes already written before the error.
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = total;
      return failWithErrno(errno, {});
    }
    total += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = total;
  return TRUE;
}

extern "C" DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  const std::shared_ptr<FileObject> file = fileOf(hFile);
  struct stat st {};
  if (!file || ::fstat(file->fd(), &st) != 0) {
    if (file) failWithErrno(errno, {});
    return INVALID_FILE_SIZE;
  }
  // Example: a size of 0x1'0000'0005 bytes gives a high part of 1 and returns 5.
  const auto size = static_cast<uint64_t>(st.st_size);
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
  const auto low = static_cast<DWORD>(size & 0xFFFFFFFFu);
  if (low == INVALID_FILE_SIZE) SetLastError(NO_ERROR);  // a real size, told apart from failure
  return low;
}

extern "C" DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  const std::shared_ptr<FileObject> file = fileOf(hFile);
  if (!file) return INVALID_SET_FILE_POINTER;
  int whence = SEEK_SET;
  switch (dwMoveMethod) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: failWith(ERROR_INVALID_PARAMETER); return INVALID_SET_FILE_POINTER;
  }
  // Without the high part the distance is a signed 32-bit value; with it, a signed 64-bit one.
  const int64_t distance =
      lpDistanceToMoveHigh
          ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                                 static_cast<uint32_t>(lDistanceToMove))
          : static_cast<int64_t>(lDistanceToMove);
  // Example: a high part of -1 (0xFFFFFFFF) and a low part of 0xFFFFFFFE give a distance of -2. A
  // position before the start makes lseek fail, and the error comes from errno.
  const off_t position = ::lseek(file->fd(), static_cast<off_t>(distance), whence);
  if (position < 0) {
    failWithErrno(errno, {});
    return INVALID_SET_FILE_POINTER;
  }
  const auto unsignedPosition = static_cast<uint64_t>(position);
  // With a high part, the full 64-bit position goes back split in two. Without one, a position
  // above 0xFFFFFFFF cannot be returned and is an error.
  if (lpDistanceToMoveHigh) {
    *lpDistanceToMoveHigh = static_cast<LONG>(unsignedPosition >> 32);
  } else if (unsignedPosition > std::numeric_limits<DWORD>::max()) {
    failWith(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  const auto low = static_cast<DWORD>(unsignedPosition & 0xFFFFFFFFu);
  // A real position of 0xFFFFFFFF clears the last error so that it is told apart from
  // INVALID_SET_FILE_POINTER.
  if (low == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);
  return low;
}

extern "C" BOOL SetEndOfFile(HANDLE hFile) {
  const std::shared_ptr<FileObject> file = fileOf(hFile);
  if (!file) return FALSE;
  if (!file->canWrite()) return failWith(ERROR_ACCESS_DENIED);
  // The file is cut or extended to the current position, so SetFilePointer must come first to
  // choose the new end.
  const off_t position = ::lseek(file->fd(), 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(file->fd(), position) != 0) return failWithErrno(errno, {});
  return TRUE;
}

// fsync writes the file's data and metadata to storage before it returns.
extern "C" BOOL FlushFileBuffers(HANDLE hFile) {
  const std::shared_ptr<FileObject> file = fileOf(hFile);
  if (!file) return FALSE;
  if (::fsync(file->fd()) != 0) return failWithErrno(errno, {});
  return TRUE;
}

namespace {

// A lock of the open file description (not of the process), as Windows' locks belong to a handle.
BOOL lockRange(HANDLE hFile, short type, DWORD offsetLow, DWORD offsetHigh, DWORD bytesLow, DWORD bytesHigh) {
  const std::shared_ptr<FileObject> file = fileOf(hFile);
  if (!file) return FALSE;
  // Example: an offset with low part 0x10 and high part 1 gives a start of 0x1'0000'0010.
  const auto wide = [](DWORD low, DWORD high) { return (static_cast<std::uint64_t>(high) << 32) | low; };
  const std::uint64_t start = wide(offsetLow, offsetHigh);
  const std::uint64_t length = wide(bytesLow, bytesHigh);
  // Zero lengths are refused, and so are ranges whose end would not fit off_t; the second test is
  // a subtraction so that it cannot overflow.
  if (length == 0 || start > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
      length > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - start) {
    return failWith(ERROR_INVALID_PARAMETER);
  }
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(start);
  range.l_len = static_cast<off_t>(length);
  // F_OFD_SETLK never waits: a range held through another open file description fails at once with
  // EAGAIN or EACCES, which becomes ERROR_LOCK_VIOLATION.
  if (::fcntl(file->fd(), F_OFD_SETLK, &range) == 0) return TRUE;
  if (errno == EAGAIN || errno == EACCES) return failWith(ERROR_LOCK_VIOLATION);
  return failWithErrno(errno, {});
}

}  // namespace

// Takes an exclusive lock, so no other open file description can lock any overlapping byte.
extern "C" BOOL LockFile(HANDLE hFile, DWORD dwFileOffsetLow, DWORD dwFileOffsetHigh, DWORD nNumberOfBytesToLockLow,
                         DWORD nNumberOfBytesToLockHigh) {
  return lockRange(hFile, F_WRLCK, dwFileOffsetLow, dwFileOffsetHigh, nNumberOfBytesToLockLow,
                   nNumberOfBytesToLockHigh);
}

// Releases the range with F_UNLCK through lockRange, so the same zero-length and overflow checks
// apply.
extern "C" BOOL UnlockFile(HANDLE hFile, DWORD dwFileOffsetLow, DWORD dwFileOffsetHigh, DWORD nNumberOfBytesToUnlockLow,
                           DWORD nNumberOfBytesToUnlockHigh) {
  return lockRange(hFile, F_UNLCK, dwFileOffsetLow, dwFileOffsetHigh, nNumberOfBytesToUnlockLow,
                   nNumberOfBytesToUnlockHigh);
}
