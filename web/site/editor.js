// The editor of input.txt: a textarea, and the bytes that babble is given.
//
// A textarea holds text, not bytes: it turns CR LF (and a lone CR) into LF
// and cannot hold bytes that are not UTF-8. So the editor keeps the bytes of
// what was loaded, a file, an example or a link, and babble runs on those;
// when the textarea cannot show them exactly the editor says so. The first
// edit makes the text in the textarea, in UTF-8, the bytes.

const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
const encoder = new TextEncoder();

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) {
    if (a[i] !== b[i]) return false;
  }
  return true;
}

// The text a textarea makes of `bytes`.
function view(bytes) {
  return decoder.decode(bytes).replace(/\r\n?/g, '\n');
}

// What in `bytes` the textarea cannot show, in words.
function lossOf(bytes) {
  const losses = [];
  if (bytes.includes(13)) losses.push('carriage returns');
  try {
    new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    losses.push('bytes that are not UTF-8, shown as �');
  }
  return losses.length ? ` (it holds ${losses.join(' and ')})` : '';
}

// How many bytes the decoder took for the U+FFFD it put at `at`: a byte
// that no character starts with stands alone; a lead byte takes the
// continuation bytes that could still have made it a character. (A U+FFFD
// in the bytes themselves is three.)
function replacedLength(bytes, at) {
  const lead = bytes[at];
  let wanted = 0;
  if (lead >= 0xc2 && lead <= 0xdf) wanted = 1;
  else if (lead >= 0xe0 && lead <= 0xef) wanted = 2;
  else if (lead >= 0xf0 && lead <= 0xf4) wanted = 3;
  let length = 1;
  for (; length <= wanted && at + length < bytes.length; ++length) {
    const next = bytes[at + length];
    const first = length === 1;
    const low = first && lead === 0xe0 ? 0xa0 : first && lead === 0xf0 ? 0x90 : 0x80;
    const high = first && lead === 0xed ? 0x9f : first && lead === 0xf4 ? 0x8f : 0xbf;
    if (next < low || next > high) break;
  }
  return length;
}

// How many bytes of UTF-8 the UTF-16 code unit `code` stands for: a
// surrogate pair's four all go with its first half.
function utf8Length(code) {
  if (code < 0x80) return 1;
  if (code < 0x800) return 2;
  if (code >= 0xd800 && code < 0xe000) return code < 0xdc00 ? 4 : 0;
  return 3;
}

// Where the textarea's text and `bytes` agree again after each place where
// it cannot show them (a U+FFFD, a line feed for a carriage return or for a
// CR LF): the textarea's index and the byte's offset there, in pairs, from
// [0, 0]. Between two such places the text is the bytes in UTF-8.
function seamsOf(bytes) {
  const text = decoder.decode(bytes);
  const seams = [0, 0];
  let index = 0;
  let offset = 0;
  for (let at = 0; at < text.length; ++at, ++index) {
    const code = text.charCodeAt(at);
    if (code === 0xfffd) {
      offset += replacedLength(bytes, offset);
    } else if (code === 13) {
      const pair = text.charCodeAt(at + 1) === 10;
      offset += pair ? 2 : 1;
      at += pair ? 1 : 0;
    } else {
      offset += utf8Length(code);
      continue;
    }
    seams.push(index + 1, offset);
  }
  return seams;
}

// The last seam whose index (side 0) or offset (side 1) is at most `value`.
function seamBefore(seams, side, value) {
  let low = 0;
  let high = seams.length / 2 - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (seams[2 * middle + side] <= value) low = middle;
    else high = middle - 1;
  }
  return [seams[2 * low], seams[2 * low + 1]];
}

// The line (1-based) of `index` in the textarea's `text`.
function lineInText(text, index) {
  let line = 1;
  for (let at = text.indexOf('\n'); at !== -1 && at < index; at = text.indexOf('\n', at + 1)) ++line;
  return line;
}

