// The floor for the report: writes the lines of FILE to standard output with
// one write call per line and nothing else, as fast as a program can that
// shows a report line by line.

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (write(1, text.data() + start, end - start) < 0) return 1;
    start = end;
  }
  return 0;
}
