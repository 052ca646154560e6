/*
 * Writes a text to a path so that a regular file there is replaced only by a complete new one.
 * replaceFile follows a link to its target, then writes a device, FIFO or the like in place;
 * otherwise it fills a temporary file beside the target and renames it over the target. The
 * helpers hand failures on through errno, so it must be read before another call changes it.
 */
#include "words/replace_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "textio/system_io.h"

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace babble {
namespace {

namespace fs = std::filesystem;

std::string failure(std::string_view what, const fs::path& path, int number) {
  return std::string(what) + " " + path.string() + ": " +
         (number != 0 ? std::strerror(number) : "write error");
}

// Writes and closes `fd`; false with errno set when the data did not all go.
bool writeAndClose(int fd, std::string_view text) {
  // Cleared so that a failure that sets no errno shows as 0, which failure() words as "write
  // error".
  errno = 0;
  const bool written = writeAll(fd, text.data(), text.size());
  const int number = errno;
  closeDescriptor(fd);
  errno = number;
  return written;
}

// A new file beside `path`: ".NAME.PID-N", N counting up while the name is
// taken.
int createBeside(const fs::path& path, fs::path& temporary) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temporary = path.parent_path() / ("." + path.filename().string() + "." +
                                      std::to_string(getpid()) + "-" + std::to_string(attempt));
    const int fd = createNew(temporary.string().c_str());
    // Only a taken name is worth another try; after 100 of them errno is still EEXIST for the
    // caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool replaceFile(const fs::path& given, std::string_view text, std::string& error) {
  std::error_code ec;
  fs::path path = given;
  // A rename onto the link would replace the link itself, so the path it leads to is used.
  if (fs::is_symlink(path, ec)) path = fs::weakly_canonical(path, ec);
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    const int fd = openForWriting(path.string().c_str());
    if (fd < 0) {
      error = failure("cannot create", given, errno);
      return false;
    }
    if (!writeAndClose(fd, text)) {
      error = failure("cannot write", given, errno);
      return false;
    }
    return true;
  }
  fs::path temporary;
  const int fd = createBeside(path, temporary);
  if (fd < 0) {
    error = failure("cannot create", given, errno);
    return false;
  }
  bool replaced = writeAndClose(fd, text);
  int number = errno;
  if (replaced && fs::exists(status)) {
    fs::permissions(temporary, status.permissions(), ec);
  }
  if (replaced) {
    // Both names are in one directory, so nothing is copied, and on POSIX the new file takes the
    // name in one step.
    fs::rename(temporary, path, ec);
    replaced = !ec;
    number = ec.value();
  }
  if (!replaced) {
    fs::remove(temporary, ec);
    error = failure("cannot write", given, number);
  }
  return replaced;
}

bool writeToStandardOutput(std::string_view text, std::string& error) {
  errno = 0;
  if (writeAll(1, text.data(), text.size())) return true;
  error = failure("cannot write", "standard output", errno);
  return false;
}

}  // namespace babble
