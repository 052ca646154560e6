// The playground page: the word list in the editor and the seed go to babble
// and babble-check, each in a worker of its own, and what they give back
// goes into the panes as it comes. A run follows every change, a moment
// after the typing stops; a change stops the run it makes stale. The list
// and the seed are kept in the browser and in the address.

import { version as babbleVersion } from './assets.js';
import { createCapture } from './capture.js';
import { createEditor } from './editor.js';
import { loadPrograms } from './programs.js';
import { count, element, findingsText, offerDownload, showCheck, showReport, showText, size }
  from './results.js';
import { kMaxLinkLength, makeFragment, readFragment } from './share.js';
import { keep, keepList, keepListOnLeaving, kept, keptList } from './store.js';

const kMaxSeed = 4294967295;
const kBadSeed = 'The seed must be a whole number from 0 to 4294967295.';
// A run starts this long after the last change: typing starts few runs, and
// the one each key makes stale ends at the next.
const kQuietMs = 50;
const kKeepMs = 400;
// A run that writes more than this, or takes longer, stops to ask.
const kLimit = { bytes: 16 << 20, ms: 5000 };
const kCheckLimit = { bytes: 32 << 20, ms: 20000 };
// babble-check --fix writes the mended list, which a change of encoding
// makes larger than the list was.
const kFixLimit = { bytes: 128 << 20, ms: 60000 };
// The largest list the page takes: it is held a few times over (the
// editor, each program's copy and memory).
const kMaxListBytes = 32 << 20;

const $ = (id) => document.getElementById(id);
const nowSeconds = () => Math.floor(Date.now() / 1000);
const narrow = () => matchMedia('(max-width: 59.99rem)').matches;
// A failure to load them is told by each run (cannotRun), which may come
// after it.
const programs = loadPrograms();
programs.catch(() => {});

// What the status box says: a notice that stays until the list or the seed
// changes (a link that cannot be opened), and the last run's news.
function say(text, actions = []) {
  $('status').textContent = text;
  $('status-actions').replaceChildren(...actions);
}
function notice(text) {
  const shown = $('notice');
  shown.hidden = !text;
  shown.textContent = text ?? '';
}
function button(label, onClick) {
  const made = element('button', '', label);
  made.type = 'button';
  made.addEventListener('click', onClick);
  return made;
}

