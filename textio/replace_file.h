// Writing a whole file so that it is replaced only once all of it is
// written: a full disk or a file-size limit leaves the old file as it was.
//
// The text goes to a new file beside the target, which is then renamed over
// it, keeping the target's permissions, owner and group. The target's other
// hard links, if it has any, keep the old text. A symbolic link is followed,
// so that the file it names is replaced, or created where the link points
// when there is none yet; but not a link of another user in a directory
// like /tmp, which anyone may write, as the kernel refuses to follow it.
//
// A target the user may not write is left alone, as writing it in place
// would leave it, though the rename could replace it. The target is written
// in place, with no new file, when it is no regular file (a device, a FIFO),
// when its directory may not be written, and when the user may not give a
// new file its owner and group (a file of another user, in a directory
// shared with them): then the file stays the same file, of the same owner,
// and a write that fails leaves it cut.

#ifndef BABBLE_TEXTIO_REPLACE_FILE_H_
#define BABBLE_TEXTIO_REPLACE_FILE_H_

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace babble {

// False, with `error` saying what could not be done ("cannot write
// input.txt: No space left on device"), when the file was not replaced; no
// temporary file is left behind.
bool replaceFile(const std::filesystem::path& path, std::string_view text, std::string& error);

// The same for text written as it is made: `write(fd, why)` writes all of
// it to `fd` and returns true; or false, with errno set, or with `why` (then
// the whole of `error`) saying what went wrong: the target is then left as
// it was, unless it is written in place (see above).
using TextWriter = std::function<bool(int fd, std::string& why)>;
bool replaceFile(const std::filesystem::path& path, const TextWriter& write, std::string& error);

// Writes `text` to standard output. False, with `error`, when it could not
// all be written.
bool writeToStandardOutput(std::string_view text, std::string& error);

}  // namespace babble

#endif  // BABBLE_TEXTIO_REPLACE_FILE_H_
