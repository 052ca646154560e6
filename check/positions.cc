#include "check/positions.h"

#include <algorithm>
#include <cstring>

namespace babble {

void trackChunk(void* context, std::string_view chunk, std::uint64_t offset) {
  LineTracker& t = *static_cast<LineTracker*>(context);
  t.chunk = chunk.data();
  t.chunkStart = t.cursor = offset;
  t.chunkLines = t.cursorLines = t.lines;
  t.chunkLineStart = t.cursorLineStart = t.lineStart;
  // The chunk is counted now: in a file its bytes are gone at the next read.
  const auto breaks = static_cast<std::uint64_t>(std::count(chunk.begin(), chunk.end(), '\n'));
  if (breaks == 0) return;
  t.lines += breaks;
  const auto last = static_cast<std::size_t>(chunk.rfind('\n'));
  t.lineStart = offset + last + 1;
}

Position positionAt(LineTracker& t, std::uint64_t offset) {
  // No line feed at or after the offset: its line is the last one. This
  // needs no bytes, which matters once the input has gone past its end.
  if (offset >= t.lineStart) return {t.lines + 1, offset - t.lineStart + 1};
  if (offset < t.chunkStart) {
    // Inside a token that began in an earlier chunk: no line feed since.
    return {t.chunkLines + 1, offset - std::min(offset, t.chunkLineStart) + 1};
  }
  if (offset < t.cursor) {
    t.cursor = t.chunkStart;
    t.cursorLines = t.chunkLines;
    t.cursorLineStart = t.chunkLineStart;
  }
  const char* p = t.chunk + (t.cursor - t.chunkStart);
  const char* const end = t.chunk + (offset - t.chunkStart);
  while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
    p = static_cast<const char*>(found) + 1;
    ++t.cursorLines;
    t.cursorLineStart = t.chunkStart + static_cast<std::uint64_t>(p - t.chunk);
  }
  t.cursor = offset;
  return {t.cursorLines + 1, offset - t.cursorLineStart + 1};
}

}  // namespace babble