async function fetchBytes(path) {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

// The seed in the field, or null (and the field marked) when it is no whole
// number from 0 to kMaxSeed.
function seed() {
  const text = $('seed').value.trim();
  const value = /^[0-9]{1,10}$/.test(text) ? Number(text) : NaN;
  const valid = value <= kMaxSeed;
  $('seed').setAttribute('aria-invalid', String(!valid));
  return valid ? value : null;
}

// Each change of the list makes a new version; the panes tell which
// version and seed they show, and are marked stale when those are not the
// editor's.
let listVersion = 0;
let checked = { version: -1, report: null };
let ran = { version: -1, seed: null };
let allFindings = false;

function markStale() {
  updateFixes();
  const seconds = seed();
  const babbleStale = ran.version !== listVersion || ran.seed !== seconds;
  $('text-pane').classList.toggle('stale', babbleStale);
  $('report-pane').classList.toggle('stale', babbleStale);
  $('check-pane').classList.toggle('stale', checked.version !== listVersion);
  for (const id of ['text-pane', 'report-pane']) {
    $(id).querySelector('.stale-note').textContent = seconds === null ? 'no run: the seed is not valid' :
      'out of date';
  }
}

// The run under way: its list version, seed and bytes, and each program's
// part ({ stdout, output, ended, limited, ... }).
let job = null;
let jobs = 0;
let quiet;
let firstResult = true;

const busy = () => job !== null && (!job.babble.ended || !job.check.ended);

function setBusy() {
  const running = busy();
  $('results').setAttribute('aria-busy', String(running));
  $('stop').hidden = !running;
}

function finish(run) {
  if (run !== job || busy()) return;
  setBusy();
  const { babble, check } = run;
  const parts = [];
  if (babble.skipped) parts.push(kBadSeed);
  else if (babble.error) parts.push(`babble could not run: ${babble.error}`);
  else if (babble.limited) parts.push(babble.question);
  else if (babble.stopped) parts.push('babble was stopped.');
  else parts.push(babbleNews(run));
  // What a fix just made, told with the run that follows it.
  if (fixNews?.version === run.version) {
    parts.unshift(fixNews.text);
    fixNews = null;
  }
  if (check.error) parts.push(`babble-check could not run: ${check.error}`);
  else if (check.stopped) parts.push('babble-check was stopped.');
  else if (check.news) parts.push(check.news);
  say(parts.join(' '), babble.limited ? babble.actions : []);
  performance.mark('results');
  updateDock();
  if (firstResult && !babble.skipped && !babble.error) {
    performance.mark('first-result');
    firstResult = false;
    example(kWordnet).catch(() => {});
  }
  document.body.dataset.runs = ++jobs;
}

function babbleNews(run) {
  const { stdout, output } = run.babble;
  return `babble ran at seed ${run.seconds}: ${size(stdout.bytes)} of report, ` +
    `${size(output.bytes)} of output.txt.`;
}

function updateDock() {
  const parts = [];
  if (ran.status !== undefined && ran.status !== null) parts.push(`babble ${ran.status}`);
  if (checked.report) {
    parts.push(`${count(checked.report.warnings, 'warning', 'warnings')}`);
  }
  $('dock-status').textContent = busy() ? 'Running…' : parts.length ? parts.join(' · ') : 'Results';
}

// The babble panes, from the run's captures so far.
function showBabble(run, ended) {
  const { stdout, output, status } = run.babble;
  showReport($('report'), stdout, { ended });
  showText($('text'), output, { ended });
  const statusText = ended && status !== null && status !== undefined ? `, exit status ${status}` : '';
  $('report-size').textContent = `${size(stdout.bytes)}${statusText}`;
  $('text-size').textContent = size(output.bytes);
  offerDownload($('download-report'), stdout.blob());
  offerDownload($('download-text'), output.blob());
  const so = ended ? '' : ' so far';
  $('download-report').textContent = `Download the report${so}`;
  $('download-text').textContent = `Download output.txt${so}`;
}

function startBabble(run, limit) {
  const part = run.babble;
  let shownAt = 0;
  programs.then(({ babble }) => {
    if (run !== job) return;
    part.started = performance.now();
    babble.start({ args: [], input: run.input, seconds: run.seconds, limit,
      skip: { stdout: part.stdout.bytes, output: part.output.bytes } }, {
      onChunk(stream, bytes) {
        part[stream].add(bytes);
        // What came so far shows now and then, not at every chunk.
        if (performance.now() - shownAt > 250) {
          shownAt = performance.now();
          showBabble(run, false);
          say(`babble is running: ${size(part.stdout.bytes)} of report and ${size(part.output.bytes)} ` +
            'of output.txt so far.');
        }
      },
      onEnd(end) {
        part.ended = true;
        part.ms = (part.ms ?? 0) + end.ms;
        part.memory = Math.max(part.memory ?? 0, end.memory);
        part.limited = end.limited;
        part.status = end.status;
        ran = { version: run.version, seed: run.seconds, status: end.limited ? null : end.status };
        showBabble(run, !end.limited);
        if (end.limited) ask(run, limit);
        else {
          // From the run asked for to its results shown, and the program's
          // own time in its worker.
          performance.measure('babble', { start: part.started, end: performance.now() });
          performance.measure('babble main', { start: part.started, duration: end.ms });
        }
        markStale();
        finish(run);
      },
      onError: (message) => cannotRun(run, part, message),
    });
  }, (error) => cannotRun(run, part, error.message));
}

// A program that could not run, or not even be loaded: its part of the
// run ends, with why.
function cannotRun(run, part, message) {
  part.ended = true;
  part.error = message;
  finish(run);
}

// A run at its limit stops and asks: on, with a larger limit, from where
// it stopped; or no further.
function ask(run, limit) {
  const part = run.babble;
  part.question = `babble has written ${size(part.stdout.bytes)} of report and ` +
    `${size(part.output.bytes)} of output.txt in ${(part.ms / 1000).toFixed(1)} s, and is not done. ` +
    'The panes show the first of it, and the downloads hold what it wrote so far.';
  part.actions = [
    button('Go on', () => {
      if (run !== job) return;
      part.ended = false;
      part.limited = false;
      setBusy();
      say('babble goes on…');
      startBabble(run, { bytes: limit.bytes * 8, ms: limit.ms * 8 });
    }),
    button('Stop here', () => {
      if (run !== job) return;
      part.limited = false;
      part.stopped = true;
      say(`babble was stopped after ${size(part.stdout.bytes)} of report.`);
    }),
  ];
}

function startCheck(run) {
  const part = run.check;
  const chunks = [];
  programs.then(({ check }) => {
    if (run !== job) return;
    const started = performance.now();
    const args = ['--format=json', ...(allFindings ? ['--max-findings=0'] : []), 'input.txt'];
    check.start({ args, input: run.input, limit: kCheckLimit, skip: { stdout: 0, output: 0 } }, {
      onChunk(stream, bytes) {
        if (stream === 'stdout') chunks.push(bytes);
      },
      async onEnd(end) {
        if (end.limited) {
          part.error = 'it listed more findings than the page can take: the page shows 20 of each kind';
          allFindings = false;
        } else {
          performance.measure('babble-check', { start: started, end: performance.now() });
          performance.measure('babble-check main', { start: started, duration: end.ms });
          await showChecker(run, new Blob(chunks), end);
        }
        part.ended = true;
        finish(run);
      },
      onError: (message) => cannotRun(run, part, message),
    });
  }, (error) => cannotRun(run, part, error.message));
}

async function showChecker(run, stdout, end) {
  const part = run.check;
  const error = $('check-error');
  $('check-status').textContent = `exit status ${end.status}`;
  let report = null;
  try {
    report = JSON.parse(await stdout.text());
  } catch {
    // Not the document: what the checker said on standard error tells why.
  }
  if (run !== job) return;
  const readable = report !== null && Array.isArray(report.findings);
  error.hidden = readable;
  checked = { version: run.version, report: readable ? report : null };
  if (!readable) {
    const said = new TextDecoder().decode(end.stderr).trim();
    error.textContent = said || 'babble-check gave no report.';
    $('findings').replaceChildren();
    $('summary').replaceChildren();
    editor.setFindings([]);
    part.news = `babble-check stopped with status ${end.status}.`;
  } else {
    editor.setFindings(report.findings);
    currentFinding = -1;
    $('all-findings').hidden = allFindings || report.omitted === 0;
    $('all-findings').textContent = `Show all ${count(report.findings.length + report.omitted, 'finding', 'findings')}`;
    part.news = report.warnings === 0 && report.notes === 0 ? 'babble-check found nothing to warn about.' :
      `babble-check found ${count(report.warnings, 'warning', 'warnings')} and ` +
      `${count(report.notes, 'note', 'notes')}.`;
    await showCheck({ findings: $('findings'), summary: $('summary') }, report,
      { place, fix: fixOne, at: (offset, length) => placeOf(run.version, offset, length) }, () => run === job);
  }
  markStale();
}

// Runs both programs on the list and the seed, stopping any run before.
// A seed change alone runs babble alone.
function run({ checkToo = true } = {}) {
  clearTimeout(quiet);
  const seconds = seed();
  const previous = job;
  const keepCheck = !checkToo && previous && previous.version === listVersion && previous.check.ended &&
    !previous.check.error;
  job = {
    version: listVersion,
    seconds,
    input: editor.blob(),
    babble: { stdout: createCapture(), output: createCapture(), ended: false },
    check: keepCheck ? previous.check : { ended: false },
  };
  programs.then(({ babble, check }) => {
    babble.stop();
    if (!keepCheck) check.stop();
  }).catch(() => {});
  setBusy();
  updateDock();
  if (seconds === null) {
    job.babble.ended = true;
    job.babble.skipped = true;
  } else {
    startBabble(job, kLimit);
  }
  if (!keepCheck) startCheck(job);
  markStale();
  finish(job);
}

function stop() {
  if (!busy()) return;
  programs.then(({ babble, check }) => {
    babble.stop();
    check.stop();
  }).catch(() => {});
  for (const part of [job.babble, job.check]) {
    if (!part.ended) {
      part.ended = true;
      part.stopped = true;
    }
  }
  if (job.babble.stopped) showBabble(job, false);
  finish(job);
}

function runSoon(options) {
  clearTimeout(quiet);
  // A run that this change makes stale ends now, not when it is done.
  if (busy()) {
    programs.then(({ babble, check }) => {
      babble.stop();
      if (options?.checkToo !== false) check.stop();
    }).catch(() => {});
  }
  quiet = setTimeout(() => run(options), kQuietMs);
}

// The work is kept, in the browser and in the address, a moment after it
// changes: `changes` counts the changes, `keptChanges` those the
// browser's database holds.
let keeping;
let changes = 0;
let keptChanges = 0;
// Where the list came from ("Opened faulty.txt"), and whether it was
// edited since: what the line above the editor says, and what is kept.
let origin = '';
let edited = false;
const source = () => `${origin || 'Your list'}${edited ? ', edited in the page' : ''}.`;
function keepSoon() {
  clearTimeout(keeping);
  ++changes;
  delete document.body.dataset.kept;
  keeping = setTimeout(keepNow, kKeepMs);
}
async function keepNow() {
  clearTimeout(keeping);
  const upTo = changes;
  const seconds = $('seed').value.trim();
  keep('seed', seconds);
  const stored = await keepList(editor.blob(), source());
  if (stored) keptChanges = Math.max(keptChanges, upTo);
  await followAddress(seconds, stored);
  document.body.dataset.kept = String(listVersion);
}
// The page hidden, maybe for good: what is not kept yet is kept at once,
// as far as localStorage holds it, since the browser drops the database
// writes of a page that goes away (and the address can no longer change).
function keepOnLeaving() {
  if (keptChanges === changes) return;
  keep('seed', $('seed').value.trim());
  keepListOnLeaving(editor.view(), source());
  keepNow();
}

// The address holds the list and the seed while they fit in a link, the
// seed alone otherwise (the list then comes back from the browser's keep).
// It is remembered as the page's own while it holds nothing newer than
// the work kept (`stored`).
async function followAddress(seconds, stored) {
  const base = location.href.replace(/#.*$/, '');
  let fragment = `#seed=${encodeURIComponent(seconds)}`;
  if (editor.length <= kMaxLinkLength * 8 && /^[0-9]+$/.test(seconds)) {
    const full = await makeFragment(editor.bytes(), seconds);
    if (base.length + full.length <= kMaxLinkLength) fragment = full;
  }
  history.replaceState(null, '', fragment);
  keep('address', stored ? fragment : '');
}

function setSource(text) {
  $('source').textContent = text;
}

const editor = createEditor({
  scroller: $('scroller'),
  sizer: $('sizer'),
  view: $('view'),
  gutter: $('gutter'),
  marks: $('marks'),
  textarea: $('editor'),
  onEdit() {
    ++listVersion;
    if (!replacing) {
      edited = true;
      setSource(source());
    }
    notice(null);
    $('share-link').hidden = true;
    updateUndo();
    markStale();
    runSoon();
    keepSoon();
  },
  onCaret({ line, column }) {
    $('caret').textContent = `Line ${line.toLocaleString('en')}, column ${column.toLocaleString('en')}`;
  },
});

function updateUndo() {
  $('undo').disabled = !editor.canUndo();
  $('redo').disabled = !editor.canRedo();
}

const tooLarge = (name, bytes) => `${name} has ${count(bytes, 'byte', 'bytes')}: the page takes lists of up ` +
  `to ${count(kMaxListBytes, 'byte', 'bytes')} (${kMaxListBytes >> 20} MiB); babble on the command line takes any.`;

// Puts `bytes` in the editor in place of the list, one undo step, unless
// they are the list already.
async function replaceList(bytes, from) {
  if (bytes.length > kMaxListBytes) {
    say(tooLarge(from, bytes.length));
    return;
  }
  const had = editor.length;
  if (had === bytes.length && sameBytes(editor.view(), bytes)) return;
  origin = from;
  edited = false;
  replacing = true;
  try {
    await editor.replaceAll(bytes);
  } finally {
    replacing = false;
  }
  const over = had > 0 ? ', in place of the list you had: Undo (Ctrl+Z) brings that back' : '';
  setSource(`${from}, ${count(bytes.length, 'byte', 'bytes')}${over}.`);
}
let replacing = false;

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) {
    if (a[i] !== b[i]) return false;
  }
  return true;
}

