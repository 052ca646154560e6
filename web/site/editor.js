// The editor of input.txt: the bytes of the list (text.js), of which a
// window of rows is shown and edited in a textarea, inside a scroller as
// tall as all the rows. A list of ten megabytes is a million rows, and no
// textarea lays those out quickly; a window of a few hundred it does, and
// typing in it is the textarea's own, with its caret, selection, input
// methods and clipboard. The window moves as the scroller does.
//
// The textarea shows text, and the list is bytes: in the window's text a
// carriage return before a line feed is not shown, and a lone one, a
// control byte or a byte that is not UTF-8 shows as one character (␍, ␀,
// �) that stands for its bytes. The window keeps, for each of its
// characters, the offset of the byte it starts at, so that an edit in the
// textarea replaces just the bytes it touched: the rest of the file keeps
// its line ends and its bytes, whatever they are. A row too long to show
// at once (or, wrapped, wider than the editor) is cut into rows of its
// own, and the line break shown between them stands for no byte.
//
// Every change is a replacement of byte ranges, and one undo step: typing
// (a run of it), a whole list loaded over the old one, a fix.

import { createText, createTextSoon } from './text.js';

const kLineFeed = 10;
const kMargin = 120;  // rows kept in the window beyond each side of the view
const kWindowBytes = 48 << 10;  // bytes of the list the window holds, at most, beyond the view
const kNoWrapRowBytes = 1000;
const kMaxBoxed = 2000;  // characters boxed in the window, at most
const kMaxUndoBytes = 64 << 20;
const kTypingPause = 1000;  // ms: typing after this is a new undo step

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

// The code point of the valid UTF-8 sequence at `at` and its length, or
// the length of the bytes that one U+FFFD stands for, as a decoder takes
// them: a byte that no character starts with stands alone; a lead byte
// takes the continuation bytes that could still have made it a character.
function decodeAt(bytes, at, end) {
  const lead = bytes[at];
  let wanted = 0;
  let code = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    wanted = 1;
    code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    wanted = 2;
    code = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    wanted = 3;
    code = lead & 0x07;
  }
  let length = 1;
  for (; length <= wanted && at + length < end; ++length) {
    const next = bytes[at + length];
    const first = length === 1;
    const low = first && lead === 0xe0 ? 0xa0 : first && lead === 0xf0 ? 0x90 : 0x80;
    const high = first && lead === 0xed ? 0x9f : first && lead === 0xf4 ? 0x8f : 0xbf;
    if (next < low || next > high) break;
    code = (code << 6) | (next & 0x3f);
  }
  if (wanted === 0 || length <= wanted) return { code: 0xfffd, length, valid: false };
  return { code, length, valid: true };
}

// The window's text for rows [from, to) of `text`: the characters' codes,
// the offset of each one's first byte (and one more for the end), where
// each row's characters begin, and the places of the characters that stand
// for bytes shown otherwise.
function renderRows(text, from, to) {
  const codes = [];
  const map = [];
  const rowStarts = [];
  const special = [];
  const bytes = text.view();
  let end = 0;
  for (let row = from; row < to; ++row) {
    let at = text.rowStart(row);
    end = text.rowEnd(row);
    // The carriage return of a CR LF is the line end's, shown as it.
    if (end > at && bytes[end - 1] === 13 && end < text.length && bytes[end] === kLineFeed) --end;
    if (row > from) {
      codes.push(kLineFeed);
      map.push(at === text.rowStart(row) && text.rowBeginsLine(row) ? map.lineEnd : at);
    }
    rowStarts.push(codes.length);
    while (at < end) {
      const byte = bytes[at];
      if (byte >= 0x20 && byte < 0x7f) {
        codes.push(byte);
        map.push(at++);
      } else if (byte === 9) {
        codes.push(9);
        map.push(at++);
      } else if (byte < 0x80) {
        special.push(codes.length);
        codes.push(byte === 0x7f ? 0x2421 : 0x2400 + byte);
        map.push(at++);
      } else {
        const { code, length, valid } = decodeAt(bytes, at, end);
        if (!valid) special.push(codes.length);
        if (code > 0xffff) {
          codes.push(0xd800 + ((code - 0x10000) >> 10), 0xdc00 + ((code - 0x10000) & 0x3ff));
          map.push(at, at);
        } else {
          codes.push(code);
          map.push(at);
        }
        at += length;
      }
    }
    map.lineEnd = end;
  }
  map.push(end);
  delete map.lineEnd;
  let shown = '';
  for (let i = 0; i < codes.length; i += 8192) shown += String.fromCharCode(...codes.slice(i, i + 8192));
  return { text: shown, map: Uint32Array.from(map), rowStarts, special };
}

