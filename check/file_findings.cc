// The file as a whole: what its bytes show as they stream by, and the
// findings about it, told last.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "check/checker.h"
#include "check/encoding.h"
#include "check/token_text.h"

namespace babble::checker {
namespace {

// A file re-encoded whole is offered as a fix up to this size.
constexpr std::uint64_t kMostTranscoded = std::uint64_t{64} << 20;

// Where a finding about the file as a whole stands.
constexpr Place kWholeFile{0, {}, true, 0};

}  // namespace

// Takes the chunks of the file in order and without gaps, with `offset` the place of the first
// byte of `chunk` in the file. What one chunk leaves open, a character or a carriage return at its
// end, is kept in `checker.bytes` for the next. After a chunk that ended in a carriage return, the
// next must not be empty, since its first byte is read.
void watchChunk(void* context, std::string_view chunk, std::uint64_t offset) {
  Checker& checker = *static_cast<Checker*>(context);
  trackChunk(&checker.lines, chunk, offset);
  if (checker.options.chunks != nullptr) {
    checker.options.chunks(checker.options.chunksContext, chunk, offset);
  }
  const char* const end = chunk.data() + chunk.size();
  // Leaves in `markLeadEnd` the file offset just past the last byte seen that could begin a byte
  // order mark. Each hit overwrites the one before, and a chunk without one leaves the value
  // alone.
  for (const char* p = chunk.data(); p != end;) {
    const void* lead = std::memchr(p, kByteOrderMark[0], static_cast<std::size_t>(end - p));
    if (lead == nullptr) break;
    p = static_cast<const char*>(lead) + 1;
    checker.markLeadEnd = offset + static_cast<std::uint64_t>(p - chunk.data());
  }
  FileBytes& b = checker.bytes;
  // Set rather than added to, so this is the file's size so far only because chunks come in order.
  b.size = offset + chunk.size();
  // One pass that compilers make wide: bytes from 128 up, and control
  // bytes other than whitespace (a text file has next to none).
  // Counted by blocks of 255 bytes, in bytes, which compilers make widest.
  std::uint64_t high = 0;
  std::uint64_t controls = 0;
  // A byte adds at most 1 to each block counter, so 255 bytes reach 255 at most. A block of 256
  // could wrap an unsigned char to 0 and lose the count.
  for (std::size_t start = 0; start < chunk.size(); start += 255) {
    const std::size_t size = std::min<std::size_t>(255, chunk.size() - start);
    const auto* const bytes = reinterpret_cast<const unsigned char*>(chunk.data() + start);
    unsigned char blockHigh = 0, blockControls = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const unsigned char u = bytes[i];
      blockHigh = static_cast<unsigned char>(blockHigh + (u >> 7));
      // Counts 0 to 8 and 14 to 31 without a branch. The subtraction wraps in a byte: 27 gives 13,
      // below 18, and counts, while a line feed (10) gives 252 and does not.
      blockControls = static_cast<unsigned char>(
          blockControls + ((u < 9) | (static_cast<unsigned char>(u - 14) < 18)));
    }
    high += blockHigh;
    controls += blockControls;
  }
  b.controls += controls;
  if (high > 0) {
    // Only a chunk with a byte from 128 up needs the full scan. The first invalid byte fixes the
    // place of the finding, and a single one without a meaning in Windows-1252 rules that encoding
    // out for the whole file.
    scanUtf8(b.utf8, chunk, offset, [&](std::uint64_t at, unsigned char byte) {
      if (b.invalid++ == 0) b.firstInvalid = checker.at(at, 1);
      if (windows1252(byte) == 0) b.undefined1252 = true;
    });
  } else if (b.utf8.pendingSize > 0) {
    // This chunk is all ASCII, but the one before ended inside a character. The first byte cannot
    // continue that character, so scanning it alone reports the broken bytes, and the rest need no
    // scan.
    scanUtf8(b.utf8, chunk.substr(0, 1), offset, [&](std::uint64_t at, unsigned char byte) {
      if (b.invalid++ == 0) b.firstInvalid = checker.at(at, 1);
      if (windows1252(byte) == 0) b.undefined1252 = true;
    });
  }
  // Carriage returns alone, the line ends of old Macs.
  if (b.afterCr && chunk.front() != '\n' && b.loneCrs++ == 0) {
    // The carriage return was the last byte of the chunk before, so its place comes from
    // `crOffset`. With "a\r" at offset 0 and then "b", that is offset 1.
    b.firstLoneCr = checker.at(b.crOffset, 1);
  }
  b.afterCr = false;
  for (const char* p = chunk.data(); p != end;) {
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
    if (cr == nullptr) break;
    p = static_cast<const char*>(cr) + 1;
    const std::uint64_t at = offset + static_cast<std::uint64_t>(p - 1 - chunk.data());
    // Whether this one stands alone depends on the next chunk's first byte, so the decision waits
    // until then.
    if (p == end) {
      b.afterCr = true;
      b.crOffset = at;
    } else if (*p != '\n' && b.loneCrs++ == 0) {
      b.firstLoneCr = checker.at(at, 1);
    }
  }
}