async function loadExample(path) {
  try {
    await replaceList(await example(path), `Loaded ${path}`);
  } catch (error) {
    say(`${path} could not be loaded: ${error.message}`);
  }
}

async function loadFile(file) {
  if (file.size > kMaxListBytes) {
    say(tooLarge(file.name, file.size));
    return;
  }
  try {
    await replaceList(new Uint8Array(await file.arrayBuffer()), `Opened ${file.name}`);
  } catch (error) {
    say(`${file.name} could not be read: ${error.message}`);
  }
}

// The example lists, each fetched once and kept, so that both are at hand
// offline: examples/input.txt at the start, examples/wordnet.txt once the
// page has shown its first result. One whose fetch failed is fetched again.
const kInput = 'examples/input.txt';
const kWordnet = 'examples/wordnet.txt';
const examples = new Map();
function example(path) {
  if (!examples.has(path)) {
    examples.set(path, fetchBytes(path).catch((error) => {
      examples.delete(path);
      throw error;
    }));
  }
  return examples.get(path);
}

const linkTrouble = (error) => `This link cannot be opened: ${error.message}. Nothing was loaded in place of ` +
  'your list, and the address keeps the link as it came.';

// Opens the list and seed of the address's link over the list, one undo
// step; false when the address holds no list. A link that cannot be read
// says so in the status box and changes nothing.
async function openLink() {
  let shared;
  try {
    shared = await readFragment(location.hash);
  } catch (error) {
    notice(linkTrouble(error));
    return false;
  }
  if (shared === null) return false;
  if (shared.seed !== '') $('seed').value = shared.seed;
  await replaceList(shared.bytes, 'From the link');
  return true;
}

