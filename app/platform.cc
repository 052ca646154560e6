#include "app/platform.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace babble {

void prepareConsole() {
#ifdef _WIN32
  _setmode(1, _O_BINARY);
#else
  // open() takes the lowest free descriptor, so each closed one of 0 to 2 is
  // refilled in turn. Without this, "output.txt" would open as descriptor 1
  // and the report would be written into it.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_RDWR);
  }
  // A reader that went away, or a file-size limit, must fail the write, not
  // end the program.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace babble
