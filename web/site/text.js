// The word list being edited, as bytes: babble reads bytes, not text, so
// the editor keeps the file's own, carriage returns and bytes that are not
// UTF-8 included, and an edit replaces a range of them and nothing else.
//
// Two indexes are kept as the bytes change, as sorted offsets in typed
// arrays: where each line starts (after each line feed, as babble-check
// counts lines), and where each row the editor shows starts: a line, or a
// piece of one too long to show as one row, cut after its last space
// before the limit or else between two characters.

const kLineFeed = 10;

// A growing array of offsets, sorted.
function offsets(capacity = 1024) {
  return { at: new Uint32Array(capacity), length: 0 };
}

function reserve(list, length) {
  if (length <= list.at.length) return;
  const larger = new Uint32Array(Math.max(length, Math.ceil(list.at.length * 1.5)));
  larger.set(list.at.subarray(0, list.length));
  list.at = larger;
}

// The index of the first offset in `list` above `value`.
function upperBound(list, value) {
  let low = 0;
  let high = list.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (list.at[middle] <= value) low = middle + 1;
    else high = middle;
  }
  return low;
}

// Replaces the offsets at indexes [from, to) of `list` with `added` and
// moves those after them by `delta`.
function splice(list, from, to, added, delta) {
  const length = list.length - (to - from) + added.length;
  reserve(list, length);
  list.at.copyWithin(from + added.length, to, list.length);
  list.at.set(added, from);
  list.length = length;
  if (delta !== 0) {
    const tail = list.at;
    for (let i = from + added.length; i < length; ++i) tail[i] += delta;
  }
}

const isContinuation = (byte) => (byte & 0xc0) === 0x80;

// The start of the row after the one at `row` of a line that goes on past
// `row + limit`: after the last space or tab in reach, or else at the
// limit, moved back to the start of a character. It depends on the bytes
// (row, row + limit] alone.
function cutAfter(bytes, row, limit) {
  let cut = row + limit;
  let space = cut;
  while (space > row && bytes[space - 1] !== 32 && bytes[space - 1] !== 9) --space;
  if (space > row) return space;
  while (cut > row + 1 && isContinuation(bytes[cut])) --cut;
  return cut;
}

// Pushes onto `out` the starts of the rows after the first of the line
// [start, end) of `bytes` (its line end excluded), in rows of at most
// `limit` bytes.
function pushCuts(bytes, start, end, limit, out) {
  for (let row = start; end - row > limit;) {
    row = cutAfter(bytes, row, limit);
    out.push(row);
  }
}

// The line starts of bytes [from, to) of `bytes` added to `found` ({
// starts, count, longest, start }: the starts so far, in a Uint32Array
// that grows, their count, the longest line and the start of the last).
function findLines(bytes, from, to, found) {
  let { starts, count } = found;
  let longest = found.longest ?? 0;
  let start = found.start ?? 0;
  for (let i = from; i < to; ++i) {
    if (bytes[i] !== kLineFeed) continue;
    if (count === starts.length) {
      const larger = new Uint32Array(starts.length * 2);
      larger.set(starts);
      starts = larger;
    }
    if (i - start > longest) longest = i - start;
    start = i + 1;
    starts[count++] = start;
  }
  return Object.assign(found, { starts, count, longest, start });
}

const kSliceBytes = 1 << 21;
const pause = () => new Promise((resolve) => setTimeout(resolve, 0));

// createText(bytes, rowLimit) for a large list, its lines found a slice at
// a time between other tasks, so that the page never waits long for it.
export async function createTextSoon(bytes, rowLimit) {
  const found = { starts: new Uint32Array(1024 + (bytes.length >> 4)), count: 1 };
  for (let at = 0; at < bytes.length; at += kSliceBytes) {
    findLines(bytes, at, Math.min(bytes.length, at + kSliceBytes), found);
    if (at + kSliceBytes < bytes.length) await pause();
  }
  await pause();
  return createText(bytes, rowLimit, found);
}

