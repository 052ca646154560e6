// What the page keeps of a stream a program writes: not the stream, which
// can be gigabytes, but what a person can read of it, its first lines, and
// what they can download, all of it, as a Blob whose parts the browser may
// keep out of the page's memory.

// The most of a stream kept to show: a page lays out a million lines only
// slowly, and one line can be megabytes long.
export const kHeadLines = 10000;
export const kHeadBytes = 1 << 18;

// Chunks are gathered into a Blob of their own once this many bytes came.
const kPartBytes = 1 << 22;

const kLineFeed = 10;

function countLineFeeds(bytes) {
  let n = 0;
  for (let i = 0; i < bytes.length; ++i) n += bytes[i] === kLineFeed ? 1 : 0;
  return n;
}

// The length of the start of `bytes` that holds at most `lines` line feeds,
// the last of them included.
function lengthOfLines(bytes, lines) {
  let seen = 0;
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] === kLineFeed && ++seen === lines) return i + 1;
  }
  return bytes.length;
}

// A stream's capture: add(bytes) for each chunk as it comes; then `bytes`
// and `lineFeeds` of all of it, head() the bytes kept to show (the first
// kHeadLines lines, at most kHeadBytes), cut() whether that is less than
// all, and blob() all of it.
export function createCapture() {
  const parts = [];
  let pending = [];
  let pendingBytes = 0;
  const head = [];
  let headBytes = 0;
  let headLines = 0;
  let cut = false;
  let bytes = 0;
  let lineFeeds = 0;

  function keep(chunk) {
    if (cut) return;
    let length = Math.min(chunk.length, kHeadBytes - headBytes);
    length = lengthOfLines(chunk.subarray(0, length), kHeadLines - headLines);
    const kept = chunk.subarray(0, length);
    head.push(kept);
    headBytes += length;
    headLines += countLineFeeds(kept);
    cut = length < chunk.length || headLines === kHeadLines || headBytes === kHeadBytes;
  }

  return {
    add(chunk) {
      bytes += chunk.length;
      lineFeeds += countLineFeeds(chunk);
      keep(chunk);
      pending.push(chunk);
      pendingBytes += chunk.length;
      if (pendingBytes >= kPartBytes) {
        parts.push(new Blob(pending));
        pending = [];
        pendingBytes = 0;
      }
    },
    get bytes() {
      return bytes;
    },
    get lineFeeds() {
      return lineFeeds;
    },
    // Whether the head is less than all; only known for sure once the
    // stream has ended.
    cut: () => cut && headBytes < bytes,
    head() {
      const all = new Uint8Array(headBytes);
      let at = 0;
      for (const chunk of head) {
        all.set(chunk, at);
        at += chunk.length;
      }
      return all;
    },
    blob(type = 'application/octet-stream') {
      return new Blob([...parts, ...pending], { type });
    },
  };
}
