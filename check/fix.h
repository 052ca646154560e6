// Fixes: how a finding whose mend is certain, or likely, changes the file.
//
// A fix is one or more replacements of a byte range of the input by new
// bytes, as clang's fix-its and ruff's edits are, or, for a file babble
// cannot read at all (UTF-16, Windows-1252), the whole file written anew in
// UTF-8 (a Transcoding). A safe fix changes the file to what it plainly
// means, so that babble loads what its writer meant; an unsafe one guesses,
// and is applied only when asked for (--unsafe-fixes).
//
// Fixes are applied as ruff applies them: all at once, each whole or not
// at all, in the order of their first bytes; a fix that would touch bytes
// another one already changes waits for the next round, in which the file
// is checked anew. A transcoding rewrites the whole file and so has a round
// of its own.

#ifndef BABBLE_CHECK_FIX_H_
#define BABBLE_CHECK_FIX_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/encoding.h"

namespace babble {

enum class FixSafety { Safe, Unsafe };

// The bytes [offset, offset + length) of the input give way to `text`,
// which is always valid UTF-8 (it comes from the checker, never from the
// input), so that JSON and SARIF carry it exactly.
struct Replacement {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::string text;
  bool operator==(const Replacement&) const = default;
};

struct Fix {
  FixSafety safety = FixSafety::Safe;
  // What it does, for a person: "'<noun' becomes '<nouns'".
  std::string description;
  // In the order of their offsets, none overlapping another.
  std::vector<Replacement> replacements;
  // Not None: the whole file is written anew, and there are no
  // replacements; replacementsOf() gives them from the file's bytes.
  Transcoding transcoding = Transcoding::None;

  bool empty() const { return replacements.empty() && transcoding == Transcoding::None; }
};

// Adds a replacement to `fix`, keeping the replacements in order. One that
// overlaps a replacement already there is dropped: a fix never changes a
// byte twice.
void addReplacement(Fix& fix, Replacement replacement);

// Where the bytes of an input can be read again, in order, a chunk at a
// time: `read(context, offset, size, into)` puts up to `size` bytes from
// `offset` into `into` and gives how many, 0 at the end.
struct ByteSource {
  std::size_t (*read)(void* context, std::uint64_t offset, char* into, std::size_t size);
  void* context;
};

// Where bytes go: false when they could not be written.
struct ByteSink {
  bool (*write)(void* context, std::string_view bytes);
  void* context;
};

// A ByteSource over bytes in memory, which the caller keeps.
ByteSource memorySource(const std::string_view& bytes);

// The fixes of one round: those of `fixes` to apply now, in order; the rest
// wait (they overlap one taken, or follow a transcoding, which is alone).
std::vector<const Fix*> fixesOfRound(const std::vector<const Fix*>& fixes);

// Writes `source` to `sink` with the fixes of a round applied (as
// fixesOfRound gives them). False when the sink failed.
bool applyFixes(const std::vector<const Fix*>& round, ByteSource source, ByteSink sink);

// The replacements a transcoding makes of the bytes of `source`: the whole
// file for UTF-16 and UTF-32, each byte or line end changed for the others.
// Empty when they would hold more than `most` bytes of text.
std::vector<Replacement> replacementsOf(Transcoding transcoding, ByteSource source,
                                        std::uint64_t most);

}  // namespace babble

#endif  // BABBLE_CHECK_FIX_H_
