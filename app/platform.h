// Console set-up that makes babble behave the same on every platform.
//
// Standard output carries exactly the bytes babble's own text layer writes:
// no translation by the C library (binary mode on Windows). A closed or
// vanished console never stops the run: writes to it just fail, and a
// standard descriptor that was closed at start is given /dev/null, so that
// "output.txt" cannot take its place. A write past a file-size limit fails
// like any other instead of ending the program.

#ifndef BABBLE_APP_PLATFORM_H_
#define BABBLE_APP_PLATFORM_H_

namespace babble {

void prepareConsole();

}  // namespace babble

#endif  // BABBLE_APP_PLATFORM_H_
