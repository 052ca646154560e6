// Tokens outside any list: the start of the file, tags in other clothes
// (markup, headings, a byte-order mark or colour codes before them), and
// the rest, folded into one note.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/checker.h"
#include "check/encoding.h"
#include "check/token_text.h"

namespace babble::checker {

namespace {

// UTF-16 without a byte-order mark holds a NUL before or after every ASCII
// letter: the encoding a token of four bytes or more shows so, else UTF-8.
FileEncoding utf16Shown(const Token& token) {
  const std::string_view kept = token.keptText();
  if (kept.size() < 4) return FileEncoding::Utf8;
  for (std::size_t parity : {std::size_t{0}, std::size_t{1}}) {
    bool alternates = true;
    for (std::size_t i = 0; i < kept.size() && alternates; ++i) {
      alternates = (kept[i] == '\0') == (i % 2 == parity);
    }
    // The letters stand at even offsets in UTF-16LE.
    if (alternates) {
      return (token.start + (1 - parity)) % 2 == 0 ? FileEncoding::Utf16Le : FileEncoding::Utf16Be;
    }
  }
  return FileEncoding::Utf8;
}

}  // namespace

// The start of the file: what it is made of.
void Checker::sniffStart(const Token& token) {
  firstToken = false;
  firstTokenText = std::string(token.keptText());
  if (token.start >= kEncodingShows) return;
  const std::string_view kept = token.keptText();
  // A file of JSON: its tokens say nothing more than that.
  if (kept == "{" || kept == "[" || kept.starts_with("{\"") || kept.starts_with("[\"") ||
      kept.starts_with("[{") || kept.starts_with("[[")) {
    json = true;
    return;
  }
  if (token.start == 0) container = containerOf(kept);
  if (container) return;
  encoding = encodingOf(kept);
  // A leading space puts the letters of UTF-32 at odd places: it is the
  // offset of the first letter that tells the byte order.
  if (encoding == FileEncoding::Utf32Le || encoding == FileEncoding::Utf32Be) {
    const std::size_t letter = kept.find_first_not_of('\0');
    if (letter != std::string_view::npos && kept.substr(0, 2) != "\xFF\xFE") {
      encoding = (token.start + letter) % 4 == 0 ? FileEncoding::Utf32Le : FileEncoding::Utf32Be;
    }
    return;
  }
  if (encoding == FileEncoding::Utf8) encoding = utf16Shown(token);
}

void Checker::ignoredOtherwise(const Token& token) {
  nextToken(token);
  if (firstToken) sniffStart(token);
  // What a file of another encoding holds is no text to babble: one
  // finding says so.
  if (!notText() && token.start < kEncodingShows && encoding == FileEncoding::Utf8) {
    // A later token near the start may still show UTF-16.
    encoding = utf16Shown(token);
  }
  if (notText()) return;
  const std::string_view written = writtenKept(token);
  const std::string_view kept = token.keptText();
  const auto first = static_cast<unsigned char>(kept[0]);
  const bool cut = token.written > token.keptSize;
  // A comment, and the rest of its line, is no tag nor anything else.
  if (isComment(token) || (commentLine != 0 && atToken(token).position.line == commentLine)) {
    if (isComment(token)) commentLine = atToken(token).position.line;
    // A comment is meant to be ignored: no note counts it.
    if (list.open && list.wordsDone && !list.extentClosed) stray(token);
    return;
  }
  commentLine = 0;  // past its line: the plain words go the quick way again
  if (opener.open && openerToken(token)) return;
  // Colour codes a terminal copied before a tag: "\x1b[1;36m<nouns".
  if (first == 0x1B && !cut) {
    std::size_t end = 0;
    for (const Span& escape : terminalEscapes(written)) {
      if (escape.at != end) break;
      end = escape.at + escape.size;
    }
    if (end > 0 && findTag(written.substr(end))) {
      endList();
      Fix fix{FixSafety::Safe, "take out the terminal colour codes", {{token.start, end, ""}}, {}};
      tell(
          Rule::ControlCharacter, at(token.start, end),
          [&] {
            return "terminal colour codes start " + quotedKept(token) + ", so " +
                   quoted(written.substr(end)) + " is not read as a tag";
          },
          &fix);
      return;
    }
  }
  const bool inExtent = list.open && list.wordsDone && !list.extentClosed;
  if (first == '<' ||
      ((first == '[' || first == '&' || first >= 0xC2) && startsWithTagLookalike(kept)) ||
      (looseOpenerSize(kept) > 0 && guessTag(written).category)) {
    endList();
    if (tellNotATag(token)) return;
    tellOutside(token);
    return;
  }
  // A token with no byte 0xEF holds no byte-order mark: most are passed by
  // where the last such byte stands.
  const std::size_t mark =
      token.start < markLeadEnd ? kept.find(kByteOrderMark) : std::string_view::npos;
  if (mark == 0 && token.start == 0) {
    if (findTag(written.substr(kByteOrderMark.size()))) {
      Fix fix{FixSafety::Safe, "take out the byte-order mark", {{0, 3, ""}}, {}};
      tell(
          Rule::ByteOrderMark, at(0, 3),
          [&] {
            return "a byte-order mark starts the file, so " +
                   quoted(written.substr(kByteOrderMark.size())) +
                   " is not read as a tag; save the file without one";
          },
          &fix);
      return;
    }
  } else if (mark != std::string_view::npos) {
    endList();
    Fix fix{FixSafety::Safe, "take out the byte-order mark", {{token.start + mark, 3, ""}}, {}};
    tell(
        Rule::ByteOrderMark, at(token.start + mark, 3),
        [&] {
          const std::string_view after = written.substr(std::min(written.size(), mark + 3));
          if (mark == 0 && findTag(after)) {
            return "a byte-order mark (U+FEFF) stands before " + quoted(after) +
                   ", so it is not read as a tag; were two files joined?";
          }
          return "a byte-order mark (U+FEFF) stands in " + quotedKept(token) +
                 "; were two files joined?";
        },
        &fix);
    return;
  }
  if (const auto category = tagWithoutBracket(written); category && !cut) {
    endList();
    startOpener(token, *category, true, written.size(), false);
    return;
  }
  if (inExtent) {
    stray(token);
    return;
  }
  tellOutside(token);
}

// A token that starts with '<', or a bracket like it, and is no tag. False
// when it is left to the note of the tokens outside lists.
bool Checker::tellNotATag(const Token& token) {
  const std::string_view written = writtenKept(token);
  const std::string_view kept = token.keptText();
  const bool cut = token.written > token.keptSize;
  // A loose opener ('"<nouns', '(nouns') is a tag only when one is near.
  const bool loose = looseOpenerSize(kept) > 0;
  if (!cut) {
    if (const std::optional<MarkupTag> markup = openingMarkupTag(written)) {
      const bool restAfter = markup->size < written.size();
      const auto next = static_cast<unsigned char>(restAfter ? written[markup->size] : 'a');
      const bool word =
          (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next >= 0x80;
      if (word) {
        startOpener(token, markup->category, false, markup->size, restAfter);
        return true;
      }
    }
    if (const std::optional<MarkupTag> closing = closingMarkupTag(written);
        closing && closing->at == 0) {
      Fix fix{FixSafety::Safe, "take out the closing tag", {{token.start, token.size, ""}}, {}};
      tell(
          Rule::ClosingTag, atToken(token),
          [&] {
            return quotedKept(token) +
                   " is not a tag, so this token is ignored; a list has no closing tag, it ends "
                   "after its count of words";
          },
          &fix);
      return true;
    }
  }
  const TagGuess guess = cut ? TagGuess{} : guessTag(written);
  if (loose && !guess.category) return false;
  // An e-mail address or a link in angle brackets is no tag typed otherwise.
  if (!guess.category && (written.find('@') != std::string_view::npos ||
                          written.find("://") != std::string_view::npos)) {
    return false;
  }
  Fix fix;
  if (guess.category) {
    fix.description = "replace " + quotedKept(token) + " with " + quoted(guess.written);
    fix.replacements.push_back({token.start, token.size, guess.written});
  }
  const std::size_t variant = guess.category ? indexOf(*guess.category) + 1 : 0;
  tell(
      Rule::UnknownTag, atToken(token),
      [&] {
        std::string message =
            quotedKept(token) + " is not a tag, so this token is ignored" + invisibleRemark(kept);
        if (written.starts_with("</")) {
          message += "; a list has no closing tag, it ends after its count of words";
        } else if (guess.category) {
          message += "; did you mean " + quoted(guess.written) + "?";
        } else if (!guess.choices.empty()) {
          message += "; did you mean " + guess.choices + "?";
        }
        return message;
      },
      fix.empty() ? nullptr : &fix, variant);
  return true;
}

void Checker::startOpener(const Token& token, WordCategory category, bool heading,
                          std::uint64_t size, bool restAfter) {
  endOpener();
  opener = Opener{};
  opener.open = true;
  opener.heading = heading;
  opener.category = category;
  opener.place = atToken(token);
  opener.shown = quotedKept(token);
  opener.size = size;
  opener.restAfter = restAfter;
  if (restAfter) {
    const std::string_view written = writtenKept(token);
    const std::string_view rest = written.substr(static_cast<std::size_t>(size));
    if (const std::optional<MarkupTag> closing = closingMarkupTag(rest)) {
      opener.words = closing->at > 0 ? 1 : 0;
      opener.closing = Replacement{token.start + size + closing->at, closing->size, ""};
      endOpener();
      return;
    }
    opener.words = 1;
    opener.firstSeen = true;
  }
}

// A token after an opener: a word of its list, or the closing tag that
// ends it (true), or the start of something else that ends it (false).
bool Checker::openerToken(const Token& token) {
  const std::string_view written = writtenKept(token);
  if (!opener.firstSeen) {
    opener.firstSeen = true;
    opener.numberFirst = !written.empty() && written[0] >= '0' && written[0] <= '9';
  }
  if (!opener.heading) {
    if (const std::optional<MarkupTag> closing = closingMarkupTag(written);
        closing && closing->category == opener.category && token.written <= token.keptSize) {
      if (closing->at > 0) ++opener.words;
      opener.closing = Replacement{token.start + closing->at, closing->size, ""};
      endOpener();
      return true;
    }
  }
  const auto first = static_cast<unsigned char>(written.empty() ? 0 : written[0]);
  if (first == '<' || tagWithoutBracket(written) ||
      (first == '[' && startsWithTagLookalike(written))) {
    endOpener();  // the next list begins
    return false;
  }
  ++opener.words;
  return true;
}

// The opener's words have ended: it is told, with a count for them.
void Checker::endOpener() {
  if (!opener.open) return;
  opener.open = false;
  const std::string tag(categoryTable(opener.category).tag);
  Fix fix;
  fix.safety = opener.heading ? FixSafety::Unsafe : FixSafety::Safe;
  std::string meant;
  const bool plain = opener.numberFirst || opener.words == 0;
  if (plain) {
    fix.replacements.push_back({opener.place.offset, opener.size, tag});
    fix.description = "replace " + opener.shown + " with " + quoted(tag);
  } else {
    meant = tag + " " + number(opener.words) + ">";
    fix.replacements.push_back(
        {opener.place.offset, opener.size, meant + (opener.restAfter ? " " : "")});
  }
  if (opener.closing) addReplacement(fix, *opener.closing);
  if (!meant.empty()) fix.description = "write the tag " + quoted(meant);
  if (opener.closing) fix.description += ", and take out the closing tag";
  const Rule rule = opener.heading ? Rule::TagWithoutBracket : Rule::UnknownTag;
  tell(
      rule, opener.place,
      [&] {
        std::string message = opener.shown + " is not a tag, so this token is ignored";
        if (!opener.heading && (!plain || opener.closing)) {
          message += "; a list is a tag, a count and its words, with no closing tag";
        }
        return message + "; did you mean " + quoted(meant.empty() ? tag : meant) + "?";
      },
      fix.empty() ? nullptr : &fix, indexOf(opener.category) + 1);
}

// A token outside any list with no finding of its own: one for the note
// that folds them all.
void Checker::tellOutside(const Token& token) {
  if (outside < kOutsideNamed)
    firstOutside[static_cast<std::size_t>(outside)] = {atToken(token), quotedKept(token)};
  ++outside;
}

}  // namespace babble::checker
