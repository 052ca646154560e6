// A unified diff of two versions of a file, as `diff -u` writes it: what
// --diff shows of the fixes --fix would make.
//
// The lines of both are read a chunk at a time and compared by a hash and
// their length; where they part, the next few lines of each are searched
// for the nearest place they meet again. So the diff is that of a file and
// its mended self, where a change touches a line or a few: memory holds a
// bounded window of lines, never a file. Two files that never meet again
// give one hunk of all the rest. The diff need not be the shortest one, but
// `patch` applied to the first file gives the second.

#ifndef BABBLE_CHECK_DIFF_H_
#define BABBLE_CHECK_DIFF_H_

#include <string_view>

#include "check/fix.h"

namespace babble {

// Writes the diff of `before` to `after` to `out`, both named `name` in its
// header. False when they do not differ (nothing is written) or `out`
// failed; `failed` tells which.
bool writeUnifiedDiff(ByteSource before, ByteSource after, std::string_view name, ByteSink out,
                      bool& failed);

}  // namespace babble

#endif  // BABBLE_CHECK_DIFF_H_