// The first index of `map` whose offset is at least `offset`.
function indexAt(map, offset) {
  let low = 0;
  let high = map.length - 1;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (map[middle] < offset) low = middle + 1;
    else high = middle;
  }
  return low;
}

// The columns that `text` takes, a tab going to the next multiple of 4.
function columns(text) {
  let column = 0;
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    if (code === 9) column += 4 - (column % 4);
    else if (code < 0xdc00 || code > 0xdfff) ++column;
  }
  return column;
}

const isSpace = (byte) => byte === 32 || (byte >= 9 && byte <= 13) || byte === 0;

// Wires the editor's elements: the `scroller`, the `sizer` inside it as
// tall as all the rows, the `view` (the window, placed in the sizer) with
// its `gutter`, `marks` and `textarea`. `onEdit()` is called after each
// change of the bytes, `onCaret({ line, column })` when the cursor moves.
export function createEditor({ scroller, sizer, view, gutter, marks, textarea, onEdit, onCaret }) {
  let text = createText();
  let win = { from: 0, to: 0, text: '', map: Uint32Array.of(0), rowStarts: [0], special: [] };
  let lineHeight = 20;
  let charWidth = 8;
  // The gutter's width in pixels, read once it may have changed: a read
  // after a change of the rows lays the page out at once, which took a
  // keystroke 10 ms.
  let gutterWidth = null;
  let wrap = false;
  let padding = 8;
  // The selection in bytes, kept when the window cannot hold it.
  let selection = { anchor: 0, head: 0 };
  let outside = false;  // the selection lies outside the window
  let wide = null;  // a selection larger than the window: { from, to }
  let composing = false;
  // Whether the textarea shows the bytes as they are: not between a change
  // made here (an undo, a list loaded) and the window shown anew, when its
  // selection is of bytes that have moved.
  let synced = true;
  let findings = [];  // { offset, severity }, in the bytes' order
  let current = null;  // the offset of the finding shown, if any
  const undo = [];
  const redo = [];
  let undoBytes = 0;
  let lastTyping = 0;

  function measure() {
    const probe = document.createElement('span');
    probe.textContent = '0'.repeat(100);
    probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre';
    probe.style.font = getComputedStyle(textarea).font;
    view.append(probe);
    charWidth = probe.getBoundingClientRect().width / 100 || 8;
    probe.remove();
    const style = getComputedStyle(textarea);
    lineHeight = parseFloat(style.lineHeight) || 20;
    padding = parseFloat(style.paddingLeft) || 0;
    gutterWidth = null;
  }
  const gutterPixels = () => (gutterWidth ??= gutter.offsetWidth);

  // The row limit for the editor's width: wrapped, the columns that fit.
  function rowLimit() {
    if (!wrap) return kNoWrapRowBytes;
    const width = scroller.clientWidth - gutterPixels() - 2 * padding - charWidth;
    return Math.max(8, Math.floor(width / charWidth));
  }

  const offsetOfIndex = (index) => win.map[Math.max(0, Math.min(index, win.map.length - 1))];
  const indexOfOffset = (offset) => indexAt(win.map, offset);
  const inWindow = (offset) => offset >= win.map[0] && offset <= win.map[win.map.length - 1];

  // The selection as the textarea holds it, in bytes.
  function readSelection() {
    if (outside || wide || !synced) return;
    const forward = textarea.selectionDirection !== 'backward';
    const start = offsetOfIndex(textarea.selectionStart);
    const end = offsetOfIndex(textarea.selectionEnd);
    selection = forward ? { anchor: start, head: end } : { anchor: end, head: start };
  }

  function writeSelection() {
    const from = Math.min(selection.anchor, selection.head);
    const to = Math.max(selection.anchor, selection.head);
    if (wide) {
      const start = indexOfOffset(Math.max(wide.from, win.map[0]));
      const end = indexOfOffset(Math.min(wide.to, win.map[win.map.length - 1]));
      textarea.setSelectionRange(start, end);
      return;
    }
    outside = !(inWindow(from) && inWindow(to));
    if (outside) {
      textarea.setSelectionRange(0, 0);
      return;
    }
    textarea.setSelectionRange(indexOfOffset(from), indexOfOffset(to),
      selection.head < selection.anchor ? 'backward' : 'forward');
  }

  function showCaret() {
    const line = text.lineOf(selection.head);
    onCaret?.({ line: line + 1, column: selection.head - text.lineStart(line) + 1 });
  }

  function drawGutter() {
    const width = `${String(text.lineCount).length + 2}ch`;
    if (gutter.style.width !== width) {
      gutter.style.width = width;
      gutterWidth = null;
    }
    let line = text.lineOf(text.rowStart(win.from)) + 1;
    const numbers = [];
    for (let row = win.from; row < win.to; ++row) {
      const begins = text.rowBeginsLine(row);
      if (begins && row > win.from) ++line;
      const number = document.createElement('div');
      if (begins) number.textContent = line;
      numbers.push(number);
    }
    gutter.replaceChildren(...numbers);
  }

  // The findings' marks in the window: each one's line in the gutter, its
  // token underlined, the one shown marked.
  function drawMarks() {
    const first = win.map[0];
    const last = win.map[win.map.length - 1];
    const made = [];
    let low = 0;
    let high = findings.length;
    while (low < high) {
      const middle = (low + high) >>> 1;
      if (findings[middle].offset < first) low = middle + 1;
      else high = middle;
    }
    const bytes = text.view();
    const marked = [];
    for (let i = low; i < findings.length && findings[i].offset <= last; ++i) {
      const { offset, severity } = findings[i];
      const row = text.rowOf(offset);
      if (row < win.from || row >= win.to) continue;
      marked.push({ row: text.rowOf(text.lineStart(text.lineOf(offset))), severity });
      const rowText = win.rowStarts[row - win.from];
      const index = indexOfOffset(offset);
      let end = offset;
      const rowEnd = text.rowEnd(row);
      while (end < rowEnd && !isSpace(bytes[end])) ++end;
      const endIndex = Math.max(indexOfOffset(end), index + 1);
      const x = columns(win.text.slice(rowText, index));
      const width = Math.max(1, columns(win.text.slice(index, endIndex)));
      const top = (row - win.from) * lineHeight;
      const line = document.createElement('div');
      line.className = `mark-line ${severity}${offset === current ? ' current' : ''}`;
      line.style.top = `${top}px`;
      line.style.height = `${lineHeight}px`;
      const token = document.createElement('div');
      token.className = `mark-token ${severity}`;
      token.style.cssText = `top:${top}px;height:${lineHeight}px;` +
        `left:${padding + x * charWidth}px;width:${width * charWidth}px`;
      made.push(line, token);
    }
    // The characters that stand for bytes shown otherwise (␍, ␀, �), boxed,
    // so that they are not taken for those characters typed.
    let row = 0;
    for (const index of win.special.slice(0, kMaxBoxed)) {
      while (row + 1 < win.rowStarts.length && win.rowStarts[row + 1] <= index) ++row;
      const box = document.createElement('div');
      box.className = 'mark-byte';
      box.style.cssText = `top:${row * lineHeight}px;height:${lineHeight}px;` +
        `left:${padding + columns(win.text.slice(win.rowStarts[row], index)) * charWidth}px;width:${charWidth}px`;
      made.push(box);
    }
    marks.replaceChildren(...made);
    for (const number of gutter.children) number.className = '';
    for (const { row, severity } of marked) {
      const number = gutter.children[row - win.from];
      if (number && !number.classList.contains('warning')) number.className = severity;
    }
  }

  function layout() {
    const rows = text.rowCount;
    sizer.style.height = `${rows * lineHeight + 2 * padding}px`;
    view.style.top = `${padding + win.from * lineHeight}px`;
    textarea.style.height = `${(win.to - win.from) * lineHeight}px`;
    if (wrap) {
      textarea.style.width = '';
      sizer.style.width = '';
    } else {
      let widest = 0;
      for (let i = 0; i < win.rowStarts.length; ++i) {
        const end = i + 1 < win.rowStarts.length ? win.rowStarts[i + 1] - 1 : win.text.length;
        if (end - win.rowStarts[i] > widest) {
          widest = Math.max(widest, columns(win.text.slice(win.rowStarts[i], end)));
        }
      }
      const width = Math.ceil((widest + 2) * charWidth + 2 * padding);
      textarea.style.width = `max(100%, ${width}px)`;
      sizer.style.width = `max(100%, ${width + gutterPixels()}px)`;
    }
  }

  // Shows rows [from, to) in the textarea, the selection kept.
  function show(from, to) {
    win = { from, to, ...renderRows(text, from, to) };
    if (textarea.value !== win.text) textarea.value = win.text;
    synced = true;
    drawGutter();
    layout();
    writeSelection();
    drawMarks();
  }

  // The rows in sight, and the window around them.
  function visibleRows() {
    const top = Math.max(0, scroller.scrollTop - padding);
    const first = Math.floor(top / lineHeight);
    const last = Math.ceil((top + scroller.clientHeight) / lineHeight);
    return { first: Math.min(first, text.rowCount), last: Math.min(last, text.rowCount) };
  }

  // The window for the rows [first, last] in sight: kMargin rows beyond
  // each side, fewer where those rows are long.
  function windowAround(first, last) {
    const rows = text.rowCount;
    let margin = kMargin;
    const span = (m) => text.rowStart(Math.min(rows - 1, last + m)) - text.rowStart(Math.max(0, first - m));
    while (margin > 4 && span(margin) > kWindowBytes) margin >>= 1;
    return { from: Math.max(0, first - margin), to: Math.min(rows, last + margin), margin };
  }

  // Moves the window to the rows in sight, if they come near its edge (or
  // `force`), the selection kept: read from the textarea first, unless
  // `read` is false, when it was just set here.
  function follow(force = false, read = true) {
    const { first, last } = visibleRows();
    const rows = text.rowCount;
    const edge = (win.margin ?? kMargin) / 4;
    const near = first < win.from + edge && win.from > 0 || last > win.to - edge && win.to < rows;
    if (!force && !near && win.to <= rows) return;
    if (read) readSelection();
    const { from, to, margin } = windowAround(first, last);
    show(from, to);
    win.margin = margin;
  }

  // Scrolls the row of `offset` into sight, the selection as it was set.
  function reveal(offset) {
    const row = text.rowOf(offset);
    const top = row * lineHeight;
    if (top < scroller.scrollTop || top + lineHeight > scroller.scrollTop + scroller.clientHeight - padding) {
      scroller.scrollTop = Math.max(0, top - scroller.clientHeight / 3);
    }
    follow(row < win.from || row >= win.to, false);
  }

  // The offset a page of rows up or down (`step` -1 or 1) from `offset`,
  // as far into its row as it can, at the start of a character.
  function pageFrom(offset, step) {
    const rows = Math.max(1, Math.floor(scroller.clientHeight / lineHeight) - 1);
    const row = text.rowOf(offset);
    const target = Math.max(0, Math.min(text.rowCount - 1, row + step * rows));
    let at = Math.min(text.rowStart(target) + offset - text.rowStart(row), text.rowEnd(target));
    while (at > text.rowStart(target) && (text.byteAt(at) & 0xc0) === 0x80) --at;
    return { at, rows: target - row };
  }

  function remember(entry) {
    undo.push(entry);
    undoBytes += entry.size;
    redo.length = 0;
    while (undoBytes > kMaxUndoBytes && undo.length > 1) undoBytes -= undo.shift().size;
  }

  // Replaces byte ranges, each { from, to, bytes } in the bytes as they
  // are before any of them, apart and in order; the selection goes to
  // `select`, or after the last one.
  function apply(edits, select, { typing = false, whole = null } = {}) {
    const done = [];
    let shift = 0;
    let size = 0;
    for (const { from, to, bytes } of edits) {
      const start = from + shift;
      const removed = text.copy(start, to + shift);
      if (whole) text = whole;
      else text.replace(start, to + shift, bytes);
      done.push({ from: start, removed, added: bytes });
      size += removed.length + bytes.length;
      shift += bytes.length - (to - from);
    }
    const last = done[done.length - 1];
    const after = select ?? { anchor: last.from + last.added.length, head: last.from + last.added.length };
    const before = { ...selection };
    const now = performance.now();
    const previous = undo[undo.length - 1];
    const joins = typing && previous?.typing && now - lastTyping < kTypingPause &&
      done.length === 1 && previous.edits.length === 1 &&
      previous.edits[0].from + previous.edits[0].added.length === done[0].from && done[0].removed.length === 0;
    if (joins) {
      const edit = previous.edits[0];
      const added = new Uint8Array(edit.added.length + done[0].added.length);
      added.set(edit.added);
      added.set(done[0].added, edit.added.length);
      edit.added = added;
      previous.after = after;
      previous.size += size;
      undoBytes += size;
    } else {
      remember({ edits: done, before, after, size, typing });
    }
    if (typing) lastTyping = now;
    moveFindings(done);
    selection = after;
    wide = null;
    synced = false;
    return done;
  }

  // The findings' places follow an edit; those inside it are gone.
  function moveFindings(done) {
    for (const { from, removed, added } of done) {
      const delta = added.length - removed.length;
      findings = findings.filter((f) => f.offset < from || f.offset >= from + removed.length)
        .map((f) => (f.offset >= from + removed.length ? { ...f, offset: f.offset + delta } : f));
      if (current !== null) {
        if (current >= from && current < from + removed.length) current = null;
        else if (current >= from + removed.length) current += delta;
      }
    }
  }

  function changed() {
    follow(true);
    showCaret();
    onEdit?.();
  }

  // The changes, one at a time: one that indexes a whole list anew takes
  // several tasks, and a change made meanwhile (Undo clicked twice, a
  // list loaded) would apply to the bytes being replaced. Each change
  // waits for the one before; a change's promise resolves once it is made.
  let turn = Promise.resolve();
  function inTurn(change) {
    const done = turn.then(change);
    turn = done.catch(() => {});
    return done;
  }

  // A whole list indexed anew, a slice at a time, between other tasks: the
  // textarea takes no typing meanwhile, which would go into the list being
  // replaced.
  async function indexSoon(bytes) {
    textarea.readOnly = true;
    try {
      return await createTextSoon(bytes, rowLimit());
    } finally {
      textarea.readOnly = false;
    }
  }

  const step = (from, to) => inTurn(() => stepNow(from, to));
  async function stepNow(from, to) {
    const entry = from.pop();
    if (!entry) return;
    // The inverse: each edit's added bytes back to the removed, last first.
    // A whole list back is indexed anew, a slice at a time.
    for (let i = entry.edits.length - 1; i >= 0; --i) {
      const edit = entry.edits[i];
      if (edit.from === 0 && edit.added.length === text.length && edit.added.length > 1 << 20) {
        text = await indexSoon(edit.removed.slice());
      } else {
        text.replace(edit.from, edit.from + edit.added.length, edit.removed);
      }
      moveFindings([{ from: edit.from, removed: edit.added, added: edit.removed }]);
      [edit.added, edit.removed] = [edit.removed, edit.added];
    }
    synced = false;
    [entry.before, entry.after] = [entry.after, entry.before];
    entry.edits.reverse();
    entry.typing = false;
    to.push(entry);
    selection = { ...entry.after };
    wide = null;
    outside = false;
    reveal(selection.head);
    changed();
  }

  // The line end the list uses: CR LF if its first line ends so.
  function lineEnd() {
    const first = text.view().indexOf(kLineFeed);
    return first > 0 && text.byteAt(first - 1) === 13 ? '\r\n' : '\n';
  }
  const bytesOf = (typed) => encoder.encode(lineEnd() === '\n' ? typed : typed.replace(/\n/g, '\r\n'));

  // What the textarea's edit did: the characters replaced and those typed.
  function readEdit() {
    const old = win.text;
    const now = textarea.value;
    const caret = textarea.selectionEnd;
    let after = now.length - caret;
    if (old.length < after || old.slice(old.length - after) !== now.slice(caret)) {
      after = 0;
      const most = Math.min(old.length, now.length);
      while (after < most && old[old.length - 1 - after] === now[now.length - 1 - after]) ++after;
    }
    let before = 0;
    const most = Math.min(old.length - after, now.length - after);
    while (before < most && old[before] === now[before]) ++before;
    return { from: before, to: old.length - after, typed: now.slice(before, now.length - after) };
  }

  textarea.addEventListener('input', () => {
    const { from, to, typed } = readEdit();
    const start = offsetOfIndex(from);
    const end = offsetOfIndex(to);
    const bytes = bytesOf(typed);
    if (start === end && bytes.length === 0) {
      show(win.from, win.to);  // a break that stands for no byte, deleted
      return;
    }
    const rowsBefore = text.rowCount;
    const caret = start + bytes.length;
    apply([{ from: start, to: end, bytes }], { anchor: caret, head: caret }, { typing: true });
    const last = Math.max(win.from + 1, Math.min(text.rowCount, win.to + text.rowCount - rowsBefore));
    if (composing) {
      // The textarea's text is the input method's until it ends.
      win = { from: win.from, to: last, ...renderRows(text, win.from, last) };
      synced = true;
    } else {
      show(win.from, last);
    }
    showCaret();
    onEdit?.();
  });

  textarea.addEventListener('compositionstart', () => {
    composing = true;
  });
  textarea.addEventListener('compositionend', () => {
    composing = false;
    readSelection();
    show(win.from, win.to);
  });

  // A selection larger than the window: what is typed, pasted, cut or
  // deleted replaces all of it.
  textarea.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
      event.preventDefault();
      if (event.inputType === 'historyUndo') step(undo, redo);
      else step(redo, undo);
      return;
    }
    if (!wide) return;
    event.preventDefault();
    let typed = '';
    if (event.inputType.startsWith('insert')) {
      typed = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') typed = '\n';
    }
    const { from, to } = wide;
    const bytes = bytesOf(typed);
    apply([{ from, to, bytes }]);
    reveal(from + bytes.length);
    changed();
  });

  const wholeText = (from, to) => decoder.decode(text.view(from, to));
  for (const type of ['copy', 'cut']) {
    textarea.addEventListener(type, (event) => {
      if (!wide) return;
      event.preventDefault();
      event.clipboardData.setData('text/plain', wholeText(wide.from, wide.to));
      if (type === 'cut') {
        const { from, to } = wide;
        apply([{ from, to, bytes: new Uint8Array(0) }]);
        reveal(from);
        changed();
      }
    });
  }

  textarea.addEventListener('keydown', (event) => {
    const mod = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    if (mod && !event.altKey && (key === 'z' || key === 'y')) {
      event.preventDefault();
      if (key === 'z' && !event.shiftKey) step(undo, redo);
      else step(redo, undo);
      return;
    }
    if (mod && key === 'a') {
      event.preventDefault();
      wide = { from: 0, to: text.length };
      selection = { anchor: 0, head: text.length };
      writeSelection();
      showCaret();
      return;
    }
    if (mod && (event.key === 'Home' || event.key === 'End')) {
      event.preventDefault();
      readSelection();
      const target = event.key === 'Home' ? 0 : text.length;
      if (event.shiftKey) {
        const anchor = selection.anchor;
        wide = { from: Math.min(anchor, target), to: Math.max(anchor, target) };
        selection = { anchor, head: target };
      } else {
        wide = null;
        selection = { anchor: target, head: target };
      }
      outside = false;
      reveal(target);
      writeSelection();
      showCaret();
      return;
    }
    // A page up or down, which a textarea of a window of rows takes for
    // the whole window.
    if (!mod && !event.altKey && (event.key === 'PageDown' || event.key === 'PageUp')) {
      event.preventDefault();
      readSelection();
      const { at, rows } = pageFrom(selection.head, event.key === 'PageDown' ? 1 : -1);
      if (event.shiftKey) {
        selection = { anchor: selection.anchor, head: at };
        wide = { from: Math.min(selection.anchor, at), to: Math.max(selection.anchor, at) };
      } else {
        selection = { anchor: at, head: at };
        wide = null;
      }
      outside = false;
      scroller.scrollTop += rows * lineHeight;
      reveal(at);
      writeSelection();
      showCaret();
      return;
    }
    if (['Shift', 'Control', 'Alt', 'Meta'].includes(event.key)) return;
    // Any other key works on the selection that the textarea shows.
    if (wide && !event.shiftKey && !mod && event.key.startsWith('Arrow')) wide = null;
    if (outside) {
      outside = false;
      reveal(selection.head);
      writeSelection();
    }
  });

  const caretMoved = () => {
    if (composing) return;
    readSelection();
    showCaret();
  };
  for (const type of ['keyup', 'mouseup', 'select', 'focus']) textarea.addEventListener(type, caretMoved);
  textarea.addEventListener('pointerdown', () => {
    wide = null;
    outside = false;
  });
  scroller.addEventListener('scroll', () => follow(), { passive: true });
  // A new size (or zoom) can change the font's measures and, wrapped, the
  // rows.
  new ResizeObserver(() => {
    measure();
    if (wrap) text.setRowLimit(rowLimit());
    follow(true);
  }).observe(scroller);

  measure();
  show(0, 0);

  return {
    // The bytes, as a copy that later edits leave alone.
    bytes: () => text.copy(),
    // The same as a Blob, whose bytes are not kept in the page's heap.
    blob: () => new Blob([text.view()]),
    get length() {
      return text.length;
    },
    // The bytes [from, to), as a view the next change may overwrite.
    view: (from, to) => text.view(from, to),

    // Puts `bytes` in the editor, as a new start: nothing to undo.
    reset: (bytes) => inTurn(async () => {
      text = await indexSoon(bytes);
      synced = false;
      undo.length = 0;
      redo.length = 0;
      undoBytes = 0;
      findings = [];
      current = null;
      selection = { anchor: 0, head: 0 };
      wide = null;
      outside = false;
      scroller.scrollTop = 0;
      scroller.scrollLeft = 0;
      follow(true);
      showCaret();
    }),

    // Replaces the whole list with `bytes`, one undo step.
    replaceAll: (bytes) => inTurn(async () => {
      const whole = await indexSoon(bytes.slice());
      apply([{ from: 0, to: text.length, bytes }], { anchor: 0, head: 0 }, { whole });
      scroller.scrollTop = 0;
      changed();
    }),

    // Replaces byte ranges ({ from, to, bytes }, apart and in order), one
    // undo step.
    edit: (edits) => inTurn(() => {
      if (edits.length === 0) return;
      apply(edits);
      reveal(selection.head);
      changed();
    }),

    canUndo: () => undo.length > 0,
    canRedo: () => redo.length > 0,
    undo: () => step(undo, redo),
    redo: () => step(redo, undo),

    // The findings to mark: { offset, severity } each.
    setFindings(list) {
      findings = list.filter((f) => f.offset !== null && f.offset !== undefined)
        .map(({ offset, severity }) => ({ offset, severity }))
        .sort((a, b) => a.offset - b.offset);
      drawMarks();
    },

    // Puts the cursor at the byte `offset`, marks its line and scrolls it
    // into view; `focus` moves the keyboard's focus to the editor too.
    placeCursor(offset, { focus = true } = {}) {
      selection = { anchor: offset, head: offset };
      wide = null;
      outside = false;
      current = offset;
      reveal(offset);
      writeSelection();
      drawMarks();
      if (focus) textarea.focus({ preventScroll: true });
      writeSelection();
      showCaret();
    },

    get wrap() {
      return wrap;
    },
    setWrap(on) {
      wrap = on;
      scroller.classList.toggle('wrapped', on);
      readSelection();
      text.setRowLimit(rowLimit());
      follow(true);
    },

    // The line (from 1) and column of the byte at `offset`, as
    // babble-check counts them.
    position(offset) {
      const line = text.lineOf(offset);
      return { line: line + 1, column: offset - text.lineStart(line) + 1 };
    },
    // The bytes of the line (from 1) `line`, its line feed left out, as a
    // view the next change may overwrite.
    lineBytes(line) {
      const start = text.lineStart(line - 1);
      const end = line < text.lineCount ? text.lineStart(line) - 1 : text.length;
      return text.view(start, end);
    },
  };
}
