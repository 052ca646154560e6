/*
 * Chooses which fixes can be applied together and writes the source anew with them. `fixesOfRound`
 * picks either one transcoding or fixes whose replacements do not clash, and `applyFixes` streams
 * the result to a sink, copying the bytes between replacements. Offsets count bytes of the source,
 * not of the output, so a round must be applied to the same bytes its fixes were made for.
 * `addReplacement` keeps a fix's replacements sorted, which the ordering of fixes relies on, and
 * `replacementsOf` expresses a transcoding as replacements. A source ends when a read gives 0
 * bytes, and a sink stops the work by returning false.
 */
#include "check/fix.h"

#include <algorithm>
#include <array>
#include <memory>

namespace babble {
namespace {

// The bytes copied at a time.
constexpr std::size_t kCopyChunk = std::size_t{1} << 16;

std::uint64_t endOf(const Replacement& r) { return r.offset + r.length; }

// Whether two replacements would change the same bytes, or insert at the
// same place, so that the order of their texts would be a guess.
bool overlap(const Replacement& a, const Replacement& b) {
  // Ends are exclusive, so neighbours do not clash: for [2, 5) and [5, 7) the test is 5 < 5. An
  // insertion at 5 does clash with [5, 7), by the second test.
  if (std::max(a.offset, b.offset) < std::min(endOf(a), endOf(b))) return true;
  return a.offset == b.offset && (a.length == 0 || b.length == 0);
}

// The front is the lowest offset only while the replacements are sorted. A transcoding without
// replacements counts as 0.
std::uint64_t firstOffset(const Fix& fix) {
  return fix.replacements.empty() ? 0 : fix.replacements.front().offset;
}

// Copies source bytes [from, to) to the sink; `to` may be past the end.
bool copy(ByteSource source, std::uint64_t from, std::uint64_t to, ByteSink sink,
          std::array<char, kCopyChunk>& buffer, bool& ended) {
  // A read may give less than was asked, so the loop goes on from what came. The end of the source
  // is no failure: it sets `ended`, which the caller passes on to later calls to spare them
  // reading again. Only a refusing sink gives false.
  while (from < to && !ended) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, to - from));
    const std::size_t got = source.read(source.context, from, buffer.data(), want);
    if (got == 0) {
      ended = true;
      break;
    }
    if (!sink.write(sink.context, {buffer.data(), got})) return false;
    from += got;
  }
  return true;
}

constexpr std::uint64_t kToTheEnd = UINT64_MAX;

}  // namespace

// The replacement added first wins, and a later one that clashes is dropped without notice.
void addReplacement(Fix& fix, Replacement replacement) {
  auto& all = fix.replacements;
  for (const Replacement& other : all) {
    if (overlap(other, replacement)) return;
  }
  const auto at = std::upper_bound(
      all.begin(), all.end(), replacement,
      [](const Replacement& a, const Replacement& b) { return a.offset < b.offset; });
  all.insert(at, std::move(replacement));
}

// Keeps the address of the view, not a copy, so both the view object and its bytes must outlive
// the source. A view made on the fly lasts only to the end of the full expression.
ByteSource memorySource(const std::string_view& bytes) {
  return {[](void* context, std::uint64_t offset, char* into, std::size_t size) -> std::size_t {
            const std::string_view& all = *static_cast<const std::string_view*>(context);
            if (offset >= all.size()) return 0;
            const std::string_view part = all.substr(static_cast<std::size_t>(offset), size);
            std::copy(part.begin(), part.end(), into);
            return part.size();
          },
          const_cast<std::string_view*>(&bytes)};
}

std::vector<const Fix*> fixesOfRound(const std::vector<const Fix*>& fixes) {
  std::vector<const Fix*> ordered;
  for (const Fix* fix : fixes) {
    if (!fix->empty()) ordered.push_back(fix);
  }
  // Stable, so of two fixes at the same offset the one given first is considered first and wins a
  // clash.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Fix* a, const Fix* b) {
    // A transcoding comes first: everything else follows from its text.
    if ((a->transcoding != Transcoding::None) != (b->transcoding != Transcoding::None)) {
      return a->transcoding != Transcoding::None;
    }
    return firstOffset(*a) < firstOffset(*b);
  });
  std::vector<const Fix*> round;
  if (!ordered.empty() && ordered.front()->transcoding != Transcoding::None) {
    // A transcoding goes alone, because the offsets of the other fixes count bytes as they were
    // before it.
    round.push_back(ordered.front());
    return round;
  }
  std::vector<Replacement> taken;
  // A fix is taken whole or left out whole. If one fix changes [0, 3) and another [2, 4) and [9,
  // 10), the second is left out, [9, 10) included.
  for (const Fix* fix : ordered) {
    const bool clashes =
        std::any_of(fix->replacements.begin(), fix->replacements.end(), [&](const Replacement& r) {
          return std::any_of(taken.begin(), taken.end(),
                             [&](const Replacement& t) { return overlap(r, t); });
        });
    if (clashes) continue;
    taken.insert(taken.end(), fix->replacements.begin(), fix->replacements.end());
    round.push_back(fix);
  }
  return round;
}