// The bytes `bytes` (a Uint8Array the text keeps) with rows of at most
// `rowLimit` bytes; `given`, the line starts that createTextSoon found.
export function createText(bytes = new Uint8Array(0), rowLimit = 4096, given = null) {
  let data = bytes;
  let length = bytes.length;
  const lines = offsets();
  const rows = offsets();
  let limit = rowLimit;

  const byteAt = (i) => data[i];
  const lineEnd = (line) => (line + 1 < lines.length ? lines.at[line + 1] : length + 1);

  // Both indexes found anew, in plain loops: a list of ten megabytes is a
  // million lines.
  function index() {
    const found = given ?? findLines(data, 0, length, { starts: new Uint32Array(1024 + (length >> 4)), count: 1 });
    lines.at = found.starts;
    lines.length = found.count;
    if (Math.max(found.longest ?? Infinity, length - lines.at[lines.length - 1]) <= limit) {
      rows.at = lines.at.slice(0, lines.length + 1024);
      rows.length = lines.length;
    } else {
      indexRows();
    }
  }

  function indexRows() {
    const bytes = data;
    const lineStarts = lines.at;
    const count = lines.length;
    const most = limit;
    let starts = new Uint32Array(count + 1024);
    let used = 0;
    const cuts = [];
    for (let line = 0; line < count; ++line) {
      const start = lineStarts[line];
      let end = line + 1 < count ? lineStarts[line + 1] - 1 : length;
      starts[used++] = start;
      if (end - start <= most) continue;
      if (end < length && bytes[end - 1] === 13) --end;
      cuts.length = 0;
      pushCuts(bytes, start, end, most, cuts);
      if (used + cuts.length + count - line > starts.length) {
        const larger = new Uint32Array(Math.ceil((used + cuts.length + count - line) * 1.5));
        larger.set(starts.subarray(0, used));
        starts = larger;
      }
      for (const cut of cuts) starts[used++] = cut;
    }
    rows.at = starts;
    rows.length = used;
  }

  // The end of the line `line` for its rows: before its line feed, or CR
  // LF, or the end of the bytes.
  function rowsEnd(line) {
    let end = lineEnd(line) - 1;
    if (end > lines.at[line] && end < length && data[end - 1] === 13) --end;
    return end;
  }

  // The bytes [from, to) replaced with `added`. The lines after the edit
  // only move; of the rows, those from the last whose cut the edit can
  // change (it looks `limit` bytes ahead) are found anew, up to the first
  // that starts where an old one did, past the edit: from there on the
  // rows are the old ones, moved. A keystroke in a line of 10 MB finds a
  // row or two.
  function replace(from, to, added) {
    const delta = added.length - (to - from);
    // The lines touched: from the one `from` is on to the one `to` is on.
    const firstLine = upperBound(lines, from) - 1;
    const lastLine = upperBound(lines, to) - 1;
    const scanFrom = Math.max(lines.at[firstLine], from - limit - 1);
    const firstRow = upperBound(rows, scanFrom) - 1;
    const endRow = lastLine + 1 < lines.length ? upperBound(rows, lines.at[lastLine + 1] - 1) : rows.length;

    if (length + delta > data.length) {
      const larger = new Uint8Array(Math.max(length + delta, Math.ceil(length * 1.25) + 4096));
      larger.set(data.subarray(0, length));
      data = larger;
    }
    data.copyWithin(from + added.length, to, length);
    data.set(added, from);
    length += delta;

    const newStarts = [];
    for (let i = added.indexOf(kLineFeed); i !== -1; i = added.indexOf(kLineFeed, i + 1)) {
      newStarts.push(from + i + 1);
    }
    splice(lines, firstLine + 1, lastLine + 1, newStarts, delta);

    const lastNewLine = firstLine + newStarts.length;
    const editEnd = from + added.length;
    const found = [];
    let keptFrom = endRow;
    let line = firstLine;
    for (let row = rows.at[firstRow]; ;) {
      found.push(row);
      let next;
      const end = rowsEnd(line);
      if (end - row > limit) {
        next = cutAfter(data, row, limit);
      } else if (line < lastNewLine) {
        next = lines.at[++line];
      } else {
        break;
      }
      if (next >= editEnd && next - delta >= to) {
        const old = upperBound(rows, next - delta - 1);
        if (old < endRow && rows.at[old] === next - delta) {
          keptFrom = old;
          break;
        }
      }
      row = next;
    }
    splice(rows, firstRow, keptFrom, found, delta);
  }

  index();
  return {
    get length() {
      return length;
    },
    byteAt,
    // The bytes [from, to), as a view that the next change may overwrite.
    view: (from = 0, to = length) => data.subarray(from, to),
    // A copy of the bytes [from, to), kept whatever changes.
    copy: (from = 0, to = length) => data.slice(from, to),
    replace,

    get lineCount() {
      return lines.length;
    },
    lineStart: (line) => lines.at[line],
    // The line (from 0) that the byte at `offset` is on.
    lineOf: (offset) => upperBound(lines, offset) - 1,

    get rowCount() {
      return rows.length;
    },
    rowStart: (row) => rows.at[row],
    // The end of the row: the start of the next, or of its line feed.
    rowEnd(row) {
      if (row + 1 >= rows.length) return length;
      const next = rows.at[row + 1];
      return data[next - 1] === kLineFeed ? next - 1 : next;
    },
    // Whether the row is the first of its line.
    rowBeginsLine: (row) => row === 0 || data[rows.at[row] - 1] === kLineFeed,
    rowOf: (offset) => upperBound(rows, offset) - 1,

    get rowLimit() {
      return limit;
    },
    // Rows of at most `bytes` bytes from now on.
    setRowLimit(bytes) {
      if (bytes === limit) return false;
      limit = bytes;
      indexRows();
      return true;
    },
  };
}
