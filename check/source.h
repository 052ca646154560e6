// An input that the checker reads once, as babble does, and that is read
// again for what follows: the lines under the findings, and the fixes.
//
// A regular file is read again where it lies, by its own descriptor, never
// by its name (which may by then name another file). Anything else (a
// pipe, a terminal) is copied as the checker reads it, chunk by chunk,
// into an unnamed temporary file: memory never holds more of it than a
// chunk. Until the checker has read an input whole, its copy holds only
// the bytes read so far.

#ifndef BABBLE_CHECK_SOURCE_H_
#define BABBLE_CHECK_SOURCE_H_

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "check/fix.h"

namespace babble {

struct Source {
  int fd = -1;             // the bytes are read from here, from `base` on
  std::uint64_t base = 0;  // where the input starts in the file
  bool copied = false;     // a copy of a pipe's bytes, made as they are read
  bool failed = false;     // the copy could not be made whole
  std::FILE* copy = nullptr;
};

// Makes `source` the second reading of `fd`, the descriptor the checker
// reads (which stays the checker's). False when it cannot be had.
bool openSource(Source& source, int fd);

// A TextInput::ChunkObserver that copies each chunk into a copied source.
void copyChunk(void* source, std::string_view chunk, std::uint64_t offset);

// The bytes of `source`, read again.
ByteSource byteSource(Source& source);

void closeSource(Source& source);

}  // namespace babble

#endif  // BABBLE_CHECK_SOURCE_H_
