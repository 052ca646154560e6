/*
 * Reads a file to its end through the descriptor calls of textio/system_io.h, at most 64 KiB at a
 * time, and turns a failed open or read into a message.
 */
#include "words/read_file.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "textio/system_io.h"

namespace babble {

bool appendFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  const int fd = openForReading(path.string().c_str());
  if (fd < 0) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  const std::unique_ptr<char[]> chunk(new char[kChunk]);
  long got = 0;
  while ((got = readSome(fd, chunk.get(), kChunk)) > 0) text.append(chunk.get(), std::size_t(got));
  // Kept before closeDescriptor, which may change errno.
  const int readError = errno;
  closeDescriptor(fd);
  if (got < 0) {
    error = path.string() + ": " + std::strerror(readError);
    return false;
  }
  return true;
}

}  // namespace babble
