#include "textio/system_io.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace babble {
namespace {

// One call moves at most this much, so that the size fits every platform's
// count type (an int on Windows) with room to spare.
constexpr std::size_t kMaxCall = std::size_t{1} << 30;

#ifndef _WIN32
// Waits until `fd` takes more data. False when the wait itself fails.
bool waitUntilWritable(int fd) {
  pollfd entry{fd, POLLOUT, 0};
  int ready;
  while ((ready = poll(&entry, 1, -1)) < 0 && errno == EINTR) {
  }
  return ready > 0;
}

// Goes on with a write that did not go through whole: `wrote` is what the
// last call gave. Out of line, so that the one call that nearly every line
// takes saves no registers for this loop (4 instructions a line).
[[gnu::noinline]] bool finishWrite(int fd, const char* data, std::size_t size, ssize_t wrote) {
  for (;;) {
    if (wrote > 0) {
      data += wrote;
      size -= static_cast<std::size_t>(wrote);
      if (size == 0) return true;
    } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking descriptor whose reader is slow: wait for room.
      if (!waitUntilWritable(fd)) return false;
    } else if (wrote == 0 || errno != EINTR) {
      return false;
    }
    wrote = write(fd, data, std::min(size, kMaxCall));
  }
}
#endif

}  // namespace

#ifdef _WIN32

int openForReading(const char* path) { return _open(path, _O_RDONLY | _O_BINARY); }

int openForWriting(const char* path) {
  return _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}

int createNew(const char* path) {
  return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

int openExistingForWriting(const char* path) { return _open(path, _O_WRONLY | _O_BINARY); }

long readSome(int fd, char* data, std::size_t size) {
  return _read(fd, data, static_cast<unsigned>(std::min(size, kMaxCall)));
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const int wrote = _write(fd, data, static_cast<unsigned>(std::min(size, kMaxCall)));
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

long readAt(int fd, std::uint64_t offset, char* data, std::size_t size) {
  // A duplicate shares its position with the descriptor it was made from,
  // which another reader may be reading: the position is put back.
  const long long at = _lseeki64(fd, 0, SEEK_CUR);
  if (at < 0 || _lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
  const long got = readSome(fd, data, size);
  _lseeki64(fd, at, SEEK_SET);
  return got;
}

void closeDescriptor(int fd) { _close(fd); }

#else

int openForReading(const char* path) {
  int fd;
  while ((fd = open(path, O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
  }
  return fd;
}

int openForWriting(const char* path) {
  int fd;
  while ((fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
  }
  return fd;
}

int createNew(const char* path) {
  int fd;
  while ((fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
  }
  return fd;
}

int openExistingForWriting(const char* path) {
  int fd;
  while ((fd = open(path, O_WRONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
  }
  return fd;
}

long readSome(int fd, char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd, data, std::min(size, kMaxCall));
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) return -1;
  }
}

long readAt(int fd, std::uint64_t offset, char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = pread(fd, data, std::min(size, kMaxCall), static_cast<off_t>(offset));
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) return -1;
  }
}

bool writeAll(int fd, const char* data, std::size_t size) {
  if (size == 0) return true;
  const ssize_t wrote = write(fd, data, std::min(size, kMaxCall));
  // Nearly every call: one line, whole.
  return wrote == static_cast<ssize_t>(size) || finishWrite(fd, data, size, wrote);
}

void closeDescriptor(int fd) { close(fd); }

#endif

}  // namespace babble
