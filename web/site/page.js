// The playground page: the word list in the editor and the seed go to babble
// and babble-check, and what they give back goes into the panes. A run
// follows every change, a moment after the typing stops.

import { createEditor } from './editor.js';
import { loadPrograms } from './programs.js';
import { offerDownload, showCheck, showReport, showText } from './results.js';
import { kMaxLinkLength, makeFragment, readFragment } from './share.js';

const kMaxSeed = 4294967295;
const kBadSeed = 'The seed must be a whole number from 0 to 4294967295.';
const kQuietMs = 250;

const $ = (id) => document.getElementById(id);
const programs = loadPrograms();
const nowSeconds = () => Math.floor(Date.now() / 1000);
const count = (n, one, many) => `${n.toLocaleString('en')} ${n === 1 ? one : many}`;

function say(text) {
  $('status').textContent = text;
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

// The bytes babble-check's findings are of: after an edit they are out of
// date, and their places no longer the list's.
let checkedBytes = null;

// Finding clicked: the cursor goes to its place in the editor.
function place(finding) {
  if (editor.bytes() !== checkedBytes) {
    say('The list has changed since babble-check ran: its findings are out of date until it runs again.');
    return;
  }
  editor.placeCursor(finding);
  say(`Cursor at line ${finding.line}, column ${finding.column}: ${finding.message}`);
}

function showChecker(checked) {
  const error = $('check-error');
  $('check-status').textContent = `exit status ${checked.status}`;
  let report = null;
  try {
    report = JSON.parse(new TextDecoder().decode(checked.stdout));
  } catch {
    // Not the document: what the checker said on standard error tells why.
  }
  const readable = report !== null && Array.isArray(report.findings);
  error.hidden = readable;
  if (!readable) {
    const said = new TextDecoder().decode(checked.stderr).trim();
    error.textContent = said || 'babble-check gave no report.';
    $('findings').replaceChildren();
    $('summary').replaceChildren();
    return `babble-check stopped with status ${checked.status}.`;
  }
  showCheck({ findings: $('findings'), summary: $('summary') }, report, place);
  if (report.warnings === 0 && report.notes === 0) return 'babble-check found nothing to warn about.';
  return `babble-check found ${count(report.warnings, 'warning', 'warnings')} and ` +
    `${count(report.notes, 'note', 'notes')}.`;
}

function showBabble(ran, seconds) {
  showReport($('report'), ran.stdout);
  $('report-size').textContent = `${count(ran.stdout.length, 'byte', 'bytes')}, exit status ${ran.status}`;
  offerDownload($('download-report'), ran.stdout);
  const text = ran.output ?? new Uint8Array(0);
  showText($('text'), text);
  $('text-size').textContent = count(text.length, 'byte', 'bytes');
  offerDownload($('download-text'), text);
  return `babble ran at seed ${seconds}: ${count(ran.stdout.length, 'byte', 'bytes')} of report, ` +
    `${count(text.length, 'byte', 'bytes')} of output.txt.`;
}

let running = false;
let again = false;
let quiet;
let firstResult = true;

// Runs both programs on the list and the seed, and shows what they give. A
// run asked for while one goes on follows it.
async function run() {
  clearTimeout(quiet);
  if (running) {
    again = true;
    return;
  }
  // Without a seed babble cannot run, but the list is still checked.
  const seconds = seed();
  running = true;
  $('results').setAttribute('aria-busy', 'true');
  try {
    const { babble, check } = await programs;
    const input = editor.bytes();
    const start = performance.now();
    const ran = seconds === null ? null : await babble(input, seconds);
    const ranAt = performance.now();
    const checked = await check(input);
    checkedBytes = input;
    // An edit made while the programs ran leaves these findings out of date.
    $('findings').classList.toggle('stale', input !== editor.bytes());
    if (ran !== null) {
      performance.measure('babble', { start, end: ranAt });
      performance.measure('babble-check', { start: ranAt, end: performance.now() });
    }
    say(`${ran === null ? kBadSeed : showBabble(ran, seconds)} ${showChecker(checked)}`);
    if (firstResult && ran !== null) {
      performance.mark('first-result');
      firstResult = false;
      example(kWordnet).catch(() => {});
    }
  } catch (error) {
    say(`babble could not run: ${error.message}`);
  } finally {
    running = false;
    $('results').setAttribute('aria-busy', 'false');
    document.body.dataset.runs = Number(document.body.dataset.runs ?? 0) + 1;
  }
  if (again) {
    again = false;
    run();
  }
}

// A change to the list or the seed makes a link made before stale: it goes
// from the field and from the address.
function forgetLink() {
  $('share-link').hidden = true;
  if (location.hash) history.replaceState(null, '', location.pathname + location.search);
}

function runSoon() {
  clearTimeout(quiet);
  quiet = setTimeout(run, kQuietMs);
}

const editor = createEditor({
  textarea: $('editor'),
  mark: $('mark'),
  lossy: $('lossy'),
  caret: $('caret'),
  onEdit() {
    $('source').textContent = 'Edited in the page.';
    $('findings').classList.add('stale');
    forgetLink();
    runSoon();
  },
});

function load(bytes, source) {
  editor.load(bytes);
  $('source').textContent = `${source}, ${count(bytes.length, 'byte', 'bytes')}.`;
  run();
}

async function loadExample(path) {
  try {
    const bytes = await example(path);
    forgetLink();
    load(bytes, `Loaded ${path}`);
  } catch (error) {
    say(`${path} could not be loaded: ${error.message}`);
  }
}

async function loadFile(file) {
  try {
    const bytes = new Uint8Array(await file.arrayBuffer());
    forgetLink();
    load(bytes, `Opened ${file.name}`);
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

// Loads the list and seed of the link the page was opened with; false when
// it has none. A link that cannot be read throws an Error that says why.
async function loadLink() {
  const shared = await readFragment(location.hash);
  if (shared === null) return false;
  $('seed').value = shared.seed;
  load(shared.bytes, 'From the link');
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
$('editor').addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    run();
  }
});
$('seed').addEventListener('input', () => {
  forgetLink();
  runSoon();
});
$('seed').addEventListener('keydown', (event) => {
  if (event.key === 'Enter') run();
});
$('now').addEventListener('click', () => {
  $('seed').value = nowSeconds();
  forgetLink();
  run();
});
$('run').addEventListener('click', run);
$('share').addEventListener('click', share);
const linkTrouble = (error) => `This link cannot be opened: ${error.message}.`;
addEventListener('hashchange', () => loadLink().catch((error) => say(linkTrouble(error))));

$('seed').value = nowSeconds();
let trouble = '';
const linked = await loadLink().catch((error) => {
  trouble = linkTrouble(error);
  return false;
});
if (!linked) {
  await loadExample(kInput);
  if (trouble) $('source').textContent = `${trouble} Loaded ${kInput} instead.`;
}
example(kInput).catch(() => {});
