#include "check/excerpt.h"

#include <algorithm>
#include <cstdio>

#include "check/characters.h"
#include "check/utf8.h"

namespace babble {
namespace {

constexpr std::size_t kTabStop = 8;

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Bytes as a terminal shows them, escaped as a message escapes them, and
// the column each byte starts at (one more entry: the column after them).
struct Shown {
  std::string text;
  std::vector<std::size_t> columns;
};

Shown show(std::string_view bytes, std::size_t startColumn) {
  Shown shown;
  std::size_t column = startColumn;
  const auto escape = [&](const char* format, unsigned value) {
    char text[16];
    const int size = std::snprintf(text, sizeof text, format, value);
    shown.text.append(text, static_cast<std::size_t>(size));
    column += static_cast<std::size_t>(size);
  };
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Char c = decodeUtf8(bytes.substr(i));
    const std::size_t size = std::max<std::size_t>(c.size, 1);
    for (std::size_t k = 0; k < size; ++k) shown.columns.push_back(column);
    if (c.size > 0 && c.code == '\t') {
      const std::size_t to = (column / kTabStop + 1) * kTabStop;
      shown.text.append(to - column, ' ');
      column = to;
    } else if (c.size == 0 || c.code < 0x20 || c.code == 0x7F) {
      escape("\\x%02x", static_cast<unsigned char>(bytes[i]));
    } else if (c.code == '\\') {
      shown.text += "\\\\";
      column += 2;
    } else if (characterKind(c.code) != CharacterKind::Plain) {
      escape("\\u%04x", static_cast<unsigned>(c.code));
    } else {
      shown.text.append(bytes.substr(i, c.size));
      column += columnsOf(c.code);
    }
    i += size;
  }
  shown.columns.push_back(column);
  return shown;
}

// How many bytes a character cut off by the end of `bytes` leaves there.
std::size_t cutCharacter(std::string_view bytes) {
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t size = utf8Length(byte);
    return size > back ? back : 0;
  }
  return 0;
}

}  // namespace

Excerpt excerptOf(ByteSource source, const ExcerptPlace& place, const Fix* fix) {
  Excerpt excerpt;
  const std::uint64_t lineStart = place.offset - std::min(place.offset, place.position.column - 1);
  const std::uint64_t from =
      std::max(lineStart, place.offset - std::min(place.offset, kExcerptBefore));
  const std::uint64_t to =
      place.offset + std::min(place.length, kExcerptUnderlined) + kExcerptAfter;
  std::string bytes(static_cast<std::size_t>(to - from + 1), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const std::size_t more =
        source.read(source.context, from + got, bytes.data() + got, bytes.size() - got);
    if (more == 0) break;
    got += more;
  }
  bytes.resize(got);
  const auto at = static_cast<std::size_t>(place.offset - from);
  if (at > bytes.size()) return excerpt;  // the place lies past what can be read
  // The line: up to its line feed (and a carriage return before it), or
  // cut where the bytes read end, when more follow.
  std::size_t end = bytes.find('\n', at);
  bool cutRight = false;
  if (end == std::string::npos) {
    cutRight = got > static_cast<std::size_t>(to - from);
    end = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(to - from));
    if (cutRight) end -= cutCharacter(std::string_view(bytes).substr(0, end));
  } else if (end > 0 && bytes[end - 1] == '\r' && end - 1 >= at) {
    --end;
  }
  std::size_t start = 0;
  const bool cutLeft = from > lineStart;
  // A character cut in two at the left is left out.
  while (cutLeft && start < at && (static_cast<unsigned char>(bytes[start]) & 0xC0) == 0x80) {
    ++start;
  }
  const std::string_view line = std::string_view(bytes).substr(start, end - start);
  const std::string prefix = cutLeft ? "..." : "";
  const Shown shown = show(line, prefix.size());
  excerpt.text = prefix + shown.text + (cutRight ? "..." : "");
  excerpt.from = from + start;
  excerpt.to = from + end;

  const std::string number = std::to_string(place.position.line);
  const std::size_t width = std::max<std::size_t>(5, number.size() + 1);
  excerpt.gutter = std::string(width - number.size(), ' ') + number + " | ";
  excerpt.blank = std::string(width, ' ') + " | ";

  // The caret, and tildes under the rest of the bytes named.
  const auto columnAt = [&](std::uint64_t offset) {
    const auto i = static_cast<std::size_t>(
        std::clamp<std::uint64_t>(offset, excerpt.from, excerpt.to) - excerpt.from);
    return shown.columns[i];
  };
  const std::size_t first = columnAt(place.offset);
  const std::size_t last = columnAt(place.offset + place.length);
  excerpt.caret =
      std::string(first, ' ') + "^" + std::string(last > first + 1 ? last - first - 1 : 0, '~');

  if (fix == nullptr) return excerpt;
  // The fix-it: what the replacements on the bytes shown make of the
  // tokens they touch, under them.
  std::vector<const Replacement*> here;
  for (const Replacement& r : fix->replacements) {
    if (r.offset >= excerpt.from && r.offset + r.length <= excerpt.to) here.push_back(&r);
  }
  if (here.empty()) return excerpt;
  const std::string_view shownBytes = line;
  const auto byteAt = [&](std::uint64_t offset) {
    return shownBytes[static_cast<std::size_t>(offset - excerpt.from)];
  };
  std::uint64_t spanStart = here.front()->offset;
  while (spanStart > excerpt.from && !isSpace(byteAt(spanStart - 1))) --spanStart;
  std::uint64_t spanEnd = here.back()->offset + here.back()->length;
  while (spanEnd < excerpt.to && !isSpace(byteAt(spanEnd))) ++spanEnd;
  const auto mend = [&](std::uint64_t endAt) {
    std::string mended;
    std::uint64_t position = spanStart;
    for (const Replacement* r : here) {
      mended += shownBytes.substr(static_cast<std::size_t>(position - excerpt.from),
                                  static_cast<std::size_t>(r->offset - position));
      mended += r->text;
      position = r->offset + r->length;
    }
    mended += shownBytes.substr(static_cast<std::size_t>(position - excerpt.from),
                                static_cast<std::size_t>(endAt - position));
    return mended;
  };
  std::string mended = mend(spanEnd);
  // A token taken out whole: what follows it shows where it went.
  if (std::all_of(mended.begin(), mended.end(), isSpace)) {
    while (spanEnd < excerpt.to && isSpace(byteAt(spanEnd))) ++spanEnd;
    while (spanEnd < excerpt.to && !isSpace(byteAt(spanEnd))) ++spanEnd;
    mended = mend(spanEnd);
    mended.erase(0, mended.find_first_not_of(" \t\r\n\v\f"));
    if (mended.empty()) return excerpt;
  }
  const std::size_t column = columnAt(spanStart);
  excerpt.fixIt = std::string(column, ' ') + show(mended, column).text;
  return excerpt;
}

}  // namespace babble
