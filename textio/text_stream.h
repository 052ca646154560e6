// Text-mode streams that give the same bytes on every platform.
//
// babble's files and its standard output behave like the text-mode streams of
// the Windows console program it was first written as. The translation is
// done here, never by the C library or the system:
//
//   reading:  a byte of code 26 ends the input as if the file ended there;
//   writing:  every newline goes out as a carriage return and a line feed.
//
// A text-mode reader would also drop a carriage return before a line feed;
// babble's only reader splits its input at whitespace, and both bytes are
// whitespace, so dropping one could never change what is read: it stays.
// Nothing else is translated: NUL bytes and bytes from 128 up pass unchanged.
//
// Files are read and written through babble's own buffers with the system's
// own calls (system_io.h); a stream allocates nothing. Failures are never
// reported: a file that could not be opened reads as failed, and an output
// whose write failed drops everything written to it later.

#ifndef BABBLE_TEXTIO_TEXT_STREAM_H_
#define BABBLE_TEXTIO_TEXT_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "textio/system_io.h"

namespace babble {

// How many bytes of a file a TextInput reads at a time.
inline constexpr std::size_t kInputBufferSize = std::size_t{1} << 17;

// How many bytes a TextOutput gathers before it hands them on by itself.
inline constexpr std::size_t kOutputBufferSize = std::size_t{1} << 16;

// The input, handed out a chunk at a time, with the two stream marks a reader
// sets: end of file met, and failed.
class TextInput {
 public:
  TextInput();
  ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // Reads the file at `path`. One that cannot be opened gives a stream that
  // is already failed, without end of file.
  void open(const char* path);

  // Reads the descriptor `fd` (standard input, say), which the stream then
  // owns. -1 gives a failed stream, as a file that could not be opened, with
  // errno as its reason.
  void openDescriptor(int fd);

  // Reads `bytes`, which the caller keeps, handing out at most `chunk` bytes
  // at a time: tests and the fuzzer put chunk boundaries where they like.
  void attach(std::string_view bytes, std::size_t chunk = kInputBufferSize);

  void close();

  // The bytes available and not yet consumed. Once all are consumed, refill
  // makes the next ones available.
  std::string_view available() const { return {next_, static_cast<std::size_t>(end_ - next_)}; }
  void consume(std::size_t count) { next_ += count; }

  // Makes the next chunk available once every byte is consumed. False, with
  // nothing available, when the data is used up: at its end, at a byte 26 or
  // when a read failed.
  bool refill();

  // Consumes every byte before the next `byte`, refilling as needed. False,
  // with everything consumed, when the data ends first.
  bool skipTo(char byte);

  // The last byte consumed, even from an earlier chunk; a space at the start.
  char previous() const { return next_ != start_ ? next_[-1] : carried_; }

  // How many bytes have been consumed since the start of the data.
  std::uint64_t offset() const { return base_ + static_cast<std::uint64_t>(next_ - start_); }

  // Why the data was used up. After a read error, errorNumber() is the
  // system's errno for it (the open or the read that failed).
  bool readError() const { return readError_; }
  int errorNumber() const { return errorNumber_; }
  bool stoppedAtEndByte() const { return stoppedAtEndByte_; }

  // After the data stopped at a byte 26: whether any byte follows it. When
  // the byte ended its chunk this reads on, one chunk at the most; nothing
  // is available after it, and offset() and previous() stay as they were.
  bool bytesFollowEndByte();

  bool endOfFile() const { return endOfFile_; }
  bool failed() const { return failed_; }
  void markEndOfFile() { endOfFile_ = true; }
  void markFailed() { failed_ = true; }

  // Calls `observe(context, chunk, offset)` with each chunk that refill makes
  // available (babble-check counts lines with it).
  using ChunkObserver = void (*)(void* context, std::string_view chunk, std::uint64_t offset);
  void observeChunks(ChunkObserver observe, void* context) {
    observe_ = observe;
    observeContext_ = context;
  }

 private:
  void start();
  void take(int fd);
  std::size_t readChunk(const char*& data);

  int fd_ = -1;  // read with the system's calls when not -1
  std::string_view memory_;
  std::size_t chunk_ = kInputBufferSize;

