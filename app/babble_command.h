// The built babble, as the whole-program tests run it through the shell.

#ifndef BABBLE_APP_BABBLE_COMMAND_H_
#define BABBLE_APP_BABBLE_COMMAND_H_

#include <string>

#include "testing/test_util.h"

namespace babble::testing {

inline const std::string kBabble = shellQuote(BABBLE_BINARY);

}  // namespace babble::testing

#endif  // BABBLE_APP_BABBLE_COMMAND_H_
