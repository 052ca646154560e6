// The web page, driven in headless Chromium as a user drives it: for the
// example lists and a faulty one, at three seeds (one past 2^31), the
// report and output.txt it downloads, babble-check's findings it shows and
// both exit statuses must be those of the native programs run with their
// clock pinned. Then a finding clicked, a shared link opened, words that
// look like script, the clock button, and screenshots at a desktop's width
// and a phone's. Every page must keep to its Content-Security-Policy, ask
// nothing of any other origin and raise no error.
//
// node page_test.mjs --site DIR --source DIR --babble EXE --check EXE
//   --chromium EXE --libfaketime SO --python EXE --driver DIR --out DIR

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { deflateRawSync, gzipSync } from 'node:zlib';
import { launch, loadDriver, runNative, serve } from './harness.mjs';

const option = { type: 'string' };
const { values: args } = parseArgs({
  options: { site: option, source: option, babble: option, check: option, chromium: option,
    libfaketime: option, python: option, driver: option, out: option },
});

const kSeeds = [12345, 1700000000, 3000000000];
const kShownLines = 10000;  // of the report, in the page
const examples = path.join(args.source, 'examples');
const inputTxt = readFileSync(path.join(examples, 'input.txt'));
const wordnetTxt = readFileSync(path.join(examples, 'wordnet.txt'));

// Mistakes babble-check warns of (one with a note), in a file that the
// editor cannot show as it is: CR LF line ends and a byte that is not UTF-8.
const faulty = Buffer.from(
  '<nouns 3> dog cat bird\r\n<verb 2> sees chases\r\n<verbs 2> \xffsees chases\r\n' +
  '<adjectives 3> red quiet\r\n<articles 1> the\r\n<conjunctions and\r\n' +
  '<adverbs 2> oddly softly\r\n<nouns 2> fox owl\r\n', 'latin1');

// Words that would run script if the page took them for HTML.
const scriptWords = ['<img/src=x/onerror=window.pwned=1>', '<script>window.pwned=2</script>',
  '<svg/onload=window.pwned=3>', '&lt;b&gt;&amp;', '<iframe/srcdoc=<script>window.pwned=4</script>>'];
const scriptLike = `<nouns 4> ${scriptWords.slice(0, 4).join(' ')}\n<verbs 1> ${scriptWords[4]}\n`;

const puppeteer = loadDriver(args.source + '/web', args.driver);
// Every file the test makes goes below this, removed at the end.
const scratch = mkdtempSync(path.join(tmpdir(), 'babble-web-test-'));
const fresh = (name) => mkdtempSync(path.join(scratch, `${name}-`));
const nativeRun = (bytes, seed) => runNative(args, scratch, bytes, seed);
const server = await serve(args.python, args.site);
let browser;
let downloads;
// What the pages took, and what they fetched: the figures of the page's
// speed that the test prints (and does not judge).
const firstResults = [];
const fetched = new Set();
let wordnetRuns = null;

