// babble: loads word lists from "input.txt" and writes random English-shaped
// text into "output.txt". The run is one fixed sequence; it takes no
// arguments, reports no failure and always exits with status 0. Nothing in
// it throws: a failed write is dropped, and memory running out ends loading.

#include <cstdint>
#include <ctime>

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
  console.openConsole();

  babble::Lexicon lexicon;
  babble::Token token;

  // "output.txt" is created or emptied before "input.txt" is looked at.
  babble::TextOutput output;
  output.open("output.txt");
  babble::TextInput input;
  input.open("input.txt");

  babble::loadLexicon(input, token, lexicon);
  babble::printInventory(lexicon, console);

  // Seeded once, here only: runs within the same second write the same text.
  babble::srand(static_cast<std::uint32_t>(std::time(nullptr)));
  console.writeText("\t");
  console.flush();

  babble::generateText(lexicon, output);

  babble::releaseLexicon(lexicon);
  input.close();
  output.close();
  return 0;
}