async function share() {
  const seconds = seed();
  if (seconds === null) return say(kBadSeed);
  const fragment = await makeFragment(editor.bytes(), seconds);
  const link = location.href.replace(/#.*$/, '') + fragment;
  const field = $('share-link');
  if (link.length > kMaxLinkLength) {
    field.hidden = true;
    return say(`This list is too large for a link: it makes one of ` +
      `${count(link.length, 'character', 'characters')}, and a link holds at most ` +
      `${kMaxLinkLength.toLocaleString('en')}.`);
  }
  history.replaceState(null, '', fragment);
  field.value = link;
  field.hidden = false;
  field.select();
  try {
    await navigator.clipboard.writeText(link);
    say('The link is copied, and in the field beside the button.');
  } catch {
    say('The link is in the field beside the button, selected: copy it from there.');
  }
}

async function copy(what, text) {
  try {
    await navigator.clipboard.writeText(await text());
    say(`${what} is copied.`);
  } catch (error) {
    say(`${what} could not be copied: ${error.message}`);
  }
}

// The findings with a place, and the one shown last.
let currentFinding = -1;
const placedFindings = () => [...$('findings').querySelectorAll(':scope > li > button.finding')];

// A finding activated: its line is shown under it, and the cursor goes to
// its place in the editor (which takes the focus where it stands beside
// the findings, not on a phone, where the findings stay in sight).
function place(finding, shown) {
  if (checked.version !== listVersion) {
    say('The list has changed since babble-check ran: its findings are out of date until it runs again.');
    return;
  }
  const buttons = placedFindings();
  currentFinding = buttons.indexOf(shown);
  editor.placeCursor(finding.offset, { focus: !narrow() });
  for (const old of $('findings').querySelectorAll('.excerpt')) old.remove();
  for (const old of $('findings').querySelectorAll('[aria-current]')) old.removeAttribute('aria-current');
  shown.setAttribute('aria-current', 'true');
  shown.after(excerpt(finding));
  if (narrow()) shown.scrollIntoView({ block: 'nearest' });
  say(`Cursor at line ${finding.line}, column ${finding.column}: ${finding.message}`);
}

// The line of a finding, its token underlined, with a way to the editor.
function excerpt(finding) {
  const box = element('div', 'excerpt');
  const line = editor.lineBytes(finding.line);
  const start = Math.min(finding.column - 1, line.length);
  let end = start;
  while (end < line.length && line[end] > 32) ++end;
  const decode = (from, to) => new TextDecoder().decode(line.subarray(from, to)).replace(/\r$/, '');
  const code = element('code');
  code.append(decode(0, start), element('mark', '', decode(start, end)), decode(end));
  const go = button('Edit there', () => editor.placeCursor(finding.offset));
  box.append(element('span', 'quiet', `line ${finding.line}: `), code, ' ', go);
  return box;
}

// The fixes. A finding's Fix makes its replacements, one undo step; "Fix
// all" runs babble-check --fix on the list as standard input and takes
// the list it writes, the guesses too with --unsafe-fixes. Findings of a
// list changed since they were found offer no fix, and the run that
// follows a fix is the one that follows any change.
const encoder = new TextEncoder();
let fixing = null;  // the Fix all under way: { version, unsafe }
let fixNews = null;  // what the last fix made: { version, text }, told by the run of that version

const fresh = () => checked.report !== null && checked.version === listVersion;
const kStaleFix = 'The list has changed since babble-check ran: its fixes wait until it runs again.';

// The line, column and bytes of `length` bytes at `offset` in the list of
// the version `version`, and whether they are all of it; null when the
// list is no longer that.
function placeOf(version, offset, length) {
  if (version !== listVersion || offset + length > editor.length) return null;
  return { ...editor.position(offset), bytes: editor.view(offset, offset + length),
    whole: offset === 0 && length === editor.length };
}

function updateFixes() {
  const report = checked.report;
  const safe = report?.safeFixes ?? 0;
  const guesses = safe + (report?.unsafeFixes ?? 0);
  $('fixes').hidden = guesses === 0;
  $('fix-all').hidden = safe === 0;
  $('fix-all').textContent = `Fix all (${safe.toLocaleString('en')})`;
  $('fix-guesses').hidden = guesses === safe;
  $('fix-guesses').textContent = `Fix all, guesses too (${guesses.toLocaleString('en')})`;
  const can = fresh() && fixing === null;
  for (const control of [$('fix-all'), $('fix-guesses'), ...$('findings').querySelectorAll('.fix-button')]) {
    control.disabled = !can;
  }
}

function fixed(text) {
  fixNews = { version: listVersion, text };
  say(text);
}

async function fixOne(finding) {
  if (!fresh()) return say(kStaleFix);
  const where = finding.line === null ? '' : ` at ${finding.line}:${finding.column}`;
  await editor.edit(finding.fix.replacements.map(({ offset, length, text }) =>
    ({ from: offset, to: offset + length, bytes: encoder.encode(text) })));
  fixed(`Fixed${where}: ${finding.fix.description}. Undo (Ctrl+Z) takes it back.`);
}

async function fixAll(unsafe) {
  if (!fresh()) return say(kStaleFix);
  if (fixing) return;
  const run = { version: listVersion, unsafe };
  fixing = run;
  updateFixes();
  say(`babble-check --fix${unsafe ? ' --unsafe-fixes' : ''} is mending the list…`);
  const stdout = [];
  let fixer;
  try {
    ({ fixer } = await programs);
  } catch (error) {
    fixing = null;
    updateFixes();
    return say(`babble-check could not mend the list: ${error.message}`);
  }
  const args = ['--fix', ...(unsafe ? ['--unsafe-fixes'] : []), '--format=json', '--max-findings=1',
    '--stdin-filename=input.txt', '-'];
  fixer.start({ args, input: editor.blob(), stdin: true, limit: kFixLimit, skip: { stdout: 0, output: 0 } }, {
    onChunk(stream, bytes) {
      if (stream === 'stdout') stdout.push(bytes);
    },
    onEnd: (end) => fixesMade(run, new Blob(stdout), end),
    onError(message) {
      if (fixing !== run) return;
      fixing = null;
      updateFixes();
      say(`babble-check could not mend the list: ${message}`);
    },
  });
}

// What babble-check --fix wrote, put in the editor in place of the list,
// one undo step: the bytes from the first it changed to the last.
async function fixesMade(run, stdout, end) {
  if (fixing !== run) return;
  const said = new TextDecoder().decode(end.stderr);
  const bytes = new Uint8Array(await stdout.arrayBuffer());
  fixing = null;
  updateFixes();
  if (end.limited || (end.status !== 0 && end.status !== 1)) {
    say(end.limited ? 'babble-check took too long to mend the list, and was stopped: nothing was changed.' :
      `babble-check could not mend the list: ${said.trim().split('\n').at(-1) || `exit status ${end.status}`}`);
    return;
  }
  if (run.version !== listVersion) {
    say('The list changed while babble-check mended it: nothing was changed.');
    return;
  }
  if (bytes.length > kMaxListBytes) return say(tooLarge('The mended list', bytes.length));
  let made = null;
  try {
    made = JSON.parse(said).fixed;
  } catch {
    // A document cut at its limit: the fixes go untold.
  }
  const old = editor.view();
  let first = 0;
  while (first < old.length && first < bytes.length && old[first] === bytes[first]) ++first;
  if (first === old.length && first === bytes.length) {
    say('babble-check --fix found nothing to change.');
    return;
  }
  let last = 0;
  while (last < old.length - first && last < bytes.length - first &&
    old[old.length - 1 - last] === bytes[bytes.length - 1 - last]) ++last;
  const change = { from: first, to: old.length - last, bytes: bytes.slice(first, bytes.length - last) };
  // A change of most of a large list is indexed anew a slice at a time.
  if (change.bytes.length > 1 << 20) await editor.replaceAll(bytes);
  else await editor.edit([change]);
  const fixes = typeof made === 'number' ? count(made, 'fix', 'fixes') : 'its fixes';
  fixed(`babble-check --fix${run.unsafe ? ' --unsafe-fixes' : ''} made ${fixes}. Undo (Ctrl+Z) takes ` +
    `${made === 1 ? 'it' : 'them'} back.`);
}

function nextFinding(step) {
  const buttons = placedFindings();
  if (buttons.length === 0) return;
  currentFinding = (currentFinding + step + buttons.length) % buttons.length;
  if (currentFinding < 0) currentFinding = 0;
  const shown = buttons[currentFinding];
  shown.focus({ preventScroll: narrow() });
  shown.click();
}

$('load-example').addEventListener('click', () => loadExample(kInput));
$('load-wordnet').addEventListener('click', () => loadExample(kWordnet));
$('open-file').addEventListener('click', () => $('file').click());
$('file').addEventListener('change', () => {
  if ($('file').files.length) loadFile($('file').files[0]);
  $('file').value = '';
});
$('editor-frame').addEventListener('dragover', (event) => event.preventDefault());
$('editor-frame').addEventListener('drop', (event) => {
  event.preventDefault();
  if (event.dataTransfer.files.length) loadFile(event.dataTransfer.files[0]);
});
$('undo').addEventListener('click', () => editor.undo());
$('redo').addEventListener('click', () => editor.redo());
$('wrap').addEventListener('click', () => {
  const on = !editor.wrap;
  editor.setWrap(on);
  $('wrap').setAttribute('aria-pressed', String(on));
  keep('wrap', on ? '1' : '0');
});
$('copy-list').addEventListener('click', () => copy('The list', async () =>
  new TextDecoder().decode(editor.view())));
// The list's own bytes, as they are when the link is followed.
$('download-list').addEventListener('click', () => offerDownload($('download-list'), editor.blob()));
$('copy-text').addEventListener('click', () => copy('output.txt', () => job.babble.output.blob().text()));
$('copy-report').addEventListener('click', () => copy('The report', () => job.babble.stdout.blob().text()));
$('copy-findings').addEventListener('click', () => copy('The findings', async () =>
  (checked.report ? findingsText(checked.report) : '')));
$('all-findings').addEventListener('click', () => {
  allFindings = true;
  $('all-findings').hidden = true;
  run();
});
$('fix-all').addEventListener('click', () => fixAll(false));
$('fix-guesses').addEventListener('click', () => fixAll(true));
$('previous-finding').addEventListener('click', () => nextFinding(-1));
$('next-finding').addEventListener('click', () => nextFinding(1));
addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    run();
  } else if (event.key === 'F8') {
    event.preventDefault();
    nextFinding(event.shiftKey ? -1 : 1);
  }
});
$('seed').addEventListener('input', () => {
  $('share-link').hidden = true;
  notice(null);
  markStale();
  runSoon({ checkToo: false });
  keepSoon();
});
$('seed').addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && !event.ctrlKey && !event.metaKey) run({ checkToo: false });
});
$('now').addEventListener('click', () => {
  $('seed').value = nowSeconds();
  $('share-link').hidden = true;
  keepSoon();
  run({ checkToo: false });
});
$('run').addEventListener('click', () => run());
$('dock-run').addEventListener('click', () => run());
$('stop').addEventListener('click', stop);
$('share').addEventListener('click', share);
addEventListener('hashchange', async () => {
  if (await openLink()) keepSoon();
});
addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') keepOnLeaving();
});
addEventListener('pagehide', keepOnLeaving);

