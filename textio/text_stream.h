// Text-mode streams that give the same bytes on every platform.
//
// babble's files and its standard output behave like the text-mode streams of
// the Windows console program it was first written as. Files are opened in
// binary mode and translated here, never by the C library:
//
//   reading:  a carriage return directly before a line feed is dropped, and a
//             byte of code 26 ends the input as if the file ended there;
//   writing:  every newline goes out as a carriage return and a line feed.
//
// Nothing else is translated: NUL bytes and bytes from 128 up pass unchanged.
// Failures are never reported; a stream that could not be opened reads as
// failed and drops whatever is written to it.

#ifndef BABBLE_TEXTIO_TEXT_STREAM_H_
#define BABBLE_TEXTIO_TEXT_STREAM_H_

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace babble {

// How many bytes of the file a TextInput reads at a time.
inline constexpr std::size_t kInputBufferSize = std::size_t{1} << 17;

// A file read through a fixed buffer, with its two stream marks.
struct TextInput {
  std::FILE* file = nullptr;  // null when the file could not be opened
  bool owned = false;         // closeInput closes `file`

  // The stream marks a reader sets: end of file met, and failed.
  bool endOfFile = false;
  bool failed = false;

  // Reads land at `area`, kInputBufferSize bytes aligned to a page; the byte
  // before it may hold a carriage return carried over from the last read.
  std::unique_ptr<char[]> storage;
  char* area = nullptr;

  // Translated bytes not yet consumed.
  const char* next = nullptr;
  const char* end = nullptr;

  bool exhausted = false;   // no byte will come any more: end of data, byte 26 or error
  bool readError = false;   // the data stopped because a read failed
  bool heldReturn = false;  // a carriage return ended the last chunk; is a line feed next?

  TextInput() = default;
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  ~TextInput();
};

// Opens `path` for reading. A file that cannot be opened gives a stream that is
// already failed, without end of file.
void openInput(TextInput& in, const char* path);

// Reads from an open `file` that the caller keeps owning (tests, the fuzzer).
void attachInput(TextInput& in, std::FILE* file);

// Makes the next translated bytes available in [in.next, in.end). Returns false,
// with nothing available, once the data is used up.
bool fillInput(TextInput& in);

void closeInput(TextInput& in);

// A file or console written through a buffer that is handed on at each flush.
struct TextOutput {
  std::FILE* file = nullptr;  // null when the file could not be opened
  bool owned = false;         // closeOutput closes `file`
  bool bad = false;           // a write failed: everything later is dropped
  bool direct = false;        // `file` has no buffer of its own: a write is a flush
  std::string pending;        // translated bytes not yet handed to `file`

  TextOutput() = default;
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;
  ~TextOutput();
};

// Opens `path` for writing, creating the file or truncating it. A file that
// cannot be opened gives a stream that drops every write.
void openOutput(TextOutput& out, const char* path);

// Writes to standard output. Call it before anything else writes there: the C
// library's own buffering of stdout is turned off.
void openConsole(TextOutput& out);

// Writes to an open `file` that the caller keeps owning (tests, the fuzzer).
void attachOutput(TextOutput& out, std::FILE* file);

// Appends `text`, each newline as a carriage return and a line feed. Large
// amounts are handed on by themselves; nothing is lost if no flush follows
// before closeOutput.
void writeText(TextOutput& out, std::string_view text);

// Writes `text` and a newline, then flushes: one line shown as soon as it is
// complete.
void writeLine(TextOutput& out, std::string_view text);

// Hands everything pending to the file and flushes it. A failure marks the
// stream bad, silently.
void flushOutput(TextOutput& out);

// Flushes, then closes the file if the stream owns it.
void closeOutput(TextOutput& out);

}  // namespace babble

#endif  // BABBLE_TEXTIO_TEXT_STREAM_H_
