/*
 * Reads input in chunks from a descriptor or from memory, and gathers output in a buffer bound for
 * a descriptor or a callback. Opening an input goes through start(), which drops the earlier
 * source; refill() then sets start_ and end_ around the next chunk, with next_ as the reading
 * position and base_ as the offset of start_. Output collects through append(), which flushes a
 * full buffer. A failed write sets bad_, and later text is dropped until a new destination is set.
 */
#include "textio/text_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "textio/system_io.h"

namespace babble {
namespace {

constexpr char kEndOfInput = 26;

// The kernel copies a file into a page-aligned buffer several times faster
// than into one that is not.
constexpr std::size_t kPageSize = 4096;

}  // namespace

// storage_ must have room for kInputBufferSize bytes after up to 4095 are skipped for alignment;
// otherwise std::align gives null.
TextInput::TextInput() {
  void* area = storage_;
  std::size_t space = sizeof storage_;
  area_ = static_cast<char*>(std::align(kPageSize, kInputBufferSize, area, space));
}

TextInput::~TextInput() { close(); }

void TextInput::start() {
  close();
  // This follows close(), which sets base_ and exhausted_ for the old source.
  start_ = next_ = end_ = nullptr;
  base_ = 0;
  carried_ = ' ';
  exhausted_ = readError_ = stoppedAtEndByte_ = bytesAfterEndByte_ = endOfFile_ = failed_ = false;
  errorNumber_ = 0;
}

void TextInput::open(const char* path) {
  start();
  take(openForReading(path));
}

void TextInput::openDescriptor(int fd) {
  // Closing the earlier descriptor may change errno, which take() records when `fd` is negative.
  const int reason = errno;
  start();
  errno = reason;
  take(fd);
}

void TextInput::take(int fd) {
  fd_ = fd;
  // A file never opened fails at once, without ever meeting end of file.
  if (fd_ < 0) {
    exhausted_ = readError_ = failed_ = true;
    errorNumber_ = errno;
  }
}

void TextInput::attach(std::string_view bytes, std::size_t chunk) {
  start();
  memory_ = bytes;
  // A chunk of 0 bytes would look like the end of the data to refill().
  chunk_ = std::max<std::size_t>(chunk, 1);
}

void TextInput::close() {
  if (fd_ >= 0) closeDescriptor(fd_);
  fd_ = -1;
  memory_ = {};
  exhausted_ = true;
  // Nothing stays available: attached bytes may be gone once closed.
  base_ = offset();
  start_ = next_ = end_ = nullptr;
}

// Reads the next piece of the data into `data`; 0 once there is none.
std::size_t TextInput::readChunk(const char*& data) {
  if (fd_ < 0) {
    // With 10 bytes and a chunk of 4, successive calls give 4, 4, 2 and then 0.
    const std::size_t size = std::min(chunk_, memory_.size());
    data = memory_.data();
    memory_.remove_prefix(size);
    return size;
  }
  const long got = readSome(fd_, area_, kInputBufferSize);
  // A failed read also returns 0, so it ends the input; readError_ tells the two apart.
  if (got < 0) {
    readError_ = true;
    errorNumber_ = errno;
  }
  data = area_;
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool TextInput::refill() {
  // The last byte of the old chunk outlives it here, as the buffer is about to be reused.
  if (start_ != end_) carried_ = end_[-1];
  base_ += static_cast<std::uint64_t>(end_ - start_);
  start_ = next_ = end_ = nullptr;
  if (exhausted_) return false;

  const char* data = nullptr;
  std::size_t size = readChunk(data);
  if (size == 0) {
    exhausted_ = true;
    return false;
  }
  if (const void* stop = std::memchr(data, kEndOfInput, size)) {
    const std::size_t read = size;
    size = static_cast<std::size_t>(static_cast<const char*>(stop) - data);
    exhausted_ = stoppedAtEndByte_ = true;
    // If the end byte is third of 5 bytes, size is 2 and 3 < 5 holds; if it is the last of 3, only
    // a further read can tell.
    bytesAfterEndByte_ = size + 1 < read;
    if (size == 0) return false;
  }
  start_ = next_ = data;
  end_ = data + size;
  if (observe_ != nullptr) observe_(observeContext_, available(), base_);
  return true;
}

bool TextInput::bytesFollowEndByte() {
  if (!stoppedAtEndByte_) return false;
  if (bytesAfterEndByte_) return true;
  // Reading on may overwrite the chunk: give up what is left of it first,
  // as the end of a chunk does, so that nothing points at other bytes.
  if (next_ != start_) carried_ = next_[-1];
  base_ = offset();
  start_ = next_ = end_ = nullptr;
  const char* data = nullptr;
  return readChunk(data) > 0;
}

// Leaves next_ on the byte found, not past it; when there is none, the whole input has been
// consumed.
bool TextInput::skipTo(char byte) {
  do {
    if (next_ != end_) {
      const void* hit = std::memchr(next_, byte, static_cast<std::size_t>(end_ - next_));
      if (hit != nullptr) {
        next_ = static_cast<const char*>(hit);
        return true;
      }
      next_ = end_;
    }
  } while (refill());
  return false;
}

TextOutput::~TextOutput() { close(); }

void TextOutput::reset() {
  // Closing first sends pending text to the old destination. It also sets bad_, so each opener
  // must set bad_ afterwards.
  close();
  fd_ = -1;
  owned_ = false;
  write_ = nullptr;
  context_ = nullptr;
  size_ = 0;
}

void TextOutput::open(const char* path) {
  reset();
  fd_ = openForWriting(path);
  owned_ = true;
  bad_ = fd_ < 0;
}

void TextOutput::openConsole() {
  reset();
  // owned_ stays false, so close() leaves standard output open.
  fd_ = 1;
  bad_ = false;
}

void TextOutput::attach(OutputFunction write, void* context) {
  reset();
  write_ = write;
  context_ = context;
  bad_ = write == nullptr;
}

void TextOutput::close() {
  flush();
  if (owned_ && fd_ >= 0) closeDescriptor(fd_);
  fd_ = -1;
  owned_ = false;
  bad_ = true;  // closed: later writes are dropped
}

void TextOutput::flush() {
  if (!bad_ && size_ > 0) {
    bad_ = fd_ >= 0 ? !writeAll(fd_, buffer_, size_)
                    : !write_(context_, std::string_view(buffer_, size_));
  }
  // Emptied even after a failure, since the loop in append() needs the room to finish.
  size_ = 0;
}

void TextOutput::append(const char* data, std::size_t size) {
  // If 2 bytes are free and 5 arrive, 2 fill the buffer, it is flushed, and 3 stay buffered.
  while (size > kOutputBufferSize - size_) {
    const std::size_t room = kOutputBufferSize - size_;
    std::memcpy(buffer_ + size_, data, room);
    size_ += room;
    data += room;
    size -= room;
    flush();
  }
  if (size > 0) std::memcpy(buffer_ + size_, data, size);
  size_ += size;
}

void TextOutput::writeText(std::string_view text) {
  if (bad_) return;
  for (std::size_t newline; (newline = text.find('\n')) != std::string_view::npos;) {
    append(text.data(), newline);
    append("\r\n", 2);
    text.remove_prefix(newline + 1);
  }
  append(text.data(), text.size());
}

// Newlines inside `text` go out unchanged, unlike in writeText(), and the line is flushed at once.
void TextOutput::writeLineSlowly(std::string_view text) {
  if (bad_) return;
  append(text.data(), text.size());
  append("\r\n", 2);
  flush();
}

}  // namespace babble
