// The editor's bytes and their indexes (site/text.js), without a browser:
// after every edit of a long random run the line and row starts kept must
// be those found anew from the bytes, and the bytes those of a plain copy
// edited alike.
//
// node text_test.mjs --site DIR

import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

const { values: args } = parseArgs({ options: { site: { type: 'string' } } });
const { createText } = await import(pathToFileURL(path.join(args.site, 'text.js')).href);

// A small generator of its own, so that a failure repeats.
function random(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return Math.floor((state / 2 ** 32) * n);
  };
}

// What a fresh text of the same bytes and row limit keeps.
function indexes(text) {
  const lines = Array.from({ length: text.lineCount }, (_, i) => text.lineStart(i));
  const rows = Array.from({ length: text.rowCount }, (_, i) => text.rowStart(i));
  return { lines, rows };
}

// Bytes that cut rows in every way: line feeds, CR LF, spaces, tabs, and
// the lead and continuation bytes of UTF-8.
const kAlphabet = [10, 10, 13, 32, 32, 9, 97, 98, 99, 0xc3, 0xa9, 0xe2, 0x82, 0xac, 0xff];
const piece = (next, most) => Uint8Array.from({ length: next(most) }, () => kAlphabet[next(kAlphabet.length)]);

let passed = 0;
let failed = 0;
function test(name, body) {
  try {
    body();
    ++passed;
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${name}\n${error.stack}`);
  }
}

test('edits keep the indexes those of the bytes, at row limits of 1 to 64 bytes', () => {
  for (const limit of [1, 3, 8, 64]) {
    const next = random(limit);
    let model = [];
    const text = createText(new Uint8Array(0), limit);
    for (let round = 0; round < 400; ++round) {
      const from = next(model.length + 1);
      const to = from + next(Math.min(12, model.length - from) + 1);
      const added = piece(next, 20);
      model = [...model.slice(0, from), ...added, ...model.slice(to)];
      text.replace(from, to, added);
      assert.deepEqual([...text.view()], model, `bytes after round ${round}`);
      assert.deepEqual(indexes(text), indexes(createText(Uint8Array.from(model), limit)),
        `indexes at limit ${limit} after round ${round}`);
    }
  }
});

test('a row is cut after its last space before the limit, or between two characters', () => {
  const cases = [
    { bytes: 'ab cd ef', limit: 4, rows: ['ab ', 'cd ', 'ef'] },
    { bytes: 'abcdefgh', limit: 3, rows: ['abc', 'def', 'gh'] },
    { bytes: 'a\u00e9\u00e9b', limit: 2, rows: ['a', '\u00e9', '\u00e9', 'b'] },
    { bytes: 'abc\r\ndef', limit: 3, rows: ['abc\r', 'def'] },
    { bytes: 'abcd\nxy\n', limit: 2, rows: ['ab', 'cd', 'xy', ''] },
  ];
  for (const { bytes, limit, rows } of cases) {
    const text = createText(new TextEncoder().encode(bytes), limit);
    const shown = Array.from({ length: text.rowCount },
      (_, row) => new TextDecoder().decode(text.view(text.rowStart(row), text.rowEnd(row))));
    assert.deepEqual(shown, rows, JSON.stringify(bytes));
  }
});

test('lines are counted by line feeds alone, as babble-check counts them', () => {
  const text = createText(Uint8Array.from(Buffer.from('a\rb\r\nc\n\nd')));
  assert.equal(text.lineCount, 4);
  assert.deepEqual([0, 3, 5, 7, 8].map((offset) => text.lineOf(offset)), [0, 0, 1, 2, 3]);
});

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