$('version').textContent = babbleVersion;
if (kept('wrap') === '1') {
  editor.setWrap(true);
  $('wrap').setAttribute('aria-pressed', 'true');
}
// The start: the work kept from the last visit (or examples/input.txt),
// then the link's list over it, as one step to undo, unless the link is
// the address this page last wrote, which holds nothing newer than the
// work kept (a reload).
const [keptWork] = await Promise.all([keptList(), example(kInput).catch(() => null)]);
$('seed').value = kept('seed') ?? nowSeconds();
if (keptWork) {
  await editor.reset(keptWork.bytes);
  origin = keptWork.source.replace(/(, edited in the page)?\.$/, '');
  edited = keptWork.source.endsWith(', edited in the page.');
  setSource(`${source()} Kept from your last visit.`);
} else {
  try {
    await editor.reset(await example(kInput));
    origin = `Loaded ${kInput}`;
    setSource(`Loaded ${kInput}, ${count(editor.length, 'byte', 'bytes')}.`);
  } catch (error) {
    say(`${kInput} could not be loaded: ${error.message}`);
  }
}
if (location.hash && !(keptWork && location.hash === kept('address'))) await openLink();
updateUndo();
run();
// The address follows the work from the start, but for a link that could
// not be opened, which it keeps as it came.
if ($('notice').hidden) keepSoon();
example(kInput).catch(() => {});
