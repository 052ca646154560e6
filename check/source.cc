/*
 * Gives a checked input a second reading. A regular file is reached through a duplicate
 * descriptor, while other input is copied into a temporary file that copyChunk fills as the chunks
 * arrive. openSource comes first, and closeSource ends it.
 */
#include "check/source.h"

#include <sys/stat.h>

#include "textio/system_io.h"

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define fileno _fileno
#define lseek _lseeki64
#else
#include <unistd.h>
#endif

namespace babble {

bool openSource(Source& source, int fd) {
  source = Source{};
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) return false;
  if (S_ISREG(status.st_mode)) {
    // A file read from where it stood: standard input may have been read
    // before.
    const auto at = lseek(fd, 0, SEEK_CUR);
    // The duplicate shares its file position with `fd`, so byteSource passes absolute offsets,
    // counted from `base`, rather than seeking.
    source.fd = dup(fd);
    source.base = at > 0 ? static_cast<std::uint64_t>(at) : 0;
    return source.fd >= 0;
  }
  source.copy = std::tmpfile();
  if (source.copy == nullptr) return false;
  source.fd = fileno(source.copy);
  source.copied = true;
  return true;
}

void copyChunk(void* context, std::string_view chunk, std::uint64_t) {
  Source& source = *static_cast<Source*>(context);
  // After one failed write nothing more is copied, as later chunks would land at the wrong
  // offsets.
  if (!source.copied || source.failed) return;
  source.failed = !writeAll(source.fd, chunk.data(), chunk.size());
}

ByteSource byteSource(Source& source) {
  return {[](void* context, std::uint64_t offset, char* into, std::size_t size) -> std::size_t {
            const Source& s = *static_cast<const Source*>(context);
            if (s.fd < 0) return 0;
            const long got = readAt(s.fd, s.base + offset, into, size);
            return got > 0 ? static_cast<std::size_t>(got) : 0;
          },
          &source};
}

void closeSource(Source& source) {
  if (source.copy != nullptr) {
    // The descriptor belongs to `copy` here, so it must not be closed a second time.
    std::fclose(source.copy);  // which removes it
  } else if (source.fd >= 0) {
    closeDescriptor(source.fd);
  }
  source = Source{};
}

}  // namespace babble