// What holds for the file as a whole, told last.
void Checker::tellFileFindings() {
  // A larger file still gets its finding, only without the fix.
  const bool transcodable = report.size <= kMostTranscoded;
  // The branches exclude each other, so a file named as binary or UTF-16 is not also blamed for
  // invalid UTF-8. Once one of these is told and no list was found, the method returns, because
  // that finding already explains why nothing loads.
  if (container) {
    tell(Rule::BinaryFile, kWholeFile, [&] {
      return "this is not a text file: it is " + std::string(*container) +
             "; babble reads its bytes as words";
    });
    if (!anyList) return;
  } else if (encoding != FileEncoding::Utf8) {
    const bool utf32 = encoding == FileEncoding::Utf32Le || encoding == FileEncoding::Utf32Be;
    Fix fix;
    fix.description = utf32 ? "write the file anew in UTF-8, from UTF-32"
                            : "write the file anew in UTF-8, from UTF-16";
    fix.transcoding = transcodingFrom(encoding);
    tell(
        utf32 ? Rule::Utf32 : Rule::Utf16, kWholeFile,
        [&] {
          return std::string(utf32 ? "the file is UTF-32" : "the file is UTF-16") +
                 ": babble reads bytes; save it as UTF-8";
        },
        transcodable ? &fix : nullptr);
    if (!anyList) return;
  } else if (!anyList && report.size > 0 && bytes.controls * 4 > report.size) {
    // A file of lists padded with NUL bytes is still text.
    tell(Rule::BinaryFile, kWholeFile, [&] {
      return std::string(
          "this is not a text file: most of its bytes are NUL or control bytes; babble reads "
          "them as words");
    });
    if (!anyList) return;
  } else {
    // Invalid bytes and lone carriage returns are independent, so a file can get both findings.
    if (bytes.invalid > 0) {
      Fix fix;
      fix.safety = FixSafety::Unsafe;
      fix.description = "write the file anew in UTF-8, from Windows-1252";
      // Offered only when each invalid byte has a meaning in Windows-1252. Otherwise the message
      // names no encoding and no fix goes with it.
      fix.transcoding = Transcoding::FromWindows1252;
      tell(
          Rule::LegacyEncoding, bytes.firstInvalid,
          [&] {
            return std::string(bytes.undefined1252
                                   ? "the file is not UTF-8"
                                   : "the file is not UTF-8; it looks like Windows-1252") +
                   ": babble writes these bytes as they are" +
                   (legacyWords > 0
                        ? "; " + plural(legacyWords, "word holds", "words hold") + " such bytes"
                        : "");
          },
          !bytes.undefined1252 && transcodable ? &fix : nullptr, 0, true);
    }
    // Carriage returns alone are told only while `lines.lines` is 0. A file that mixes them with
    // counted lines gets no finding here.
    if (bytes.loneCrs > 0 && lines.lines == 0) {
      Fix fix;
      fix.description = "end each line in a line feed";
      fix.transcoding = Transcoding::LoneCrToLf;
      tell(
          Rule::CrLineEnds, bytes.firstLoneCr,
          [&] {
            return std::string(
                "the lines of this file end in a carriage return alone: babble reads its words "
                "all the same, but every place here is on line 1");
          },
          transcodable ? &fix : nullptr, 0, true);
    }
  }
  if (outside > 0) {
    tell(Rule::OutsideTokens, kWholeFile, [&] {
      // At most `kOutsideNamed` tokens are named, and the count covers the others.
      const auto named = std::min(outside, kOutsideNamed);
      std::string places;
      for (std::uint64_t i = 0; i < named; ++i) {
        const auto& [place, text] = firstOutside[static_cast<std::size_t>(i)];
        // The last name is joined by "and" only when all are named: "a at 1:1, b at 1:5 and c at
        // 2:1". Otherwise commas run through, and the "and" belongs to the number of those left
        // over.
        places += (i == 0                               ? ""
                   : i + 1 == named && outside == named ? " and "
                                                        : ", ") +
                  text + " at " + number(place.position.line) + ":" + number(place.position.column);
      }
      if (outside == 1) return places + " is outside any list and ignored";
      return plural(outside, "token", "tokens") + " outside any list are ignored: " + places +
             (outside > named ? " and " + number(outside - named) + " more" : "");
    });
  }
  // Without any list a single finding is told, and the return keeps the loop below from naming
  // each missing list as well.
  if (!anyList) {
    if (json) {
      tell(Rule::Json, kWholeFile, [] {
        return std::string(
            "this looks like JSON: babble reads lists written as a tag, a count and the words, "
            "such as '<nouns 2> dog cat', so output.txt will stay empty");
      });
      return;
    }
    tell(Rule::NothingToLoad, kWholeFile,
         [] { return "nothing to load: the input holds no list, so output.txt will stay empty"; });
    return;
  }
  // Without nouns or verbs there is no text, which bears saying even after
  // a finding that named the tag; the other lists may be left out.
  for (WordCategory category : kAllCategories) {
    if (report[category].started || !isUsedByText(category)) continue;
    // A list that text can do without is not told again once a finding has spoken of its absence.
    // A needed one is.
    if (!isNeeded(category) && toldNoList[indexOf(category)]) continue;
    const std::string tag = quoted(categoryTable(category).tag);
    // When the tag does stand in the input but was read as a word of another list, the message
    // points to that place, since saying only that the list is missing would puzzle someone who
    // can see the tag.
    const Swallowed& taken = swallowed[indexOf(category)];
    tell(isNeeded(category) ? Rule::MissingList : Rule::MissingOptionalList, kWholeFile, [&] {
      if (taken.swallowed) {
        return "no " + tag + " list: the " + tag + " at " + number(taken.place.position.line) +
               ":" + number(taken.place.position.column) + " is taken as a word of " + taken.by +
               ", so " + std::string(withoutWords(category));
      }
      return "no " + tag + " list: " + std::string(withoutWords(category));
    });
  }
}

}  // namespace babble::checker
