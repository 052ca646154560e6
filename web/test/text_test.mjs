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
const { createText, createTextSoon } = await import(pathToFileURL(path.join(args.site, 'text.js')).href);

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
// And bytes with few line feeds, whose lines run long, so that edits fall
// in lines of many rows.
const kAlphabet = [10, 10, 13, 32, 32, 9, 97, 98, 99, 0xc3, 0xa9, 0xe2, 0x82, 0xac, 0xff];
const kLongLines = [10, 32, 32, 32, 97, 98, 99, 100, 101, 0xc3, 0xa9, 13];
const piece = (next, most, alphabet) => Uint8Array.from({ length: next(most) }, () => alphabet[next(alphabet.length)]);

let passed = 0;
let failed = 0;
async function test(name, body) {
  try {
    await body();
    ++passed;
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${name}\n${error.stack}`);
  }
}

await test('edits keep the indexes those of the bytes, at row limits of 1 to 64 bytes', () => {
  for (const [limit, alphabet] of [[1, kAlphabet], [3, kAlphabet], [8, kAlphabet], [64, kAlphabet],
    [4, kLongLines], [7, kLongLines]]) {
    const next = random(limit * alphabet.length);
    let model = [];
    const text = createText(new Uint8Array(0), limit);
    for (let round = 0; round < 600; ++round) {
      const from = next(model.length + 1);
      const to = from + next(Math.min(12, model.length - from) + 1);
      const added = piece(next, 20, alphabet);
      model = [...model.slice(0, from), ...added, ...model.slice(to)];
      text.replace(from, to, added);
      assert.deepEqual([...text.view()], model, `bytes after round ${round}`);
      assert.deepEqual(indexes(text), indexes(createText(Uint8Array.from(model), limit)),
        `indexes at limit ${limit} after round ${round}`);
    }
  }
});

await test('a row is cut after its last space before the limit, or between two characters', () => {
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

await test('a list indexed a slice at a time is indexed as at once', async () => {
  const bytes = Uint8Array.from(Buffer.from('ab cd\r\nef\n'.repeat(300000)));
  const soon = await createTextSoon(bytes, 3);
  assert.deepEqual(indexes(soon), indexes(createText(bytes, 3)));
});

await test('lines are counted by line feeds alone, as babble-check counts them', () => {
  const text = createText(Uint8Array.from(Buffer.from('a\rb\r\nc\n\nd')));
  assert.equal(text.lineCount, 4);
  assert.deepEqual([0, 3, 5, 7, 8].map((offset) => text.lineOf(offset)), [0, 0, 1, 2, 3]);
});

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
