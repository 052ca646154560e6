// The results of a run, shown in the page. Words and messages come from the
// word list, and a list may come from a stranger's link: everything here
// goes into the page as text, never as HTML.

const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

function element(name, className, text) {
  const made = document.createElement(name);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// The most lines of the report shown: a page lays out a million lines of
// a large list only slowly, and the download holds them all.
const kShownLines = 10000;

// The index just past the first `n` lines of `text`, or its length if it
// has no more.
function afterLines(text, n) {
  let at = 0;
  for (let line = 0; line < n; ++line) {
    const end = text.indexOf('\n', at);
    if (end === -1) return text.length;
    at = end + 1;
  }
  return at;
}

function countLines(text) {
  let lines = 0;
  for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) ++lines;
  return lines;
}

// babble's report: its lines, and the tab it ends with shown as ⇥.
export function showReport(pre, bytes) {
  let text = decoder.decode(bytes).replace(/\r\n/g, '\n');
  const tab = text.endsWith('\t');
  if (tab) text = text.slice(0, -1);
  const shown = afterLines(text, kShownLines);
  if (shown < text.length) {
    pre.replaceChildren(text.slice(0, shown), element('span', 'quiet',
      `… the first ${kShownLines.toLocaleString('en')} of ${countLines(text).toLocaleString('en')} ` +
      'lines: the download holds them all.'));
    return;
  }
  pre.replaceChildren(text);
  if (tab) {
    const mark = element('span', 'tab', '⇥');
    mark.title = 'the tab that ends the report';
    pre.append(mark);
  }
}

// output.txt, one paragraph to each line: a paragraph break is a line end
// and a tab.
export function showText(container, bytes) {
  if (bytes.length === 0) {
    container.replaceChildren(element('p', 'quiet empty', 'output.txt is empty.'));
    return;
  }
  const paragraphs = decoder.decode(bytes).split('\r\n');
  container.replaceChildren(...paragraphs.map((paragraph) => element('p', '', paragraph)));
}

// One finding of babble-check, as compilers write them, in an item of
// `list`; one that has a place is a link that calls `place` with it.
function addFinding(list, file, finding, place) {
  const item = element('li', finding.severity);
  const where = finding.line === null ? `${file}:` : `${file}:${finding.line}:${finding.column}:`;
  const text = `${where} ${finding.severity}: ${finding.message}`;
  let shown;
  if (finding.line === null) {
    shown = element('span', 'finding', text);
  } else {
    shown = element('a', 'finding', text);
    shown.href = '#editor';
    shown.addEventListener('click', (event) => {
      event.preventDefault();
      place(finding);
    });
  }
  Object.assign(shown.dataset, {
    severity: finding.severity,
    line: finding.line ?? '',
    column: finding.column ?? '',
    offset: finding.offset ?? '',
    message: finding.message,
  });
  item.append(shown);
  if (finding.notes && finding.notes.length) {
    const notes = element('ul', 'notes');
    for (const note of finding.notes) addFinding(notes, file, note, place);
    item.append(notes);
  }
  list.append(item);
}

// babble-check's document (its --format=json output) into the `findings`
// list and the `summary` list; `place` is called with a finding clicked.
export function showCheck({ findings, summary }, report, place) {
  findings.replaceChildren();
  for (const finding of report.findings) addFinding(findings, report.file, finding, place);
  if (report.omitted > 0) {
    findings.append(element('li', 'quiet', `${report.omitted} more not listed`));
  }
  summary.replaceChildren(...report.summary.lines.map((line) => element('li', '', line)));
}

// Points the download link `anchor` at `bytes`, exactly.
export function offerDownload(anchor, bytes) {
  if (anchor.href.startsWith('blob:')) URL.revokeObjectURL(anchor.href);
  anchor.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
}