// A fresh page at `address` (the site's own by default), watched for
// anything it must not do, once its first run has ended. `before` runs in
// the page before any of its own scripts.
async function open(address = `${server.origin}/`,
  { viewport = { width: 1280, height: 900 }, before = null } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  page.trouble = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.trouble.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => page.trouble.push(`error: ${error.message}`));
  page.on('dialog', async (dialog) => {
    page.trouble.push(`dialog: ${dialog.message()}`);
    await dialog.dismiss();
  });
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith(`${server.origin}/`)) {
      fetched.add(new URL(url).pathname);
    } else if (!/^(data|blob):/.test(url)) {
      page.trouble.push(`request outside the site: ${url}`);
    }
  });
  await page.evaluateOnNewDocument(() => {
    addEventListener('securitypolicyviolation', (event) => {
      console.error(`Content-Security-Policy: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  await page.goto(address);
  await waitForRun(page, 0);
  firstResults.push(await page.evaluate(() => performance.getEntriesByName('first-result')[0].startTime));
  return page;
}

const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs ?? 0));

async function waitForRun(page, before) {
  await page.waitForFunction((n) => Number(document.body.dataset.runs ?? 0) > n &&
    document.getElementById('results').getAttribute('aria-busy') === 'false', {}, before);
}

async function runAt(page, seed) {
  const before = await runs(page);
  await page.click('#seed', { clickCount: 3 });
  await page.keyboard.type(String(seed));
  await page.click('#run');
  await waitForRun(page, before);
}

// The file that the link `selector` downloads: its name and bytes.
async function download(page, selector) {
  const dir = fresh('download');
  await downloads.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  const begun = new Promise((resolve) => downloads.once('Browser.downloadWillBegin', resolve));
  const ended = new Promise((resolve, reject) => {
    const progress = (event) => {
      if (event.state === 'inProgress') return;
      downloads.off('Browser.downloadProgress', progress);
      if (event.state === 'completed') resolve();
      else reject(new Error(`the download of ${selector} was canceled`));
    };
    downloads.on('Browser.downloadProgress', progress);
  });
  await page.click(selector);
  const { suggestedFilename } = await begun;
  await ended;
  return { name: suggestedFilename, bytes: readFileSync(path.join(dir, suggestedFilename)) };
}

// babble-check's results as the page shows them.
function shownCheck(page) {
  return page.evaluate(() => {
    const read = (list) => [...list.children].filter((item) => item.querySelector(':scope > .finding'))
      .map((item) => {
        const finding = item.querySelector(':scope > .finding');
        const notes = item.querySelector(':scope > .notes');
        return { text: finding.textContent, offset: finding.dataset.offset,
          notes: notes ? read(notes) : [] };
      });
    const $ = (id) => document.getElementById(id);
    return {
      findings: read($('findings')),
      more: [...$('findings').children].filter((item) => !item.querySelector('.finding'))
        .map((item) => item.textContent),
      summary: [...$('summary').children].map((item) => item.textContent),
      status: $('check-status').textContent,
      error: $('check-error').hidden ? null : $('check-error').textContent,
    };
  });
}

const decode = (bytes) => new TextDecoder().decode(bytes);

// The panes of babble's outputs as the page shows them: the report (cut to
// its first lines when long), and the text's paragraphs.
function shownText(page) {
  return page.evaluate(() => ({
    report: document.getElementById('report').textContent,
    paragraphs: [...document.querySelectorAll('#text p')].map((paragraph) => paragraph.textContent),
  }));
}

// What they should show of the native outputs: the report with its lines
// ending in line feeds and ⇥ for its final tab, and a paragraph to each line
// of output.txt.
function expectedText(native) {
  const report = decode(native.report).replace(/\r\n/g, '\n').replace(/\t$/, '⇥');
  const lines = report.split('\n');
  return {
    report: lines.length <= kShownLines + 1 ? report : `${lines.slice(0, kShownLines).join('\n')}\n` +
      `… the first ${kShownLines.toLocaleString('en')} of ${(lines.length - 1).toLocaleString('en')} ` +
      'lines: the download holds them all.',
    paragraphs: native.output.length ? decode(native.output).split('\r\n') : ['output.txt is empty.'],
  };
}

// What the page should show of babble-check's document `report`.
function expectedCheck(native) {
  const status = `exit status ${native.checkStatus}`;
  let report;
  try {
    report = JSON.parse(native.checkStdout);
  } catch {
    return { findings: [], more: [], summary: [], status, error: native.checkStderr.trim() };
  }
  const as = (finding) => ({
    text: `${report.file}:${finding.line === null ? '' : `${finding.line}:${finding.column}:`} ` +
      `${finding.severity}: ${finding.message}`,
    offset: String(finding.offset ?? ''),
    notes: (finding.notes ?? []).map(as),
  });
  return {
    findings: report.findings.map(as),
    more: report.omitted > 0 ? [`${report.omitted} more not listed`] : [],
    summary: report.summary.lines,
    status,
    error: null,
  };
}

// The page's results for its list at `seed` against the native programs'
// for `bytes`.
async function compare(page, bytes, seed) {
  await runAt(page, seed);
  const expected = nativeRun(bytes, seed);
  const report = await download(page, '#download-report');
  assert.equal(report.name, 'inventory.txt');
  assert.ok(report.bytes.equals(expected.report), `the report at seed ${seed} differs`);
  const output = await download(page, '#download-text');
  assert.equal(output.name, 'output.txt');
  assert.ok(output.bytes.equals(expected.output), `output.txt at seed ${seed} differs`);
  const shownStatus = await page.$eval('#report-size', (element) => element.textContent);
  assert.match(shownStatus, new RegExp(`exit status ${expected.status}$`));
  assert.deepEqual(await shownText(page), expectedText(expected), `the text at seed ${seed}`);
  assert.deepEqual(await shownCheck(page), expectedCheck(expected), `babble-check at seed ${seed}`);
}

async function openFile(page, name, bytes) {
  const file = path.join(fresh('file'), name);
  writeFileSync(file, bytes);
  const before = await runs(page);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-file')]);
  await chooser.accept([file]);
  await waitForRun(page, before);
}

// Nothing the page must not do happened, and the page is closed.
async function close(page) {
  const trouble = page.trouble;
  await page.close();
  assert.deepEqual(trouble, []);
}

// The README's sections that the page links to, by their headings.
function readmeLinks() {
  const page = readFileSync(path.join(args.source, 'web', 'site', 'index.html'), 'utf8');
  return [...page.matchAll(/href="README\.txt#:~:text=([^"]+)"/g)].map((link) => decodeURIComponent(link[1]));
}

const cases = {
  async 'the page\'s links name sections of the README'() {
    const headings = readFileSync(path.join(args.source, 'README.md'), 'utf8').split('\n');
    const links = readmeLinks();
    assert.ok(links.length > 0);
    for (const heading of links) assert.ok(headings.includes(heading), heading);
  },

  async 'examples/input.txt, loaded at first, at three seeds'() {
    const page = await open();
    assert.equal(await page.$eval('#editor', (editor) => editor.value), inputTxt.toString());
    assert.equal(await page.$eval('#lossy', (note) => note.hidden), true);
    for (const seed of kSeeds) await compare(page, inputTxt, seed);
    await close(page);
  },

  async 'examples/wordnet.txt, loaded offline once the page is, at three seeds; then input.txt'() {
    const page = await open();
    await page.setOfflineMode(true);
    const before = await runs(page);
    await page.click('#load-wordnet');
    await waitForRun(page, before);
    for (const seed of kSeeds) await compare(page, wordnetTxt, seed);
    wordnetRuns = await page.evaluate((n) => ['babble', 'babble-check'].map((name) =>
      performance.getEntriesByName(name).slice(-n).map((entry) => entry.duration)), kSeeds.length);
    const again = await runs(page);
    await page.click('#load-example');
    await waitForRun(page, again);
    assert.equal(await page.$eval('#editor', (editor) => editor.value), inputTxt.toString());
    await page.setOfflineMode(false);
    await close(page);
  },

  async 'a faulty file keeps its bytes, with a note, at three seeds'() {
    const page = await open();
    await openFile(page, 'faulty.txt', faulty);
    const note = await page.$eval('#lossy', (shown) => (shown.hidden ? null : shown.textContent));
    assert.match(note, new RegExp(`carriage returns and bytes that are not UTF-8.* ${faulty.length} bytes`));
    for (const seed of kSeeds) await compare(page, faulty, seed);
    await close(page);
  },

  async 'a UTF-8 file with a byte order mark shows as it is, with no note'() {
    const marked = Buffer.from('\ufeff<nouns 2> café naïve\n<verbs 1> sees\n');
    const page = await open();
    await openFile(page, 'marked.txt', marked);
    const shown = await page.evaluate(() => ({ text: document.getElementById('editor').value,
      lossy: !document.getElementById('lossy').hidden }));
    assert.deepEqual(shown, { text: marked.toString(), lossy: false });
    await compare(page, marked, kSeeds[0]);
    await close(page);
  },

  async 'a report too long to show whole is cut in the page, not in its download'() {
    const nouns = Array.from({ length: 12000 }, (_, i) => `noun${i}`);
    const long = Buffer.from(`<nouns ${nouns.length}> ${nouns.join(' ')}\n<verbs 1> sees\n`);
    const page = await open();
    await openFile(page, 'long.txt', long);
    await compare(page, long, kSeeds[0]);
    await close(page);
  },

  // Each mistake lies past bytes that the editor shows otherwise: the faulty
  // list's CR LF line ends and its byte that is not UTF-8; then such a byte
  // and a lone carriage return, which ends a line in the editor but not for
  // babble-check, before a mistake on the file's first line. And, in a file
  // shown as it is, a column counts the two bytes of an é.
  async 'a finding clicked puts the cursor at its place, and its line and column are the file\'s'() {
    const cases = [
      { bytes: faulty, at: 'and' },
      { bytes: Buffer.from('<nouns 2> \xffdog cat\r<verb 1> sees\n<verbs 1> runs\n', 'latin1'), at: '<verb ' },
      { bytes: Buffer.from('<nouns 2> café dog <verb 1> sees\n<verbs 1> runs\n'), at: '<verb ' },
      // A byte order mark, a sequence cut short, a U+FFFD of the file's own,
      // a pair of UTF-16 halves, and an encoded half alone.
      { bytes: Buffer.from('\xef\xbb\xbf<nouns 3> \xe2\x82 \xef\xbf\xbd\xf0\x9f\x98\x80 ' +
        '\xed\xa0\x80cat\r\n<verb 1> sees\r\n<verbs 1> runs\r\n', 'latin1'), at: '<verb ' },
    ];
    for (const { bytes, at } of cases) {
      const page = await open();
      await openFile(page, 'faulty.txt', bytes);
      const report = JSON.parse(nativeRun(bytes, 0).checkStdout);
      const finding = report.findings.find((found) => found.offset === bytes.indexOf(at));
      assert.ok(finding, `babble-check finds a mistake at '${at}'`);
      const links = await page.$$('#findings > li > a.finding');
      await links[report.findings.indexOf(finding)].click();
      const shown = () => page.evaluate(() => {
        const editor = document.getElementById('editor');
        return { focused: document.activeElement === editor, start: editor.selectionStart,
          end: editor.selectionEnd, text: editor.value, marked: !document.getElementById('mark').hidden,
          caret: document.getElementById('caret').textContent,
          status: document.getElementById('status').textContent };
      });
      const { text, ...cursor } = await shown();
      const index = text.indexOf(at);
      assert.deepEqual(cursor, { focused: true, start: index, end: index, marked: true,
        caret: `Line ${finding.line}, column ${finding.column}`,
        status: `Cursor at line ${finding.line}, column ${finding.column}: ${finding.message}` });
      // A step to the right is a byte further on the file's line.
      await page.keyboard.press('ArrowRight');
      const moved = await shown();
      assert.deepEqual([moved.start, moved.caret],
        [index + 1, `Line ${finding.line}, column ${finding.column + 1}`]);
      await close(page);
    }
  },

  // A finding of the list as it was is no place in the list as it is: the
  // edit and the click come at once, before any run, and the cursor stays.
  // With a seed that is no number babble cannot run, but the list is
  // checked again, and its findings lead to their places.
  async 'a finding of a list since edited moves nothing, and a list is checked without a seed'() {
    const page = await open();
    const bytes = Buffer.from('<nouns 2> dog cat\r\n<verbs 1> runs\r\n<verb 1> sees\r\n');
    await openFile(page, 'faulty.txt', bytes);
    await page.click('#seed', { clickCount: 3 });
    await page.keyboard.type('x');
    const stale = await page.evaluate(() => {
      const editor = document.getElementById('editor');
      editor.value = `      ${editor.value}`;
      editor.setSelectionRange(0, 0);
      editor.dispatchEvent(new Event('input'));
      document.querySelector('#findings a.finding').click();
      return { start: editor.selectionStart, dimmed: document.getElementById('findings').classList.contains('stale'),
        status: document.getElementById('status').textContent };
    });
    assert.deepEqual(stale, { start: 0, dimmed: true,
      status: 'The list has changed since babble-check ran: its findings are out of date until it runs again.' });
    await page.waitForFunction(() => !document.getElementById('findings').classList.contains('stale') &&
      document.getElementById('results').getAttribute('aria-busy') === 'false');
    const report = JSON.parse(nativeRun(Buffer.concat([Buffer.from('      '), bytes]), 0).checkStdout);
    const finding = report.findings.find((found) => found.message.includes("'<verb'"));
    assert.ok(finding, 'babble-check finds the misspelt tag');
    const links = await page.$$('#findings > li > a.finding');
    await links[report.findings.indexOf(finding)].click();
    const moved = await page.evaluate(() => ({
      start: document.getElementById('editor').selectionStart,
      status: document.getElementById('status').textContent }));
    assert.deepEqual(moved, { start: '      <nouns 2> dog cat\n<verbs 1> runs\n'.length,
      status: `Cursor at line ${finding.line}, column ${finding.column}: ${finding.message}` });
    await close(page);
  },

  async 'a shared link restores the list and the seed'() {
    const page = await open();
    await openFile(page, 'faulty.txt', faulty);
    await runAt(page, kSeeds[2]);
    await page.click('#share');
    await page.waitForFunction(() => !document.getElementById('share-link').hidden);
    const link = await page.$eval('#share-link', (field) => field.value);
    assert.ok(link.length <= 65536 && link.startsWith(`${server.origin}/#seed=${kSeeds[2]}&z=`), link);
    const editorText = await page.$eval('#editor', (editor) => editor.value);
    await close(page);

    const opened = await open(link);
    const restored = await opened.evaluate(() => ({
      text: document.getElementById('editor').value,
      seed: document.getElementById('seed').value,
      lossy: !document.getElementById('lossy').hidden,
    }));
    assert.deepEqual(restored, { text: editorText, seed: String(kSeeds[2]), lossy: true });
    await compare(opened, faulty, kSeeds[2]);
    await close(opened);
  },

  async 'a browser that cannot compress makes a plain link, and refuses a compressed one'() {
    const withoutStreams = () => {
      delete window.CompressionStream;
      delete window.DecompressionStream;
    };
    const page = await open(undefined, { before: withoutStreams });
    await openFile(page, 'faulty.txt', faulty);
    await runAt(page, kSeeds[1]);
    await page.click('#share');
    await page.waitForFunction(() => !document.getElementById('share-link').hidden);
    const link = await page.$eval('#share-link', (field) => field.value);
    assert.ok(link.startsWith(`${server.origin}/#seed=${kSeeds[1]}&list=`), link);
    await close(page);

    const deflated = deflateRawSync(faulty).toString('base64url');
    const refusing = await open(`${server.origin}/#seed=1&z=${deflated}`, { before: withoutStreams });
    assert.equal(await refusing.$eval('#source', (source) => source.textContent),
      'This link cannot be opened: this browser cannot open a compressed link. ' +
      'Loaded examples/input.txt instead.');
    await close(refusing);

    const opened = await open(link);
    assert.equal(await opened.$eval('#seed', (field) => field.value), String(kSeeds[1]));
    await compare(opened, faulty, kSeeds[1]);
    await close(opened);
  },

  async 'a damaged link says so and loads the example'() {
    const page = await open(`${server.origin}/#seed=1&z=AAAA*`);
    assert.equal(await page.$eval('#source', (source) => source.textContent),
      'This link cannot be opened: the link is damaged. Loaded examples/input.txt instead.');
    assert.equal(await page.$eval('#editor', (editor) => editor.value), inputTxt.toString());
    await close(page);
  },

  async 'words that look like script show as text and run nothing'() {
    const page = await open();
    const before = await runs(page);
    await page.$eval('#editor', (editor) => editor.select());
    await page.keyboard.type(scriptLike);
    await waitForRun(page, before);
    const shown = await page.evaluate(() => ({
      pwned: window.pwned,
      elements: document.querySelectorAll('#results :is(img, script, svg, iframe)').length,
      report: document.getElementById('report').textContent,
    }));
    assert.equal(shown.pwned, undefined);
    assert.equal(shown.elements, 0);
    for (const word of scriptWords) {
      assert.ok(shown.report.includes(`\n${word}\n`), `${word} shows in the report`);
    }
    await compare(page, Buffer.from(scriptLike), kSeeds[0]);
    await close(page);
  },

  async 'the clock button takes the current second'() {
    const page = await open();
    const before = Math.floor(Date.now() / 1000);
    const runsBefore = await runs(page);
    await page.click('#now');
    await waitForRun(page, runsBefore);
    const seed = Number(await page.$eval('#seed', (field) => field.value));
    assert.ok(seed >= before && seed <= Math.floor(Date.now() / 1000), `seed ${seed}`);
    await close(page);
  },

  // The example with two mistakes in it, at a fixed seed, the second
  // finding clicked.
  async 'screenshots at a desktop\'s width and a phone\'s'() {
    const mistaken = Buffer.from(inputTxt.toString().replace('<adverbs', '<adverb')
      .replace(/<articles \d+>/, '<articles four>'));
    const sizes = { 'web-page.png': { width: 1280, height: 900 },
      'web-page-phone.png': { width: 390, height: 844, isMobile: true, hasTouch: true } };
    for (const [name, viewport] of Object.entries(sizes)) {
      const page = await open(undefined, { viewport });
      await openFile(page, 'input.txt', mistaken);
      await runAt(page, kSeeds[1]);
      await page.click('#findings > li:nth-child(2) > a');
      await page.screenshot({ path: path.join(args.out, name), fullPage: true });
      await close(page);
    }
  },
};

let passed = 0;
let failed = 0;
try {
  browser = await launch(puppeteer, args.chromium, fresh('chromium'));
  downloads = await browser.target().createCDPSession();
  for (const [name, body] of Object.entries(cases)) {
    try {
      await body();
      ++passed;
      console.log(`ok - ${name}`);
    } catch (error) {
      ++failed;
      console.log(`not ok - ${name}\n${error.stack}`);
    }
  }
} finally {
  await browser?.close();
  server.stop();
  rmSync(scratch, { recursive: true, force: true });
}
const ms = (list) => list.map((each) => each.toFixed(1)).join(', ');
console.log(`first result, ms after the page began to load: ${ms(firstResults)} (the first uncached)`);
if (wordnetRuns) {
  console.log(`examples/wordnet.txt, ms a run: babble ${ms(wordnetRuns[0])}, ` +
    `babble-check ${ms(wordnetRuns[1])}`);
}
const files = [...fetched].map((file) => readFileSync(path.join(args.site, file === '/' ? 'index.html' : file)));
const total = (size) => files.reduce((sum, bytes) => sum + size(bytes), 0);
console.log(`fetched: ${files.length} files, ${total((bytes) => bytes.length)} bytes, ` +
  `${total((bytes) => gzipSync(bytes).length)} gzipped`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
