#include "textio/replace_file.h"

#include <sys/stat.h>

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

// As many symbolic links as Linux follows in one name.
constexpr int kMostLinks = 40;

// How much of the target's name a temporary file's name keeps.
constexpr std::size_t kNameKept = 200;

std::string failure(std::string_view what, const fs::path& path, int number) {
  return std::string(what) + " " + path.string() + ": " +
         (number != 0 ? std::strerror(number) : "write error");
}

// Writes and closes `fd`; false with errno set, or `why` said, when the
// data did not all go.
bool writeAndClose(int fd, const TextWriter& write, std::string& why) {
  errno = 0;
  const bool written = write(fd, why);
  const int number = errno;
  closeDescriptor(fd);
  errno = number;
  return written;
}

// Whether the link at `link` may be followed where the kernel guards links
// (fs.protected_symlinks, on in Debian): in a directory anyone may write
// but only owners delete from, like /tmp, a link of another user is
// followed only when it is the directory owner's. Following links by hand
// must not step round that guard.
bool mayFollow([[maybe_unused]] const fs::path& link) {
#ifdef _WIN32
  return true;
#else
  struct stat linkStatus {};
  struct stat directory {};
  const fs::path parent = link.has_parent_path() ? link.parent_path() : fs::path(".");
  if (lstat(link.c_str(), &linkStatus) != 0 || stat(parent.c_str(), &directory) != 0) return true;
  const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
  return !shared || linkStatus.st_uid == geteuid() || linkStatus.st_uid == directory.st_uid;
#endif
}

// Follows `path` while it is a symbolic link, to the file the links name,
// which need not exist yet. A relative link is read from its own directory.
// False, with `number` the error, when a link cannot be read or followed,
// or the links go round in a loop.
bool followLinks(fs::path& path, int& number) {
  for (int followed = 0;; ++followed) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return true;
    if (followed == kMostLinks) {
      number = static_cast<int>(std::errc::too_many_symbolic_link_levels);
      return false;
    }
    if (!mayFollow(path)) {
      number = EACCES;
      return false;
    }
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) {
      number = ec.value();
      return false;
    }
    path = path.parent_path() / target;
  }
}

// Whether the user may write the existing file at `path`: opening it for
// writing, which changes nothing, tells. `old` gets what it is.
bool mayWrite(const fs::path& path, struct stat& old) {
  const int fd = openExistingForWriting(path.string().c_str());
  if (fd < 0) return false;
  const bool known = fstat(fd, &old) == 0;
  const int number = errno;
  closeDescriptor(fd);
  errno = number;
  return known;
}

// Gives the new file `fd` the owner and group of the old one; false when
// the user may not.
bool keepOwner([[maybe_unused]] int fd, [[maybe_unused]] const struct stat& old) {
#ifdef _WIN32
  return true;  // a Windows file has no owner and group of this kind
#else
  return fchown(fd, old.st_uid, old.st_gid) == 0;
#endif
}

// A new file beside `path`: ".NAME.PID-N", N counting up while the name is
// taken. NAME is cut to its first kNameKept bytes, so that the name stays
// within the 255 bytes a file system allows whatever the target's length.
int createBeside(const fs::path& path, fs::path& temporary) {
  const std::string name = path.filename().string().substr(0, kNameKept);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temporary = path.parent_path() /
                ("." + name + "." + std::to_string(getpid()) + "-" + std::to_string(attempt));
    const int fd = createNew(temporary.string().c_str());
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes the text over the file `path` itself, named `given` in an error.
bool writeInPlace(const fs::path& path, const fs::path& given, const TextWriter& write,
                  std::string& error) {
  const int fd = openForWriting(path.string().c_str());
  if (fd < 0) {
    error = failure("cannot create", given, errno);
    return false;
  }
  std::string why;
  if (!writeAndClose(fd, write, why)) {
    error = why.empty() ? failure("cannot write", given, errno) : why;
    return false;
  }
  return true;
}

// Gives the new file `fd` the old file's `permissions`, before any text is
// in it: a file only its owner may read is never readable by others, even
// while it is written.
void keepPermissions([[maybe_unused]] int fd, [[maybe_unused]] const fs::path& temporary,
                     fs::perms permissions) {
  if (permissions == fs::perms::unknown) return;
#ifdef _WIN32
  std::error_code ec;
  fs::permissions(temporary, permissions, ec);
#else
  fchmod(fd, static_cast<mode_t>(permissions));
#endif
}

// Writes the text into the new file `fd`, gives it `permissions` unless
// they are unknown and renames it over `path`. Removes it when any of that
// fails.
bool writeAndRename(int fd, const fs::path& temporary, fs::perms permissions, const fs::path& path,
                    const fs::path& given, const TextWriter& write, std::string& error) {
  std::error_code ec;
  keepPermissions(fd, temporary, permissions);
  std::string why;
  bool replaced = writeAndClose(fd, write, why);
  int number = errno;
  if (replaced) {
    fs::rename(temporary, path, ec);
    replaced = !ec;
    number = ec.value();
  }
  if (!replaced) {
    fs::remove(temporary, ec);
    error = why.empty() ? failure("cannot write", given, number) : why;
  }
  return replaced;
}

}  // namespace

bool replaceFile(const fs::path& given, std::string_view text, std::string& error) {
  return replaceFile(
      given, [&](int fd, std::string&) { return writeAll(fd, text.data(), text.size()); }, error);
}

bool replaceFile(const fs::path& given, const TextWriter& write, std::string& error) {
  std::error_code ec;
  // A device or a pipe is written as it is, reached by the kernel's own
  // lookup: /dev/stdout leads to "pipe:[1234]", which no path names.
  if (const fs::file_status target = fs::status(given, ec);
      fs::exists(target) && !fs::is_regular_file(target)) {
    return writeInPlace(given, given, write, error);
  }
  fs::path path = given;
  int number = 0;
  if (!followLinks(path, number)) {
    error = failure("cannot create", given, number);
    return false;
  }
  const fs::file_status status = fs::status(path, ec);
  const bool exists = fs::exists(status);
  struct stat old {};
  if (exists && !mayWrite(path, old)) {
    error = failure("cannot create", given, errno);
    return false;
  }
  fs::path temporary;
  const int fd = createBeside(path, temporary);
  // No new file can stand in for one in a directory the user may not write,
  // nor without the old one's owner and group.
  if (exists && (fd < 0 ? errno == EACCES : !keepOwner(fd, old))) {
    if (fd >= 0) {
      closeDescriptor(fd);
      fs::remove(temporary, ec);
    }
    return writeInPlace(path, given, write, error);
  }
  if (fd < 0) {
    error = failure("cannot create", given, errno);
    return false;
  }
  return writeAndRename(fd, temporary, exists ? status.permissions() : fs::perms::unknown, path,
                        given, write, error);
}

bool writeToStandardOutput(std::string_view text, std::string& error) {
  errno = 0;
  if (writeAll(1, text.data(), text.size())) return true;
  error = failure("cannot write", "standard output", errno);
  return false;
}

}  // namespace babble
