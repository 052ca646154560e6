/* The bare minimum for babble's whole run: reads the report's lines, each
 * ended by a line feed, from FILE in one fread and writes each one with a
 * carriage return and a line feed by one write call; a last line without a
 * line feed goes out as it is. Given babble's report with its carriage
 * returns taken out, it writes that report again, byte for byte. It is C,
 * built with gcc -O2 and nothing else, so that no runtime of babble's stands
 * between it and the C library. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* in = fopen(argv[1], "rb");
  if (in == NULL || fseek(in, 0, SEEK_END) != 0) return 1;
  const long size = ftell(in);
  if (size < 0 || fseek(in, 0, SEEK_SET) != 0) return 1;
  char* text = malloc((size_t)size + 1);
  char* line = malloc((size_t)size + 2);
  if (text == NULL || line == NULL || fread(text, 1, (size_t)size, in) != (size_t)size) return 1;
  fclose(in);

  const char* const end = text + size;
  for (const char* start = text; start != end;) {
    const char* feed = memchr(start, '\n', (size_t)(end - start));
    size_t length = (size_t)((feed != NULL ? feed : end) - start);
    memcpy(line, start, length);
    start += length;
    if (feed != NULL) {
      line[length++] = '\r';
      line[length++] = '\n';
      ++start;
    }
    if (write(1, line, length) != (ssize_t)length) return 1;
  }
  return 0;
}
