// The rounds of fixes that --fix and --diff make: the fixes of an input are
// found and made, each round's text is written to a temporary file and
// checked again for the fixes that the round's mends uncovered, until no
// fix is left or the rounds run out.

#ifndef BABBLE_CHECK_FIX_ROUNDS_H_
#define BABBLE_CHECK_FIX_ROUNDS_H_

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "check/check.h"
#include "check/fix.h"
#include "check/options.h"
#include "check/positions.h"
#include "check/rules.h"
#include "check/source.h"

namespace babble::cli {

// How many bytes there are to read from `fd`, when it is a regular file:
// from where it stands, for standard input may have been read before.
std::uint64_t sizeOf(int fd);

// A fix found, with its rule and where its finding stood, in the text as
// the round that found it read it.
struct FoundFix {
  babble::Rule rule;
  babble::Fix fix;
  babble::Position position;
};

// A temporary file for a round's text, removed when closed.
struct Spool {
  std::FILE* file = nullptr;
  babble::Source source;  // reading it

  Spool() = default;
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;
  ~Spool() {
    babble::closeSource(source);
    if (file != nullptr) std::fclose(file);
  }
};

// What rounds of fixes made of an input.
struct Fixing {
  std::vector<FoundFix> applied;  // in the order they were made
  std::vector<std::unique_ptr<Spool>> spools;
  babble::ByteSource result{};  // the text the last round made, or the input's
  bool failed = false;          // a temporary file could not be written
  int errorNumber = 0;
  babble::CheckReport first;  // the check of the input itself
};

// A descriptor that reads `source` from its start.
int readAgain(babble::Source& source);

// Applies the fixes of the input `fd` (whose second reading is `source`)
// round after round, each round's text in a temporary file.
Fixing fixRounds(int fd, babble::Source& source, const Options& options);

}  // namespace babble::cli

#endif  // BABBLE_CHECK_FIX_ROUNDS_H_
