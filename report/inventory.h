// The inventory report: what loading found, on standard output.
//
// Seven sections in category order. Each starts with a heading line, the
// count in signed decimal followed by the category's label ("3 Nouns",
// "-2 Verbs"); when the count is positive, one line per word follows, the
// word's written text (an empty line for a word the file never supplied).
// Every line is flushed as soon as its newline is written, so the report shows
// line by line through a pipe; once a write fails, the rest is dropped.

#ifndef BABBLE_REPORT_INVENTORY_H_
#define BABBLE_REPORT_INVENTORY_H_

#include "lexicon/lexicon.h"
#include "textio/text_stream.h"

namespace babble {

void printInventory(const Lexicon& lexicon, TextOutput& console);

}  // namespace babble

#endif  // BABBLE_REPORT_INVENTORY_H_
