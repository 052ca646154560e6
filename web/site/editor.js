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

// The line (1-based) and the column in bytes (1-based) of `index` in `text`.
export function lineAndColumn(text, index) {
  let line = 1;
  for (let at = text.indexOf('\n'); at !== -1 && at < index; at = text.indexOf('\n', at + 1)) ++line;
  const start = text.lastIndexOf('\n', index - 1) + 1;
  return { line, column: encoder.encode(text.slice(start, index)).length + 1 };
}

// Wires the editor's elements: `textarea`, the line `mark` behind it, the
// `lossy` note and the `caret` position. `onEdit` is called after each edit.
export function createEditor({ textarea, mark, lossy, caret, onEdit }) {
  let bytes = new Uint8Array(0);
  let markedIndex = null;

  const lineHeight = () => parseFloat(getComputedStyle(textarea).lineHeight);

  function placeMark() {
    if (markedIndex === null) {
      mark.hidden = true;
      return;
    }
    const line = lineAndColumn(textarea.value, markedIndex).line;
    const top = textarea.offsetTop + textarea.clientTop + parseFloat(getComputedStyle(textarea).paddingTop);
    mark.style.top = `${top + (line - 1) * lineHeight() - textarea.scrollTop}px`;
    mark.style.height = `${lineHeight()}px`;
    mark.hidden = false;
  }

  function showCaret() {
    const { line, column } = lineAndColumn(textarea.value, textarea.selectionStart);
    caret.textContent = `Line ${line}, column ${column}`;
  }

  textarea.addEventListener('input', () => {
    bytes = encoder.encode(textarea.value);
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
      lossy.hidden = exact;
      if (!exact) {
        lossy.textContent = `The editor cannot show this list exactly${lossOf(loaded)}. babble ` +
          `runs on its ${loaded.length.toLocaleString('en')} bytes as they are; an edit ` +
          'replaces them with the text you see.';
      }
      markedIndex = null;
      placeMark();
      showCaret();
    },

    // Puts the cursor where the byte at `offset` of the bytes shows, marks
    // its line and scrolls it into view.
    placeCursor(offset) {
      const index = Math.min(view(bytes.subarray(0, offset)).length, textarea.value.length);
      textarea.focus();
      textarea.setSelectionRange(index, index);
      const line = lineAndColumn(textarea.value, index).line;
      const top = (line - 1) * lineHeight();
      if (top < textarea.scrollTop || top + lineHeight() > textarea.scrollTop + textarea.clientHeight) {
        textarea.scrollTop = top - textarea.clientHeight / 3;
      }
      markedIndex = index;
      placeMark();
      showCaret();
    },
  };
}
