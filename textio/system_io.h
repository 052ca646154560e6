// The system's own file calls, the only platform code of the text layer.
//
// babble reads and writes through descriptors with its own buffers: no C
// library stream stands between it and the system, so one flush is one write
// call. On POSIX systems a call interrupted by a signal is made again, and
// writeAll waits while a non-blocking descriptor is full; anything else is
// reported as a plain failure. No call prints a message.

#ifndef BABBLE_TEXTIO_SYSTEM_IO_H_
#define BABBLE_TEXTIO_SYSTEM_IO_H_

#include <cstddef>
#include <cstdint>

namespace babble {

// A descriptor, or -1 when the file could not be opened.
int openForReading(const char* path);

// Creates `path` or truncates it.
int openForWriting(const char* path);

// Creates `path`, which must not exist yet: -1 (errno EEXIST) when it does.
int createNew(const char* path);

// Opens the existing file `path` for writing without changing it: -1 when
// there is no such file or the user may not write it.
int openExistingForWriting(const char* path);

// Reads up to `size` bytes into `data`: how many were read, 0 at the end of
// the data, or -1 when reading failed.
long readSome(int fd, char* data, std::size_t size);

// Reads up to `size` bytes at `offset` of the file `fd`, leaving its
// position (and that of its duplicates) where it was: how many were read,
// 0 at the end, or -1 when reading failed.
long readAt(int fd, std::uint64_t offset, char* data, std::size_t size);

// Writes all `size` bytes, waiting while a non-blocking descriptor is full.
// False when the data could not all be written (the disk is full, the reader
// went away, a file-size limit was reached ...).
bool writeAll(int fd, const char* data, std::size_t size);

void closeDescriptor(int fd);

}  // namespace babble

#endif  // BABBLE_TEXTIO_SYSTEM_IO_H_
