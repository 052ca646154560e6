#include "textio/text_stream.h"

#include <cstring>

namespace babble {
namespace {

// Pending output is handed on once it grows this large, so that a long
// stretch of text between flushes does not pile up in memory.
constexpr std::size_t kOutputHandOnSize = std::size_t{1} << 16;

constexpr char kEndOfInput = 26;

// The kernel copies a file into a page-aligned buffer several times faster
// than into one that is not.
constexpr std::size_t kPageSize = 4096;

// Drops each carriage return that stands directly before a line feed, in place.
// A carriage return at the very end stays: what follows it is not known yet.
std::size_t dropReturnsBeforeFeeds(char* data, std::size_t size) {
  char* out = static_cast<char*>(std::memchr(data, '\r', size));
  if (out == nullptr) return size;
  const char* in = out;
  const char* const end = data + size;
  while (in != end) {
    if (in[0] == '\r' && in + 1 != end && in[1] == '\n') {
      ++in;
      continue;
    }
    *out++ = *in++;
  }
  return static_cast<std::size_t>(out - data);
}

void startInput(TextInput& in, std::FILE* file, bool owned) {
  closeInput(in);
  in.file = file;
  in.owned = owned;
  in.endOfFile = false;
  in.next = in.end = nullptr;
  in.heldReturn = false;
  // A file never opened fails at once, without ever meeting end of file.
  in.failed = in.exhausted = in.readError = file == nullptr;
  if (file == nullptr) return;

  // babble buffers the file itself; a second buffer in the C library would
  // only copy every byte once more.
  std::setvbuf(file, nullptr, _IONBF, 0);
  if (!in.storage) {
    std::size_t space = kInputBufferSize + 2 * kPageSize;
    in.storage = std::make_unique_for_overwrite<char[]>(space);
    void* area = in.storage.get() + 1;  // leaves room for a carried carriage return
    --space;
    in.area = static_cast<char*>(std::align(kPageSize, kInputBufferSize, area, space));
  }
}

// `direct`: make `file` unbuffered. babble buffers the output itself and
// hands it on at each flush; with no second buffer in the C library, handing
// it on is all a flush takes.
void startOutput(TextOutput& out, std::FILE* file, bool owned, bool direct) {
  closeOutput(out);
  out.file = file;
  out.owned = owned;
  out.bad = file == nullptr;
  out.direct = direct && file != nullptr && std::setvbuf(file, nullptr, _IONBF, 0) == 0;
  out.pending.clear();
}

// Hands the pending bytes to the file without flushing it.
void handOn(TextOutput& out) {
  if (!out.bad && !out.pending.empty() &&
      std::fwrite(out.pending.data(), 1, out.pending.size(), out.file) != out.pending.size()) {
    out.bad = true;
  }
  out.pending.clear();
}

}  // namespace

TextInput::~TextInput() { closeInput(*this); }

void openInput(TextInput& in, const char* path) { startInput(in, std::fopen(path, "rb"), true); }

void attachInput(TextInput& in, std::FILE* file) { startInput(in, file, false); }

bool fillInput(TextInput& in) {
  in.next = in.end = nullptr;
  while (!in.exhausted) {
    char* data = in.area;
    std::size_t size = 0;
    if (in.heldReturn) {
      *--data = '\r';
      size = 1;
      in.heldReturn = false;
    }
    const std::size_t got = std::fread(in.area, 1, kInputBufferSize, in.file);
    if (got < kInputBufferSize) {
      in.exhausted = true;
      in.readError = std::ferror(in.file) != 0;
    }
    size += got;

    if (const void* stop = std::memchr(data, kEndOfInput, size)) {
      size = static_cast<std::size_t>(static_cast<const char*>(stop) - data);
      in.exhausted = true;
    }
    size = dropReturnsBeforeFeeds(data, size);
    if (size > 0 && data[size - 1] == '\r' && !in.exhausted) {
      --size;
      in.heldReturn = true;
    }
    if (size > 0) {
      in.next = data;
      in.end = data + size;
      return true;
    }
  }
  return false;
}

void closeInput(TextInput& in) {
  if (in.owned && in.file != nullptr) std::fclose(in.file);
  in.file = nullptr;
  in.owned = false;
}

TextOutput::~TextOutput() { closeOutput(*this); }

void openOutput(TextOutput& out, const char* path) {
  startOutput(out, std::fopen(path, "wb"), true, true);
}

void openConsole(TextOutput& out) { startOutput(out, stdout, false, true); }

void attachOutput(TextOutput& out, std::FILE* file) { startOutput(out, file, false, false); }

void writeText(TextOutput& out, std::string_view text) {
  if (out.bad) return;
  for (std::size_t newline; (newline = text.find('\n')) != std::string_view::npos;) {
    out.pending.append(text.data(), newline);
    out.pending.append("\r\n");
    text.remove_prefix(newline + 1);
  }
  out.pending.append(text);
  if (out.pending.size() >= kOutputHandOnSize) handOn(out);
}

void writeLine(TextOutput& out, std::string_view text) {
  writeText(out, text);
  if (!out.bad) out.pending.append("\r\n");
  flushOutput(out);
}

void flushOutput(TextOutput& out) {
  handOn(out);
  if (!out.bad && !out.direct && std::fflush(out.file) != 0) out.bad = true;
}

void closeOutput(TextOutput& out) {
  if (out.file == nullptr) return;
  flushOutput(out);
  if (out.owned) std::fclose(out.file);
  out.file = nullptr;
  out.owned = false;
  out.bad = true;  // closed: later writes are dropped
}

}  // namespace babble