bool applyFixes(const std::vector<const Fix*>& round, ByteSource source, ByteSink sink) {
  auto buffer = std::make_unique<std::array<char, kCopyChunk>>();
  if (round.size() == 1 && round.front()->transcoding != Transcoding::None) {
    Transcoder transcoder;
    transcoder.transcoding = round.front()->transcoding;
    std::string out;
    for (std::uint64_t offset = 0;;) {
      const std::size_t got = source.read(source.context, offset, buffer->data(), kCopyChunk);
      if (got == 0) break;
      offset += got;
      out.clear();
      transcode(transcoder, {buffer->data(), got}, out);
      if (!sink.write(sink.context, out)) return false;
    }
    // The transcoder may still hold something begun in the last chunk, which has to be written
    // too.
    out.clear();
    finishTranscoding(transcoder, out);
    return sink.write(sink.context, out);
  }
  std::vector<const Replacement*> all;
  for (const Fix* fix : round) {
    for (const Replacement& r : fix->replacements) all.push_back(&r);
  }
  // Fixes can interleave, one changing offsets 3 and 20 and another 10, so their replacements are
  // sorted together before the single pass.
  std::stable_sort(all.begin(), all.end(), [](const Replacement* a, const Replacement* b) {
    return a->offset < b->offset;
  });
  std::uint64_t at = 0;
  bool ended = false;
  // `at` is the first source byte not yet dealt with. To replace [3, 5) by a space, bytes 0 to 2
  // are copied, the space is written, and copying goes on from 5.
  for (const Replacement* r : all) {
    if (!copy(source, at, r->offset, sink, *buffer, ended)) return false;
    if (!sink.write(sink.context, r->text)) return false;
    at = std::max(at, endOf(*r));
  }
  return copy(source, at, kToTheEnd, sink, *buffer, ended);
}

// `most` limits the bytes of all replacement texts together. Beyond it the result is empty, just
// as when there is nothing to replace, so callers cannot tell the two apart.
std::vector<Replacement> replacementsOf(Transcoding transcoding, ByteSource source,
                                        std::uint64_t most) {
  std::vector<Replacement> replacements;
  auto buffer = std::make_unique<std::array<char, kCopyChunk>>();
  std::uint64_t offset = 0;
  std::uint64_t texts = 0;
  bool tooMuch = false;
  const auto add = [&](Replacement r) {
    texts += r.text.size();
    if (texts > most) {
      tooMuch = true;
      return;
    }
    replacements.push_back(std::move(r));
  };
  if (transcoding == Transcoding::FromWindows1252) {
    Utf8Scanner scanner;
    const auto invalid = [&](std::uint64_t at, unsigned char byte) {
      const char32_t code = windows1252(byte);
      // A byte without a meaning in Windows-1252 becomes U+FFFD, the replacement character.
      add({at, 1, utf8Of(code == 0 ? 0xFFFD : code)});
    };
    for (std::size_t got;
         !tooMuch && (got = source.read(source.context, offset, buffer->data(), kCopyChunk)) > 0;) {
      scanUtf8(scanner, {buffer->data(), got}, offset, invalid);
      offset += got;
    }
    // Reports a character cut off by the end of the input, which no later chunk can complete.
    finishUtf8(scanner, invalid);
  } else if (transcoding == Transcoding::LoneCrToLf) {
    bool afterCr = false;
    for (std::size_t got;
         !tooMuch && (got = source.read(source.context, offset, buffer->data(), kCopyChunk)) > 0;) {
      for (std::size_t i = 0; i < got; ++i) {
        // The carriage return is the byte before this one. At `i` 0 that is the last byte of the
        // previous chunk, and `offset - 1` is still its place in the file.
        if (afterCr && (*buffer)[i] != '\n') add({offset + i - 1, 1, "\n"});
        afterCr = (*buffer)[i] == '\r';
      }
      offset += got;
    }
    // Nothing follows a carriage return at the very end, so it stands alone, and `offset` is the
    // input's size by now.
    if (afterCr) add({offset - 1, 1, "\n"});
  } else if (transcoding != Transcoding::None) {
    Transcoder transcoder;
    transcoder.transcoding = transcoding;
    // Here nearly every byte changes, so one replacement covers the whole input. Its text is
    // checked against `most` after each chunk, so that it stops growing soon after passing the
    // limit.
    Replacement whole;
    for (std::size_t got;
         (got = source.read(source.context, offset, buffer->data(), kCopyChunk)) > 0;) {
      transcode(transcoder, {buffer->data(), got}, whole.text);
      offset += got;
      if (whole.text.size() > most) return {};
    }
    finishTranscoding(transcoder, whole.text);
    whole.length = offset;
    if (whole.text.size() > most) return {};
    replacements.push_back(std::move(whole));
  }
  if (tooMuch) return {};
  return replacements;
}

}  // namespace babble