// The line and the column of the byte at `offset`, as babble-check counts
// them: 1-based, a line ends after a line feed, a column counts bytes.
function lineAndColumn(bytes, offset) {
  let line = 1;
  for (let at = bytes.indexOf(10); at !== -1 && at < offset; at = bytes.indexOf(10, at + 1)) ++line;
  const start = offset > 0 ? bytes.lastIndexOf(10, offset - 1) + 1 : 0;
  return { line, column: offset - start + 1 };
}

// Wires the editor's elements: `textarea`, the line `mark` behind it, the
// `lossy` note and the `caret` position. `onEdit` is called after each edit.
// The position shown is always one in the bytes, as babble-check gives it,
// whatever the textarea shows of them.
export function createEditor({ textarea, mark, lossy, caret, onEdit }) {
  let bytes = new Uint8Array(0);
  let seams = [0, 0];
  let markedIndex = null;

  const lineHeight = () => parseFloat(getComputedStyle(textarea).lineHeight);

  // The offset in the bytes of the textarea's `index`, and back.
  function offsetOf(index) {
    const [seamIndex, seamOffset] = seamBefore(seams, 0, index);
    return seamOffset + encoder.encode(textarea.value.slice(seamIndex, index)).length;
  }
  function indexOf(offset) {
    const [seamIndex, seamOffset] = seamBefore(seams, 1, offset);
    return Math.min(seamIndex + decoder.decode(bytes.subarray(seamOffset, offset)).length,
      textarea.value.length);
  }

  function placeMark() {
    if (markedIndex === null) {
      mark.hidden = true;
      return;
    }
    const line = lineInText(textarea.value, markedIndex);
    const top = textarea.offsetTop + textarea.clientTop + parseFloat(getComputedStyle(textarea).paddingTop);
    mark.style.top = `${top + (line - 1) * lineHeight() - textarea.scrollTop}px`;
    mark.style.height = `${lineHeight()}px`;
    mark.hidden = false;
  }

  function showPosition({ line, column }) {
    caret.textContent = `Line ${line}, column ${column}`;
  }
  const showCaret = () => showPosition(lineAndColumn(bytes, offsetOf(textarea.selectionStart)));

  textarea.addEventListener('input', () => {
    bytes = encoder.encode(textarea.value);
    seams = [0, 0];
    lossy.hidden = true;
    markedIndex = null;
    placeMark();
    showCaret();
    onEdit();
  });
  textarea.addEventListener('scroll', placeMark);
  for (const type of ['keyup', 'click', 'focus', 'select']) textarea.addEventListener(type, showCaret);
  addEventListener('resize', placeMark);

  return {
    bytes: () => bytes,

    // Shows `loaded` in the textarea; babble gets these bytes until an edit.
    load(loaded) {
      bytes = loaded;
      textarea.value = view(loaded);
      textarea.setSelectionRange(0, 0);
      textarea.scrollTop = 0;
      const exact = sameBytes(encoder.encode(textarea.value), loaded);
      seams = exact ? [0, 0] : seamsOf(loaded);
      lossy.hidden = exact;
      if (!exact) {
        lossy.textContent = `The editor cannot show this list exactly${lossOf(loaded)}. babble ` +
          `runs on its ${loaded.length.toLocaleString('en')} bytes as they are; an edit ` +
          'replaces them with the text you see. The cursor\'s line and column count its bytes, as ' +
          'babble-check does.';
      }
      markedIndex = null;
      placeMark();
      showCaret();
    },

    // Puts the cursor where the byte at `offset` of the bytes shows, shows
    // its `line` and `column`, marks its line and scrolls it into view.
    placeCursor({ offset, line, column }) {
      const index = indexOf(offset);
      textarea.focus();
      textarea.setSelectionRange(index, index);
      const top = (lineInText(textarea.value, index) - 1) * lineHeight();
      if (top < textarea.scrollTop || top + lineHeight() > textarea.scrollTop + textarea.clientHeight) {
        textarea.scrollTop = top - textarea.clientHeight / 3;
      }
      markedIndex = index;
      placeMark();
      showPosition({ line, column });
    },
  };
}
