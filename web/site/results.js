// The results of a run, shown in the page. Words and messages come from the
// word list, and a list may come from a stranger's link: everything here
// goes into the page as text, never as HTML.

const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

export function element(name, className, text) {
  const made = document.createElement(name);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

export const count = (n, one, many) => `${n.toLocaleString('en')} ${n === 1 ? one : many}`;

// A size in bytes as people read it: 1,234 bytes, 12.3 KB, 1.9 GB.
export function size(bytes) {
  if (bytes < 10000) return count(bytes, 'byte', 'bytes');
  const units = ['KB', 'MB', 'GB', 'TB'];
  let value = bytes / 1000;
  let unit = 0;
  while (value >= 1000 && unit < units.length - 1) {
    value /= 1000;
    ++unit;
  }
  return `${value.toFixed(value < 100 ? 1 : 0)} ${units[unit]}`;
}

// Lines go into blocks of this many, which the browser lays out only when
// they come into sight.
const kBlockLines = 500;

function blocksOf(text) {
  const blocks = [];
  let at = 0;
  while (at < text.length) {
    let end = at;
    for (let line = 0; line < kBlockLines && end !== -1; ++line) {
      end = text.indexOf('\n', end);
      if (end !== -1) ++end;
    }
    if (end === -1 || end >= text.length) end = text.length;
    blocks.push(element('span', 'block', text.slice(at, end)));
    at = end;
  }
  return blocks;
}

// The line that ends a pane cut short: what is not shown, and where it is.
function more(capture, shownLines, shownBytes, name) {
  const lines = capture.lineFeeds - shownLines;
  const bytes = capture.bytes - shownBytes;
  const what = lines > 0 ? `${count(lines, 'more line', 'more lines')}, ${size(bytes)}` : `${size(bytes)} more`;
  return element('span', 'more', `… ${what}: download ${name} for all of it.`);
}

// babble's report, from its `capture`: its lines, and the tab it ends with
// shown as ⇥; a long one cut after its first lines.
export function showReport(pre, capture, { ended }) {
  const head = capture.head();
  let text = decoder.decode(head).replace(/\r\n/g, '\n');
  const cut = capture.cut() || !ended;
  const tab = !cut && text.endsWith('\t');
  if (tab) text = text.slice(0, -1);
  if (cut && head.length < capture.bytes) {
    // The last line shown whole, and no half of a character.
    const lastLine = text.lastIndexOf('\n');
    if (lastLine !== -1) text = text.slice(0, lastLine + 1);
    const shown = new TextEncoder().encode(text.replace(/\n/g, '\r\n')).length;
    const lines = (text.match(/\n/g) ?? []).length;
    pre.replaceChildren(...blocksOf(text), more(capture, lines, shown, 'the report'));
    return;
  }
  pre.replaceChildren(...blocksOf(text));
  if (tab) {
    const mark = element('span', 'tab', '⇥');
    mark.title = 'the tab that ends the report';
    pre.append(mark);
  }
}

// output.txt, from its `capture`, one paragraph to each line: a paragraph
// break is a line end and a tab.
export function showText(container, capture, { ended }) {
  if (capture.bytes === 0) {
    container.replaceChildren(element('p', 'quiet empty', ended ? 'output.txt is empty.' : 'Nothing yet.'));
    return;
  }
  const head = capture.head();
  const paragraphs = decoder.decode(head).split('\r\n');
  container.replaceChildren(...paragraphs.map((paragraph) => element('p', '', paragraph)));
  if (capture.cut() || head.length < capture.bytes) {
    const last = element('p', 'quiet');
    last.append(more(capture, paragraphs.length - 1, head.length, 'output.txt'));
    container.append(last);
  }
}

// The most findings listed: the rest are counted.
const kShownFindings = 10000;

// A finding of babble-check in the file `file`, as it prints it, in the
// form compilers use, its rule after it (a note goes with its finding's).
function findingLine(file, finding) {
  const where = finding.line === null ? `${file}:` : `${file}:${finding.line}:${finding.column}:`;
  const rule = finding.rule ? ` [${finding.rule}]` : '';
  return `${where} ${finding.severity}: ${finding.message}${rule}`;
}

const strict = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const hex = (n, digits) => n.toString(16).padStart(digits, '0');
// The most characters of a fix's bytes shown, before an ellipsis.
const kShownChars = 40;

// `bytes` as babble-check quotes a token: a control byte or one that is no
// character as \xNN, a character that shows as space or as nothing as
// \uNNNN, so that what a fix takes out or puts in can be seen.
export function escaped(bytes) {
  let out = '';
  let chars = 0;
  for (let at = 0; at < bytes.length; ++chars) {
    if (chars === kShownChars) return `${out}…`;
    const byte = bytes[at];
    const length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 ? 2 : 0;
    let char = null;
    if (length > 0 && at + length <= bytes.length) {
      try {
        char = strict.decode(bytes.subarray(at, at + length));
      } catch {
        // Not a character: its first byte is shown as a byte.
      }
    }
    if (char === null || (length === 1 && (byte < 0x20 || byte === 0x7f))) {
      out += `\\x${hex(byte, 2)}`;
      ++at;
    } else {
      const code = char.codePointAt(0);
      out += code !== 32 && /[\p{Cc}\p{Cf}\p{Z}]/u.test(char) ? `\\u${hex(code, 4)}` : char;
      at += length;
    }
  }
  return out;
}

const encoder = new TextEncoder();

// What one replacement of a fix does where, as far as `at(offset, length)`
// tells its place and the bytes it replaces (null when the list has
// changed since): "2:1 '<verb' becomes '<verbs'", or "the whole file
// becomes ..." for a file written anew in another encoding.
function replacementText({ offset, length, text }, at) {
  const place = at(offset, length);
  // Enough of a long text (a file written anew) to show its start.
  const added = `'${escaped(encoder.encode(text.slice(0, 4 * kShownChars)))}'`;
  if (place === null) return length === 0 ? `insert ${added}` : `replace ${length} bytes with ${added}`;
  if (place.whole && length > 0) return `the whole file (${count(length, 'byte', 'bytes')}) becomes ${added}`;
  const where = `${place.line}:${place.column}`;
  const removed = `'${escaped(place.bytes)}'`;
  if (length === 0) return `${where} insert ${added}`;
  if (text === '') return `${where} take out ${removed}`;
  return `${where} ${removed} becomes ${added}`;
}

// The most replacements told of a fix; the rest are counted.
const kShownReplacements = 3;

// The fix of a finding: what it does, where, and its button, which calls
// `fix` with the finding. A fix that is not safe is a guess, and says so.
function fixLine(finding, { at, fix }) {
  const { safe, description, replacements } = finding.fix;
  const line = element('div', safe ? 'fix' : 'fix guess');
  const places = replacements.slice(0, kShownReplacements).map((r) => replacementText(r, at));
  if (replacements.length > kShownReplacements) {
    places.push(`and ${count(replacements.length - kShownReplacements, 'more place', 'more places')}`);
  }
  line.append(element('span', 'fix-kind', safe ? 'Fix: ' : 'Guess: '), `${description} `,
    element('span', 'fix-places', `(${places.join('; ')})`), ' ');
  const made = element('button', 'fix-button', safe ? 'Fix' : 'Fix, a guess');
  made.type = 'button';
  const where = finding.line === null ? 'of the file' : `at ${finding.line}:${finding.column}`;
  made.setAttribute('aria-label', `${safe ? 'Fix' : 'Make the guessed fix'} ${where}: ${description}`);
  made.addEventListener('click', () => fix(finding));
  line.append(made);
  return line;
}

// One finding in an item of `list`; one with a place is a button that
// calls `actions.place` with it, and one with a fix has a line with it.
function addFinding(list, file, finding, actions) {
  const item = element('li', finding.severity);
  const text = findingLine(file, finding);
  let shown;
  if (finding.line === null) {
    shown = element('span', 'finding', text);
  } else {
    shown = element('button', 'finding', text);
    shown.type = 'button';
    shown.addEventListener('click', () => actions.place(finding, shown));
  }
  Object.assign(shown.dataset, {
    severity: finding.severity,
    line: finding.line ?? '',
    column: finding.column ?? '',
    offset: finding.offset ?? '',
    message: finding.message,
  });
  item.append(shown);
  if (finding.fix && finding.fix.replacements.length > 0) item.append(fixLine(finding, actions));
  if (finding.notes && finding.notes.length) {
    const notes = element('ul', 'notes');
    for (const note of finding.notes) addFinding(notes, file, note, actions);
    item.append(notes);
  }
  list.append(item);
}

// babble-check's document (its --format=json output) into the `findings`
// list and the `summary` list. `actions` holds what a finding calls:
// place(finding, button) when it is activated, fix(finding) when its Fix
// is, and at(offset, length), which gives the line, column and bytes of a
// place in the list the findings are of, or null when it has changed.
// A long list goes in a part at a time, between other tasks.
export async function showCheck({ findings, summary }, report, actions, stillWanted) {
  findings.replaceChildren();
  summary.replaceChildren(...report.summary.lines.map((line) => element('li', '', line)));
  const shown = report.findings.slice(0, kShownFindings);
  for (let at = 0; at < shown.length; at += 1000) {
    if (at > 0) {
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (!stillWanted()) return;
    }
    const part = document.createDocumentFragment();
    for (const finding of shown.slice(at, at + 1000)) addFinding(part, report.file, finding, actions);
    findings.append(part);
  }
  const unlisted = report.findings.length - shown.length;
  if (unlisted > 0) {
    findings.append(element('li', 'quiet', `${count(unlisted, 'more finding', 'more findings')} not shown ` +
      'here: babble-check on the command line lists them all'));
  }
  if (report.omitted > 0) {
    findings.append(element('li', 'quiet', `${report.omitted} more not listed`));
  }
}

// babble-check's findings as it prints them, for the clipboard.
export function findingsText(report) {
  const lines = [];
  const add = (finding, indent) => {
    lines.push(`${indent}${findingLine(report.file, finding)}`);
    for (const note of finding.notes ?? []) add(note, `${indent}  `);
  };
  for (const finding of report.findings) add(finding, '');
  if (report.omitted > 0) lines.push(`${report.omitted} more not listed`);
  return `${lines.join('\n')}\n`;
}

// Points the download link `anchor` at `blob`.
export function offerDownload(anchor, blob) {
  if (anchor.href.startsWith('blob:')) URL.revokeObjectURL(anchor.href);
  anchor.href = URL.createObjectURL(blob);
}
