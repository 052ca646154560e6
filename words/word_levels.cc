#include "words/word_levels.h"

#include <array>
#include <vector>

#include "words/read_file.h"

namespace babble {
namespace {

// SCOWL's sizes, the commonest first.
constexpr std::array<int, 10> kSizes = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
constexpr std::array<std::string_view, 2> kLists = {"english-words", "american-words"};

}  // namespace

int WordLevels::levelOf(std::string_view word) const {
  const auto found = levels.find(word);
  return found == levels.end() ? 0 : found->second;
}

bool readWordLevels(const std::filesystem::path& directory, int largest, WordLevels& levels,
                    std::string& error) {
  // Read every file first: the keys point into the text, which must no
  // longer grow.
  std::vector<std::pair<std::size_t, int>> starts;  // of each file's text, with its size
  for (int size : kSizes) {
    if (size > largest) break;
    for (std::string_view list : kLists) {
      starts.emplace_back(levels.text.size(), size);
      const std::string name = std::string(list) + "." + std::to_string(size);
      if (!appendFile(directory / name, levels.text, error)) return false;
      if (!levels.text.empty() && levels.text.back() != '\n') levels.text += '\n';
    }
  }
  const std::string_view text = levels.text;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1].first : text.size();
    for (std::size_t at = starts[i].first; at < end;) {
      std::size_t lineEnd = text.find('\n', at);
      std::string_view word = text.substr(at, lineEnd - at);
      if (word.ends_with('\r')) word.remove_suffix(1);
      if (!word.empty()) levels.levels.emplace(word, starts[i].second);  // the first size stays
      at = lineEnd + 1;
    }
  }
  return true;
}

}  // namespace babble