  // The chunk handed out: [start_, end_), consumed up to next_.
  const char* start_ = nullptr;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t base_ = 0;  // the offset of start_
  char carried_ = ' ';      // the last byte of the chunk before

  bool exhausted_ = true;
  bool readError_ = false;
  int errorNumber_ = 0;
  bool stoppedAtEndByte_ = false;
  bool bytesAfterEndByte_ = false;  // in the byte's own chunk
  bool endOfFile_ = false;
  bool failed_ = false;

  ChunkObserver observe_ = nullptr;
  void* observeContext_ = nullptr;

  char* area_;  // kInputBufferSize bytes of storage_, aligned to a page
  char storage_[kInputBufferSize + 4096];
};

// Takes the bytes of a TextOutput that is not writing a file (tests and the
// fuzzer keep them in memory). Returns false when they could not be taken.
using OutputFunction = bool (*)(void* context, std::string_view bytes);

// A file or the console, written through a buffer that is handed on, in one
// write call, at each flush.
class TextOutput {
 public:
  TextOutput() = default;
  ~TextOutput();
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  // Creates the file at `path` or truncates it. A file that cannot be opened
  // gives a stream that drops every write.
  void open(const char* path);

  // Writes to standard output.
  void openConsole();

  // Hands every flush to `write`.
  void attach(OutputFunction write, void* context);

  // Flushes, then closes the file; later writes are dropped.
  void close();

  // Appends `text`, each newline as a carriage return and a line feed.
  // Whatever does not fit the buffer is handed on by itself.
  void writeText(std::string_view text);

  // Appends `text`, which holds no newline (a word, a heading), and a line
  // end, then flushes: a line that fits the buffer is one write call.
  // Inline, so that the report's loop calls nothing but write for a line
  // (20 instructions a line fewer).
  void writeLine(std::string_view text) {
    if (size_ != 0 || fd_ < 0 || bad_ || text.size() + 2 > kOutputBufferSize) {
      writeLineSlowly(text);
      return;
    }
    // The common case, a line alone to a file: built once, written in one call.
    copyToBuffer(text);
    buffer_[text.size()] = '\r';
    buffer_[text.size() + 1] = '\n';
    bad_ = !writeAll(fd_, buffer_, text.size() + 2);
  }

  // Hands on everything pending. A failure marks the stream bad, silently.
  void flush();

  // A write failed, or the stream was never opened: everything is dropped.
  bool bad() const { return bad_; }

 private:
  void append(const char* data, std::size_t size);
  void reset();

  // writeLine after other bytes, to a sink, or of a line longer than the
  // buffer; out of line, so that writeLine stays small.
  [[gnu::noinline]] void writeLineSlowly(std::string_view text);

  // Copies `text`, which fits, to the start of the buffer. A text of 4 to 16
  // bytes, as most words are, goes in two moves that may overlap rather than
  // by a call of memcpy: 10 instructions a report line fewer.
  void copyToBuffer(std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 8 && n <= 16) {
      moveBytes<std::uint64_t>(text.data(), n);
    } else if (n >= 4 && n < 8) {
      moveBytes<std::uint32_t>(text.data(), n);
    } else if (n > 0) {
      std::memcpy(buffer_, text.data(), n);
    }
  }
  // Copies n bytes, sizeof(Word) to 2 * sizeof(Word) of them, as the first
  // and the last sizeof(Word).
  template <typename Word>
  void moveBytes(const char* from, std::size_t n) {
    Word first, last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + n - sizeof last, sizeof last);
    std::memcpy(buffer_, &first, sizeof first);
    std::memcpy(buffer_ + n - sizeof last, &last, sizeof last);
  }

  int fd_ = -1;  // written with the system's calls when not -1
  bool owned_ = false;
  OutputFunction write_ = nullptr;
  void* context_ = nullptr;
  bool bad_ = true;

  std::size_t size_ = 0;  // bytes pending in buffer_
  char buffer_[kOutputBufferSize];
};

}  // namespace babble

#endif  // BABBLE_TEXTIO_TEXT_STREAM_H_
