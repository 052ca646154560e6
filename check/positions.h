// Lines and columns of byte offsets, found as the input streams by.
//
// A LineTracker watches the chunks a TextInput reads (pass trackChunk to
// observeChunks) and counts their line breaks, so nothing is read twice and
// no index of lines is kept. A line ends after a line feed; lines and columns
// are 1-based and a column counts bytes.
//
// positionAt places an offset that lies in the last chunk or, when it lies in
// an earlier one, has no line feed between it and the last chunk: the start
// of the token just read, or a byte inside it. Offsets are best asked for in
// increasing order; each is then found by looking at the bytes since the one
// before, once.

#ifndef BABBLE_CHECK_POSITIONS_H_
#define BABBLE_CHECK_POSITIONS_H_

#include <cstdint>
#include <string_view>

namespace babble {

struct Position {
  std::uint64_t line = 1;
  std::uint64_t column = 1;
  bool operator==(const Position&) const = default;
};

struct LineTracker {
  // The last chunk seen, valid while it is the input's current one.
  const char* chunk = nullptr;
  std::uint64_t chunkStart = 0;      // the offset of chunk[0]
  std::uint64_t chunkLines = 0;      // line feeds before chunkStart
  std::uint64_t chunkLineStart = 0;  // where the line that holds chunkStart begins

  // The last offset placed in the chunk, and its line.
  std::uint64_t cursor = 0;
  std::uint64_t cursorLines = 0;
  std::uint64_t cursorLineStart = 0;

  // Through the end of the chunk.
  std::uint64_t lines = 0;      // line feeds seen
  std::uint64_t lineStart = 0;  // where the last line begins
};

// A TextInput::ChunkObserver; `tracker` is the LineTracker.
void trackChunk(void* tracker, std::string_view chunk, std::uint64_t offset);

Position positionAt(LineTracker& tracker, std::uint64_t offset);

}  // namespace babble

#endif  // BABBLE_CHECK_POSITIONS_H_
