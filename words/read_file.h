// Reading a whole file into memory, as babble-words reads the database and
// the word lists: once, through the system's own calls.

#ifndef BABBLE_WORDS_READ_FILE_H_
#define BABBLE_WORDS_READ_FILE_H_

#include <filesystem>
#include <string>

namespace babble {

// Appends the whole file at `path` to `text`. False, with `error` saying
// what went wrong after the file's name ("data.noun: Is a directory"), when
// it cannot be opened or read; `text` may then hold part of it.
bool appendFile(const std::filesystem::path& path, std::string& text, std::string& error);

}  // namespace babble

#endif  // BABBLE_WORDS_READ_FILE_H_
