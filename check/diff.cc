#include "check/diff.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace babble {
namespace {

// Lines of context around a change, as `diff -u` gives.
constexpr std::size_t kContext = 3;

// How many lines ahead of a change each side is searched for the place
// where both meet again.
constexpr std::size_t kLookahead = 200;

// The bytes read of a file at a time.
constexpr std::size_t kReadChunk = std::size_t{1} << 16;

struct Line {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;  // the line feed that ends it included
  std::uint64_t hash = 0;
  bool ended = true;  // it ends in a line feed
};

bool same(const Line& a, const Line& b) {
  return a.hash == b.hash && a.length == b.length && a.ended == b.ended;
}

// The lines of a source, one at a time, hashed as they stream by.
struct LineReader {
  ByteSource source{};
  std::unique_ptr<std::array<char, kReadChunk>> chunk =
      std::make_unique<std::array<char, kReadChunk>>();
  std::uint64_t chunkStart = 0;  // the offset of chunk[0]
  std::size_t chunkSize = 0;
  std::size_t at = 0;  // the next byte in the chunk
  bool done = false;

  bool next(Line& line) {
    line = Line{chunkStart + at, 0, 14695981039346656037u, false};
    for (;;) {
      if (at == chunkSize) {
        chunkStart += chunkSize;
        at = 0;
        chunkSize = done ? 0 : source.read(source.context, chunkStart, chunk->data(), kReadChunk);
        if (chunkSize == 0) {
          done = true;
          return line.length > 0;
        }
      }
      const char c = (*chunk)[at++];
      ++line.length;
      line.hash = (line.hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
      if (c == '\n') {
        line.ended = true;
        return true;
      }
    }
  }
};

// The lines of one side still to be compared.
struct Side {
  LineReader reader;
  std::deque<Line> window;
  std::uint64_t number = 1;  // the line number of window.front()

  void fill() {
    Line line;
    while (window.size() < kLookahead && reader.next(line)) window.push_back(line);
  }
};

enum class Kind { Context, Removed, Added };

struct HunkLine {
  Kind kind;
  Line line;
};

struct Writer {
  ByteSource before{};
  ByteSource after{};
  ByteSink out{};
  bool failed = false;
  bool any = false;
  std::string header;

  bool write(std::string_view bytes) {
    if (!failed && !out.write(out.context, bytes)) failed = true;
    return !failed;
  }

  // The bytes of `line` of `source`, read in chunks.
  void copy(ByteSource source, const Line& line) {
    std::array<char, 4096> buffer;
    for (std::uint64_t done = 0; done < line.length && !failed;) {
      const auto want =
          static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), line.length - done));
      const std::size_t got = source.read(source.context, line.offset + done, buffer.data(), want);
      if (got == 0) break;
      write({buffer.data(), got});
      done += got;
    }
  }

  static std::string range(std::uint64_t start, std::uint64_t length) {
    if (length == 1) return std::to_string(start);
    return std::to_string(length == 0 ? start - 1 : start) + "," + std::to_string(length);
  }

  void hunk(std::vector<HunkLine>& lines, std::uint64_t beforeStart, std::uint64_t afterStart) {
    // Context after the last change: as much as diff gives.
    std::size_t end = lines.size();
    std::size_t trailing = 0;
    while (end > 0 && lines[end - 1].kind == Kind::Context) {
      --end;
      ++trailing;
    }
    end += std::min(trailing, kContext);
    std::uint64_t beforeLength = 0, afterLength = 0;
    for (std::size_t i = 0; i < end; ++i) {
      if (lines[i].kind != Kind::Added) ++beforeLength;
      if (lines[i].kind != Kind::Removed) ++afterLength;
    }
    if (!any) {
      any = true;
      write(header);
    }
    write("@@ -" + range(beforeStart, beforeLength) + " +" + range(afterStart, afterLength) +
          " @@\n");
    for (std::size_t i = 0; i < end; ++i) {
      const HunkLine& l = lines[i];
      write(l.kind == Kind::Context ? " " : l.kind == Kind::Removed ? "-" : "+");
      copy(l.kind == Kind::Added ? after : before, l.line);
      if (!l.line.ended) write("\n\\ No newline at end of file\n");
    }
    lines.clear();
  }
};

}  // namespace

bool writeUnifiedDiff(ByteSource before, ByteSource after, std::string_view name, ByteSink out,
                      bool& failed) {
  Writer writer;
  writer.before = before;
  writer.after = after;
  writer.out = out;
  writer.header = "--- " + std::string(name) + "\n+++ " + std::string(name) + "\n";
  Side a;
  a.reader.source = before;
  Side b;
  b.reader.source = after;
  std::deque<Line> ring;  // the last lines both share, for the context before a change
  std::vector<HunkLine> hunk;
  std::uint64_t hunkBefore = 0, hunkAfter = 0;  // where the hunk starts on each side
  std::size_t trailing = 0;                     // lines both share since the hunk's last change
  for (;;) {
    a.fill();
    b.fill();
    if (a.window.empty() && b.window.empty()) break;
    if (!a.window.empty() && !b.window.empty() && same(a.window.front(), b.window.front())) {
      const Line line = a.window.front();
      if (!hunk.empty()) {
        hunk.push_back({Kind::Context, line});
        // Changes farther apart than twice the context make two hunks.
        if (++trailing > 2 * kContext) {
          writer.hunk(hunk, hunkBefore, hunkAfter);
          trailing = 0;
        }
      }
      ring.push_back(line);
      if (ring.size() > kContext) ring.pop_front();
      a.window.pop_front();
      b.window.pop_front();
      ++a.number;
      ++b.number;
      continue;
    }
    // They part: the nearest place where they meet again, within the
    // windows; else the windows are changed whole.
    std::size_t removed = a.window.size(), added = b.window.size();
    for (std::size_t sum = 1; sum < a.window.size() + b.window.size() && sum < removed + added;
         ++sum) {
      for (std::size_t i = 0; i <= sum && i < a.window.size(); ++i) {
        const std::size_t j = sum - i;
        if (j < b.window.size() && same(a.window[i], b.window[j])) {
          removed = i;
          added = j;
          break;
        }
      }
    }
    if (hunk.empty()) {
      hunkBefore = a.number - ring.size();
      hunkAfter = b.number - ring.size();
      for (const Line& line : ring) hunk.push_back({Kind::Context, line});
    }
    for (std::size_t i = 0; i < removed; ++i) {
      hunk.push_back({Kind::Removed, a.window.front()});
      a.window.pop_front();
      ++a.number;
    }
    for (std::size_t j = 0; j < added; ++j) {
      hunk.push_back({Kind::Added, b.window.front()});
      b.window.pop_front();
      ++b.number;
    }
    ring.clear();
    trailing = 0;
  }
  if (!hunk.empty()) writer.hunk(hunk, hunkBefore, hunkAfter);
  failed = writer.failed;
  return writer.any && !writer.failed;
}

}  // namespace babble
