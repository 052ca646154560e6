/*
 * Checks an input for fixes, applies those that fit together and checks the outcome again, at most
 * 32 times over. Each round reads its bytes from the result of the round before and writes them to
 * a new temporary file, which then becomes the result, so the earlier files must stay open in the
 * spools. The collector gathers one round's fixes and is emptied before the next check fills it.
 * An error stops the rounds, and the result stays at the last text that was written whole.
 */
#include "check/fix_rounds.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "lexicon/lexicon.h"
#include "textio/system_io.h"
#include "textio/text_stream.h"

namespace babble::cli {

// A 100-byte file standing at byte 30 gives 70. A pipe cannot seek, so its position is -1 and its
// size unknown, as is that of a file read past its end.
std::uint64_t sizeOf(int fd) {
  struct stat status;
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || at < 0 || at > status.st_size) {
    return babble::kUnknownSize;
  }
  return static_cast<std::uint64_t>(status.st_size - at);
}

namespace {

// The fixes a round applies: those --fix takes (the safe ones, and the
// others with --unsafe-fixes).
struct FixCollector {
  bool unsafe = false;
  std::vector<FoundFix> found;
};

void collectFix(void* context, babble::Rule rule, const babble::Fix& fix,
                const babble::Position& position) {
  FixCollector& collector = *static_cast<FixCollector*>(context);
  if (fix.safety == babble::FixSafety::Safe || collector.unsafe) {
    // The fix is copied, so that the rounds can point at it after the check is over.
    collector.found.push_back({rule, fix, position});
  }
}

void ignoreDiagnostic(void*, const babble::Diagnostic&) {}

bool writeToFd(void* context, std::string_view bytes) {
  return babble::writeAll(*static_cast<int*>(context), bytes.data(), bytes.size());
}

// The most rounds of fixes --fix makes, each on what the one before made.
constexpr int kMostRounds = 32;

// Checks the bytes of `fd` (read from its start) for fixes.
babble::CheckReport findFixes(int fd, const Options& options, babble::Source* copyInto,
                              FixCollector& collector) {
  babble::TextInput input;
  input.openDescriptor(fd);
  babble::Lexicon lexicon;
  babble::CheckOptions checkOptions;
  checkOptions.size = sizeOf(fd);
  checkOptions.maxFindings = options.maxFindings;
  checkOptions.disabled = options.disabled;
  checkOptions.fixes = collectFix;
  checkOptions.fixesContext = &collector;
  // Only the check of the input itself passes a source here. The later rounds read temporary files
  // and pass null.
  if (copyInto != nullptr && copyInto->copied) {
    checkOptions.chunks = babble::copyChunk;
    checkOptions.chunksContext = copyInto;
  }
  const babble::CheckReport report =
      babble::checkInput(input, lexicon, checkOptions, ignoreDiagnostic, nullptr);
  input.close();
  babble::releaseLexicon(lexicon);
  return report;
}

}  // namespace

int readAgain(babble::Source& source) {
  const int fd = dup(source.fd);
  // The duplicate shares its file position with source.fd, so this seek moves both.
  if (fd >= 0) lseek(fd, static_cast<off_t>(source.base), SEEK_SET);
  return fd;
}

Fixing fixRounds(int fd, babble::Source& source, const Options& options) {
  Fixing fixing;
  FixCollector collector{options.unsafeFixes, {}};
  fixing.first = findFixes(fd, options, &source, collector);
  fixing.result = babble::byteSource(source);
  // Nothing is mended after a failed reading or copy: the result is then the input's own bytes.
  if (fixing.first.end == babble::LoadEnd::ReadError || source.failed) return fixing;
  for (int round = 0; round < kMostRounds; ++round) {
    std::vector<const babble::Fix*> all;
    // These pointers lead into collector.found, which must neither grow nor be cleared until the
    // applied fixes are copied out below.
    for (const FoundFix& found : collector.found) all.push_back(&found.fix);
    const std::vector<const babble::Fix*> chosen = babble::fixesOfRound(all);
    if (chosen.empty()) break;
    auto spool = std::make_unique<Spool>();
    spool->file = std::tmpfile();
    if (spool->file == nullptr) {
      fixing.failed = true;
      fixing.errorNumber = errno;
      break;
    }
    int spoolFd = fileno(spool->file);
    if (!babble::applyFixes(chosen, fixing.result, {writeToFd, &spoolFd})) {
      fixing.failed = true;
      // errno is taken before the break destroys the spool, as closing its file could change it.
      fixing.errorNumber = errno;
      break;
    }
    for (const FoundFix& found : collector.found) {
      // Fixes are matched by address, so two with equal contents stay distinct.
      if (std::find(chosen.begin(), chosen.end(), &found.fix) != chosen.end()) {
        fixing.applied.push_back(found);
      }
    }
    // Writing left the descriptor at the end of the text, and sizeOf counts only from where it
    // stands.
    lseek(spoolFd, 0, SEEK_SET);
    babble::openSource(spool->source, spoolFd);
    fixing.result = babble::byteSource(spool->source);
    collector.found.clear();
    const babble::CheckReport again =
        findFixes(readAgain(spool->source), options, nullptr, collector);
    // Moving the pointer leaves the Spool where it is, so what refers to its source stays valid.
    fixing.spools.push_back(std::move(spool));
    if (again.end == babble::LoadEnd::ReadError) break;
  }
  return fixing;
}

}  // namespace babble::cli
