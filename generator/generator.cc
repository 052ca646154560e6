#include "generator/generator.h"

#include "generator/random.h"

namespace babble {
namespace {

struct Writer {
  const Lexicon& lexicon;
  TextOutput& out;
  const std::function<int()>& draw;
};

bool coinFlip(const Writer& w) { return w.draw() % 2 == 1; }

// Draws a word of `category` and writes a space and the word. A list without
// words still takes its draw but writes nothing.
void pickWord(const Writer& w, WordCategory category) {
  const int value = w.draw();
  const WordList& list = w.lexicon[category];
  if (list.count <= 0) return;
  w.out.writeText(" ");
  w.out.writeText(wordAt(list, value % list.count));
}

void writeNounPhrase(const Writer& w) {
  if (coinFlip(w)) {
    pickWord(w, WordCategory::Article);  // the article's draw comes before the adjective's
    pickWord(w, WordCategory::Adjective);
  }
  pickWord(w, WordCategory::Noun);
}

void writePass(const Writer& w) {
  writeNounPhrase(w);
  if (coinFlip(w)) pickWord(w, WordCategory::Adverb);
  pickWord(w, WordCategory::Verb);
  writeNounPhrase(w);
  if (coinFlip(w)) {
    pickWord(w, WordCategory::Conjunction);  // the sentence runs on
    return;
  }
  w.out.writeText(".");
  if (coinFlip(w)) {
    w.out.writeLine("");  // the paragraph break: a newline, flushed
    w.out.writeText("\t");
  }
}

}  // namespace

void generateText(const Lexicon& lexicon, TextOutput& out) {
  generateTextWith(lexicon, out, [] { return rand(); });
}

void generateTextWith(const Lexicon& lexicon, TextOutput& out, const std::function<int()>& draw) {
  if (lexicon[WordCategory::Noun].count <= 0 || lexicon[WordCategory::Verb].count <= 0) return;
  const Writer writer{lexicon, out, draw};
  for (int pass = 0; pass < kPassCount; ++pass) writePass(writer);
}

}  // namespace babble
