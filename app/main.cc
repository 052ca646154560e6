// babble: loads word lists from "input.txt" and writes random English-shaped
// text into "output.txt". The run is one fixed sequence; it takes no
// arguments, reports no failure and always exits with status 0.

#include <cstdint>
#include <ctime>
#include <string>

#include "app/platform.h"
#include "generator/generator.h"
#include "generator/random.h"
#include "lexicon/lexicon.h"
#include "lexicon/reader.h"
#include "report/inventory.h"
#include "textio/text_stream.h"

int main() {
  babble::prepareConsole();
  babble::TextOutput console;
  babble::openConsole(console);

  babble::Lexicon lexicon;
  std::string token;

  // "output.txt" is created or emptied before "input.txt" is looked at.
  babble::TextOutput output;
  babble::openOutput(output, "output.txt");
  babble::TextInput input;
  babble::openInput(input, "input.txt");

  babble::loadLexicon(input, token, lexicon);
  babble::printInventory(lexicon, console);

  // Seeded once, here only: runs within the same second write the same text.
  babble::srand(static_cast<std::uint32_t>(std::time(nullptr)));
  babble::writeText(console, "\t");
  babble::flushOutput(console);

  babble::generateText(lexicon, output);

  babble::releaseLexicon(lexicon);
  babble::closeInput(input);
  babble::closeOutput(output);
  return 0;
}
