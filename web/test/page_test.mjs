// The web page, driven in headless Chromium as a user drives it, served by
// web/serve.py as the README says. The cases come in groups, each run by a
// test of its own in a browser of its own, so that they run side by side:
//
//   exact    the downloads, panes and findings of the example lists, faulty
//            files, a long report and words like script must be the native
//            programs' (run with their clock pinned) at three seeds, one
//            past 2^31
//   links    the clock button, shared links (compressed, plain, padded)
//            and the README's sections the page links to
//   editor   findings placed in the editor, edits that keep the file's
//            other bytes, all selected and replaced, undo of a list
//            replaced, also twice at once
//   keys     the keys in a list longer than the editor's window, work kept
//            over a reload and in the address, a damaged link, all
//            findings, F8 and the run shortcut, the copy buttons, the
//            gutter and wrapping
//   limits   a link that counts two billion words, runs at their limit,
//            a file larger than the page takes
//   big      a 10 MB list with no long task (and one of one line),
//            keystroke to result on 1 MB
//   layout   the layout at 390 px, the regions and the borders' contrast,
//            and the screenshots
//   served   the headers serve.py sends, the folder's README, a program
//            it cannot send, a frame refused, and the figures of the
//            page's speed as served
//   fixes    each finding's rule and fix, a fix made from one finding,
//            "Fix all" with and without the guesses, byte for byte what
//            babble-check --fix writes, and each undone
//
// Every page must keep to its Content-Security-Policy, ask nothing of any
// other origin and raise no error.
//
// node page_test.mjs --group NAME --site DIR --source DIR --babble EXE
//   --check EXE --chromium EXE --libfaketime SO --python EXE --driver DIR
//   --out DIR

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { deflateRawSync, gunzipSync } from 'node:zlib';
import { launch, loadDriver, runNative, serve } from './harness.mjs';

const option = { type: 'string' };
const { values: args } = parseArgs({
  options: { group: option, site: option, source: option, babble: option, check: option, chromium: option,
    libfaketime: option, python: option, driver: option, out: option },
});
// The page's own way of writing sizes, for the lines that tell what a cut
// pane leaves out.
const { count, size } = await import(pathToFileURL(path.join(args.site, 'results.js')).href);

const kSeeds = [12345, 1700000000, 3000000000];
const kHeadLines = 10000;  // of a stream, in its pane
const kHeadBytes = 1 << 18;
const examples = path.join(args.source, 'examples');
const inputTxt = readFileSync(path.join(examples, 'input.txt'));
const wordnetTxt = readFileSync(path.join(examples, 'wordnet.txt'));

// Mistakes babble-check warns of (one with a note), in a file that a text
// box cannot show as it is: CR LF line ends and a byte that is not UTF-8.
const faulty = Buffer.from(
  '<nouns 3> dog cat bird\r\n<verb 2> sees chases\r\n<verbs 2> \xffsees chases\r\n' +
  '<adjectives 3> red quiet\r\n<articles 1> the\r\n<conjunctions and\r\n' +
  '<adverbs 2> oddly softly\r\n<nouns 2> fox owl\r\n', 'latin1');

// Words that would run script if the page took them for HTML.
const scriptWords = ['<img/src=x/onerror=window.pwned=1>', '<script>window.pwned=2</script>',
  '<svg/onload=window.pwned=3>', '&lt;b&gt;&amp;', '<iframe/srcdoc=<script>window.pwned=4</script>>'];
const scriptLike = `<nouns 4> ${scriptWords.slice(0, 4).join(' ')}\n<verbs 1> ${scriptWords[4]}\n`;

// A valid list of about `bytes` bytes: nouns eight to a line.
function bigList(bytes) {
  const words = [];
  let length = 0;
  for (let i = 0; length < bytes; ++i) {
    const word = `noun${i}`;
    words.push(word);
    length += word.length + 1;
  }
  const lines = [];
  for (let i = 0; i < words.length; i += 8) lines.push(words.slice(i, i + 8).join(' '));
  return Buffer.from(`<nouns ${words.length}>\n${lines.join('\n')}\n<verbs 2> sees hears\n` +
    '<articles 1> the\n<adjectives 1> red\n<conjunctions 1> and\n<adverbs 1> slowly\n');
}

const puppeteer = loadDriver(path.join(args.source, 'web'), args.driver);
// Every file the test makes goes below this, removed at the end.
const scratch = mkdtempSync(path.join(tmpdir(), `babble-web-${args.group}-`));
const fresh = (name) => mkdtempSync(path.join(scratch, `${name}-`));
const nativeRun = (bytes, seed, checkArgs) => runNative(args, scratch, bytes, seed, checkArgs);
// babble-check alone on `bytes` as standard input: its status and outputs.
function nativeCheck(bytes, checkArgs) {
  const ran = spawnSync(args.check, [...checkArgs, '-'], { input: bytes, maxBuffer: 1 << 30 });
  if (ran.error) throw ran.error;
  return ran;
}
const server = await serve(args.python, path.join(args.source, 'web', 'serve.py'), args.site);
const profile = fresh('chromium');
let browser;
let downloads;
const figures = [];

// A fresh page at `address` (the site's own by default), watched for
// anything it must not do, once its first run has ended. `before` runs in
// the page before any of its own scripts. A page opened in the browser's
// own context finds nothing kept there by another (the site's storage is
// cleared first, its cache not, so that the programs load as they do on a
// second visit); one given a `context` finds what that context keeps.
// `answer(request)`, if given, answers or continues each request the page
// makes (the browser's cache is then not used).
async function open(address = `${server.origin}/`,
  { viewport = { width: 1280, height: 900 }, before = null, context = null, wait = true, answer = null } = {}) {
  const page = await (context ?? browser.defaultBrowserContext()).newPage();
  if (answer) {
    await page.setRequestInterception(true);
    page.on('request', answer);
  }
  if (context === null) {
    const session = await page.createCDPSession();
    await session.send('Storage.clearDataForOrigin', { origin: server.origin, storageTypes: 'all' });
    await session.detach();
  }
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
  page.on('request', (sent) => {
    const url = sent.url();
    if (!url.startsWith(`${server.origin}/`) && !/^(data|blob):/.test(url)) {
      page.trouble.push(`request outside the site: ${url}`);
    }
  });
  await page.evaluateOnNewDocument(() => {
    addEventListener('securitypolicyviolation', (event) => {
      console.error(`Content-Security-Policy: ${event.violatedDirective} ${event.blockedURI}`);
    });
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longTasks.push(entry.duration);
    }).observe({ type: 'longtask' });
  });
  await page.goto(address);
  if (wait) await settled(page, 0);
  return page;
}

const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs ?? 0));

// Resolves once a run after the `before`-th has ended and the panes show
// the list and seed in the editor.
async function settled(page, before, timeout = 30000) {
  await page.waitForFunction((n) => Number(document.body.dataset.runs ?? 0) > n &&
    document.getElementById('results').getAttribute('aria-busy') === 'false' &&
    !document.querySelector('.pane.stale'), { timeout }, before);
}

// Runs the page at `seed`, set in its field as a paste sets it (the tests
// of the field itself type in it).
async function runAt(page, seed) {
  const before = await runs(page);
  await page.$eval('#seed', (field, value) => {
    field.value = value;
    field.dispatchEvent(new Event('input'));
  }, String(seed));
  await page.click('#run');
  await settled(page, before);
}

// The file that the link `selector` downloads: its name and bytes.
async function download(page, selector) {
  const dir = fresh('download');
  const context = page.browserContext().id;
  await downloads.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true,
    ...(context ? { browserContextId: context } : {}) });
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
const lineFeeds = (bytes) => bytes.reduce((n, byte) => n + (byte === 10 ? 1 : 0), 0);

// The panes of babble's outputs as the page shows them.
function shownText(page) {
  return page.evaluate(() => ({
    report: document.getElementById('report').textContent,
    paragraphs: [...document.querySelectorAll('#text p')].map((paragraph) => paragraph.textContent),
  }));
}

// What the report's pane should show of the native `report`: its lines
// ending in line feeds and ⇥ for its final tab; a long one cut after its
// first kHeadLines lines (or kHeadBytes), with a line that tells the rest.
function expectedReport(report) {
  let head = report.subarray(0, Math.min(report.length, kHeadBytes));
  for (let i = 0, lines = 0; i < head.length; ++i) {
    if (head[i] === 10 && ++lines === kHeadLines) head = head.subarray(0, i + 1);
  }
  if (head.length === report.length) return decode(report).replace(/\r\n/g, '\n').replace(/\t$/, '⇥');
  head = head.subarray(0, head.lastIndexOf(10) + 1);
  const lines = lineFeeds(head);
  return `${decode(head).replace(/\r\n/g, '\n')}… ${count(lineFeeds(report) - lines, 'more line', 'more lines')}, ` +
    `${size(report.length - head.length)}: download the report for all of it.`;
}

// And what the text's pane should show of the native `output`: a
// paragraph to each line, its first kHeadBytes only when it is longer.
function expectedParagraphs(output) {
  if (output.length === 0) return ['output.txt is empty.'];
  const head = output.subarray(0, kHeadBytes);
  const paragraphs = decode(head).split('\r\n');
  if (head.length === output.length) return paragraphs;
  const lines = lineFeeds(output) - (paragraphs.length - 1);
  const rest = size(output.length - head.length);
  return [...paragraphs, `… ${lines > 0 ? `${count(lines, 'more line', 'more lines')}, ${rest}` : `${rest} more`}: ` +
    'download output.txt for all of it.'];
}

function expectedText(native) {
  return { report: expectedReport(native.report), paragraphs: expectedParagraphs(native.output) };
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
      `${finding.severity}: ${finding.message}${finding.rule ? ` [${finding.rule}]` : ''}`,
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
async function compare(page, bytes, seed, checkArgs) {
  await runAt(page, seed);
  const expected = nativeRun(bytes, seed, checkArgs);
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
  await settled(page, before);
}

// Nothing the page must not do happened, and the page is closed.
async function close(page) {
  const trouble = page.trouble;
  await page.close();
  assert.deepEqual(trouble, []);
}

// The largest resident memory of one of this browser's renderers, in MB.
function rendererMemory() {
  let most = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!command.includes('--type=renderer') || !command.includes(profile)) continue;
      const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (rss) most = Math.max(most, Number(rss[1]) / 1024);
    } catch {
      // The process ended as it was read.
    }
  }
  return most;
}

// How long the page takes to answer, on the clock: a frame, as when its
// thread is free.
async function answers(page) {
  const start = Date.now();
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  return Date.now() - start;
}

const longTasks = (page) => page.evaluate(() => window.longTasks.splice(0));

const groups = {};

groups.exact = {
  async 'examples/input.txt, loaded at first, at three seeds'() {
    const page = await open();
    assert.equal(await page.$eval('#editor', (editor) => editor.value), inputTxt.toString());
    for (const seed of kSeeds) await compare(page, inputTxt, seed);
    await close(page);
  },

  async 'examples/wordnet.txt, loaded offline once the page is, at three seeds; then input.txt'() {
    const page = await open();
    // The page is loaded once it has fetched wordnet.txt too, which it
    // asks for after its first result: offline before that fetch is
    // under way, it has no wordnet.txt.
    await page.waitForFunction(() => performance.getEntriesByType('resource')
      .some((entry) => entry.name.endsWith('/examples/wordnet.txt')));
    await page.setOfflineMode(true);
    const before = await runs(page);
    await page.click('#load-wordnet');
    await settled(page, before);
    for (const seed of kSeeds) await compare(page, wordnetTxt, seed);
    const again = await runs(page);
    await page.click('#load-example');
    await settled(page, again);
    assert.equal(await page.$eval('#editor', (editor) => editor.value), inputTxt.toString());
    await page.setOfflineMode(false);
    await close(page);
  },

  // CR LF line ends and a byte that is not UTF-8 are the file's own: the
  // editor shows them (the line end as a line end, the byte as �) and
  // babble runs on them as they are.
  async 'a faulty file keeps its bytes, at three seeds'() {
    const page = await open();
    await openFile(page, 'faulty.txt', faulty);
    const shown = await page.$eval('#editor', (editor) => editor.value);
    assert.equal(shown, faulty.toString('latin1').replace(/\r\n/g, '\n').replace('\xff', '\ufffd'));
    // The � is boxed where it stands, on the third line.
    const boxes = await page.$$eval('#marks .mark-byte', (found) => found.map((box) => Math.round(box.offsetTop / box.offsetHeight)));
    assert.deepEqual(boxes, [2]);
    for (const seed of kSeeds) await compare(page, faulty, seed);
    await close(page);
  },

  async 'a UTF-8 file with a byte order mark shows as it is'() {
    const marked = Buffer.from('\ufeff<nouns 2> café naïve\n<verbs 1> sees\n');
    const page = await open();
    await openFile(page, 'marked.txt', marked);
    assert.equal(await page.$eval('#editor', (editor) => editor.value), marked.toString());
    await compare(page, marked, kSeeds[0]);
    await close(page);
  },

  // Cut by its lines, and by its bytes: one word of 300 KB.
  async 'a report too long to show whole is cut in the page, not in its download'() {
    const nouns = Array.from({ length: 12000 }, (_, i) => `noun${i}`);
    const long = Buffer.from(`<nouns ${nouns.length}> ${nouns.join(' ')}\n<verbs 1> sees\n`);
    const wide = Buffer.from(`<nouns 2> ${'w'.repeat(300000)} cat\n<verbs 1> sees\n`);
    const page = await open();
    for (const [name, bytes] of [['long.txt', long], ['wide.txt', wide]]) {
      await openFile(page, name, bytes);
      await compare(page, bytes, kSeeds[0]);
    }
    await close(page);
  },

  async 'words that look like script show as text and run nothing'() {
    const page = await open();
    await openFile(page, 'script.txt', Buffer.from(scriptLike));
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
};

groups.links = {
  async 'the clock button takes the current second'() {
    const page = await open();
    const before = Math.floor(Date.now() / 1000);
    const runsBefore = await runs(page);
    await page.click('#now');
    await settled(page, runsBefore);
    const seed = Number(await page.$eval('#seed', (field) => field.value));
    assert.ok(seed >= before && seed <= Math.floor(Date.now() / 1000), `seed ${seed}`);
    await close(page);
  },

  async 'a shared link restores the list and the seed exactly'() {
    const page = await open();
    await openFile(page, 'faulty.txt', faulty);
    await runAt(page, kSeeds[2]);
    await page.click('#share');
    await page.waitForFunction(() => !document.getElementById('share-link').hidden);
    const link = await page.$eval('#share-link', (field) => field.value);
    assert.ok(link.length <= 65536 && link.startsWith(`${server.origin}/#seed=${kSeeds[2]}&z=`), link);
    await close(page);

    const context = await browser.createBrowserContext();
    const opened = await open(link, { context });
    assert.equal(await opened.$eval('#seed', (field) => field.value), String(kSeeds[2]));
    await compare(opened, faulty, kSeeds[2]);
    await close(opened);
    await context.close();
  },

  // And base64 with its padding, and plain base64's alphabet, are read.
  async 'a browser that cannot compress makes a plain link, and refuses a compressed one'() {
    const withoutStreams = () => {
      delete window.CompressionStream;
      delete window.DecompressionStream;
    };
    const context = await browser.createBrowserContext();
    const page = await open(undefined, { before: withoutStreams, context });
    await openFile(page, 'faulty.txt', faulty);
    await runAt(page, kSeeds[1]);
    await page.click('#share');
    await page.waitForFunction(() => !document.getElementById('share-link').hidden);
    const link = await page.$eval('#share-link', (field) => field.value);
    assert.ok(link.startsWith(`${server.origin}/#seed=${kSeeds[1]}&list=`), link);
    await close(page);

    const deflated = deflateRawSync(faulty).toString('base64url');
    const refusing = await open(`${server.origin}/#seed=1&z=${deflated}`, { before: withoutStreams, context });
    assert.equal(await refusing.$eval('#notice', (notice) => notice.textContent),
      'This link cannot be opened: this browser cannot open a compressed link. Nothing was loaded in place ' +
      'of your list, and the address keeps the link as it came.');
    await close(refusing);
    await context.close();

    for (const address of [link, `${server.origin}/#seed=${kSeeds[1]}&list=${faulty.toString('base64')}`]) {
      const fresh = await browser.createBrowserContext();
      const opened = await open(address, { context: fresh });
      assert.equal(await opened.$eval('#seed', (field) => field.value), String(kSeeds[1]));
      await compare(opened, faulty, kSeeds[1]);
      await close(opened);
      await fresh.close();
    }
  },

  async 'the page\'s links name sections of babble\'s README'() {
    const headings = readFileSync(path.join(args.source, 'README.md'), 'utf8').split('\n');
    const page = readFileSync(path.join(args.source, 'web', 'site', 'index.html'), 'utf8');
    const links = [...page.matchAll(/href="babble-README\.txt#:~:text=([^"]+)"/g)]
      .map((link) => decodeURIComponent(link[1]));
    assert.ok(links.length > 0);
    for (const heading of links) assert.ok(headings.includes(heading), heading);
  },
};

// The editor's state as the page shows it.
const shownEditor = (page) => page.evaluate(() => {
  const editor = document.getElementById('editor');
  return { focused: document.activeElement === editor, start: editor.selectionStart, end: editor.selectionEnd,
    text: editor.value, marked: document.querySelectorAll('#marks .mark-line.current').length,
    caret: document.getElementById('caret').textContent, status: document.getElementById('status').textContent };
});

// Presses `keys` (names as puppeteer has them) one after another, with
// `modifier` held if given.
async function press(page, keys, modifier = null) {
  if (modifier) await page.keyboard.down(modifier);
  for (const key of keys) await page.keyboard.press(key);
  if (modifier) await page.keyboard.up(modifier);
}

// Types `text` into the editor at the start of line `line` (from 1), as a
// person does, and waits for the run it makes.
async function typeAtLine(page, line, text) {
  await page.focus('#editor');
  await press(page, ['Home'], 'Control');
  for (let i = 1; i < line; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Home');
  const before = await runs(page);
  await page.keyboard.type(text);
  await settled(page, before);
}

const many = (n) => Buffer.from(`<nouns 2> dog cat\n<verbs 1> sees\n${'<verb 1> x\n'.repeat(n)}`);

groups.editor = {
  // Each mistake lies past bytes that the editor shows otherwise: the faulty
  // list's CR LF line ends and its byte that is not UTF-8; then such a byte
  // and a lone carriage return, which ends a line in a text box but not for
  // babble-check, before a mistake on the file's first line. And a column
  // counts the two bytes of an é.
  async 'a finding clicked puts the cursor at its place, marked, and its line and column are the file\'s'() {
    const cases = [
      { bytes: faulty, at: 'and' },
      { bytes: Buffer.from('<nouns 2> \xffdog cat\r<verb 1> sees\n<verbs 1> runs\n', 'latin1'), at: '<verb ' },
      { bytes: Buffer.from('<nouns 2> café dog <verb 1> sees\n<verbs 1> runs\n'), at: '<verb ' },
      // A byte order mark, a sequence cut short, a U+FFFD of the file's own,
      // a pair of UTF-16 halves, and an encoded half alone.
      { bytes: Buffer.from('\xef\xbb\xbf<nouns 3> \xe2\x82 \xef\xbf\xbd\xf0\x9f\x98\x80 ' +
        '\xed\xa0\x80cat\r\n<verb 1> sees\r\n<verbs 1> runs\r\n', 'latin1'), at: '<verb ' },
    ];
    const page = await open();
    for (const { bytes, at } of cases) {
      await openFile(page, 'faulty.txt', bytes);
      const report = JSON.parse(nativeRun(bytes, 0).checkStdout);
      const finding = report.findings.find((found) => found.offset === bytes.indexOf(at));
      assert.ok(finding, `babble-check finds a mistake at '${at}'`);
      const buttons = await page.$$('#findings > li > button.finding');
      await buttons[report.findings.indexOf(finding)].click();
      const { text, ...cursor } = await shownEditor(page);
      const index = text.indexOf(at);
      assert.deepEqual(cursor, { focused: true, start: index, end: index, marked: 1,
        caret: `Line ${finding.line}, column ${finding.column}`,
        status: `Cursor at line ${finding.line}, column ${finding.column}: ${finding.message}` });
      // A step to the right is a byte further on the file's line.
      await page.keyboard.press('ArrowRight');
      const moved = await shownEditor(page);
      assert.deepEqual([moved.start, moved.caret], [index + 1, `Line ${finding.line}, column ${finding.column + 1}`]);
      // Its line shows under it, its token marked.
      const excerpt = await page.$eval('#findings .excerpt', (shown) => shown.querySelector('mark').textContent);
      assert.equal(excerpt, at.trim());
    }
    await close(page);
  },

  // The edit and the click come at once, before any run, and the cursor
  // stays. With a seed that is no number babble cannot run, its panes say
  // so, but the list is checked again, and its findings lead to their places.
  async 'a finding of a list since edited moves nothing, and a list is checked without a seed'() {
    const page = await open();
    const bytes = Buffer.from('<nouns 2> dog cat\r\n<verbs 1> runs\r\n<verb 1> sees\r\n');
    await openFile(page, 'faulty.txt', bytes);
    await page.click('#seed', { clickCount: 3 });
    await page.keyboard.type('x');
    const stale = await page.evaluate(() => {
      const editor = document.getElementById('editor');
      editor.value = `      ${editor.value}`;
      editor.setSelectionRange(6, 6);
      editor.dispatchEvent(new Event('input'));
      document.querySelector('#findings button.finding').click();
      return { start: editor.selectionStart, stale: document.getElementById('check-pane').classList.contains('stale'),
        status: document.getElementById('status').textContent };
    });
    assert.deepEqual(stale, { start: 6, stale: true,
      status: 'The list has changed since babble-check ran: its findings are out of date until it runs again.' });
    await page.waitForFunction(() => !document.getElementById('check-pane').classList.contains('stale') &&
      document.getElementById('results').getAttribute('aria-busy') === 'false');
    const shown = await page.evaluate(() => ({ status: document.getElementById('status').textContent,
      stale: document.getElementById('report-pane').classList.contains('stale'),
      note: document.querySelector('#report-pane .stale-note').textContent }));
    const report = JSON.parse(nativeRun(Buffer.concat([Buffer.from('      '), bytes]), 0).checkStdout);
    assert.deepEqual(shown, { status: 'The seed must be a whole number from 0 to 4294967295. babble-check found ' +
      `${count(report.warnings, 'warning', 'warnings')} and ${count(report.notes, 'note', 'notes')}.`,
      stale: true, note: 'no run: the seed is not valid' });
    const finding = report.findings.find((found) => found.message.includes("'<verb'"));
    const buttons = await page.$$('#findings > li > button.finding');
    await buttons[report.findings.indexOf(finding)].click();
    const moved = await shownEditor(page);
    assert.deepEqual([moved.start, moved.status], ['      <nouns 2> dog cat\n<verbs 1> runs\n'.length,
      `Cursor at line ${finding.line}, column ${finding.column}: ${finding.message}`]);
    await close(page);
  },

  // Typed at the start of the faulty list's second line, a word and a line
  // break: the break is the file's CR LF, and every other byte stays.
  async 'an edit changes the bytes it touches and no others'() {
    const page = await open();
    await openFile(page, 'faulty.txt', faulty);
    await typeAtLine(page, 2, 'x\n');
    const at = faulty.indexOf('<verb ');
    const edited = Buffer.concat([faulty.subarray(0, at), Buffer.from('x\r\n'), faulty.subarray(at)]);
    await compare(page, edited, kSeeds[0]);
    // And back, with the keys.
    await page.focus('#editor');
    await press(page, ['z'], 'Control');
    const before = await runs(page);
    await settled(page, before - 1);
    await compare(page, faulty, kSeeds[0]);
    await close(page);
  },
};

// Undo, in a group of its own: the editor's tests are the longest, and the
// groups run side by side.
groups.undo = {
  // The window holds a few hundred rows: Ctrl+A takes all of them, and
  // what is typed, or cut, replaces all of them.
  async 'all selected in a list longer than the window, typing replaces all of it, and Undo brings it back'() {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(server.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await open(undefined, { context });
    const list = bigList(200e3);
    await openFile(page, 'list.txt', list);
    await clickRow(page, 3000);
    await press(page, ['a', 'c'], 'Control');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), list.toString());
    const before = await runs(page);
    await page.keyboard.type('<nouns 1> x <verbs 1> y');
    await settled(page, before);
    assert.equal(await page.$eval('#editor', (editor) => editor.value), '<nouns 1> x <verbs 1> y');
    await press(page, ['z'], 'Control');
    await press(page, ['z'], 'Control');
    await settled(page, before + 1);
    await compare(page, list, kSeeds[0]);
    await close(page);
    await context.close();
  },

  async 'a list loaded over an edited one is one undo step, and so is a run of typing'() {
    const page = await open();
    await typeAtLine(page, 1, 'abc ');
    const typed = `abc ${inputTxt}`;
    assert.equal(await page.$eval('#editor', (editor) => editor.value), typed);
    const before = await runs(page);
    await page.click('#load-wordnet');
    await settled(page, before);
    assert.match(await page.$eval('#source', (source) => source.textContent),
      /^Loaded examples\/wordnet\.txt, [0-9,]+ bytes, in place of the list you had: Undo \(Ctrl\+Z\) brings that back\.$/);
    // Each step puts the cursor back where it was: after the typing, before it.
    const steps = [['#undo', typed, 4], ['#undo', inputTxt.toString(), 0], ['#redo', typed, 4], ['#redo', null, 0]];
    for (const [control, text, caret] of steps) {
      const runsBefore = await runs(page);
      await page.click(control);
      await settled(page, runsBefore);
      const shown = await page.$eval('#editor', (editor) => [editor.value, editor.selectionStart]);
      if (text === null) assert.ok(shown[0].startsWith(wordnetTxt.toString().slice(0, 2000)), control);
      else assert.deepEqual(shown, [text, caret], control);
    }
    await close(page);
  },

  // A list of more than 2 MiB comes back from its undo a slice at a time,
  // over several tasks: a second undo clicked meanwhile must undo the
  // typing in that list, not the same bytes of the list on show.
  async 'Undo clicked twice at once after a large list was loaded undoes two steps, in turn'() {
    const page = await open();
    const first = bigList(3e6);
    const second = Buffer.from(first.toString().replace(/noun/g, 'item'));
    await openFile(page, 'first.txt', first);
    await typeAtLine(page, 1, 'QQ ');
    await openFile(page, 'second.txt', second);
    const twice = (id) => page.$eval(id, (button) => {
      button.click();
      button.click();
    });
    for (const [control, bytes] of [['#undo', first], ['#redo', second]]) {
      const before = await runs(page);
      await twice(control);
      await settled(page, before);
      await compare(page, bytes, kSeeds[0]);
    }
    await close(page);
  },
};

groups.keys = {
  // The textarea holds a window of rows: Page Down, the arrows and
  // Ctrl+End go past its edges, and what is typed goes where the cursor
  // is, even after the view was scrolled away from it.
  async 'in a list longer than the window, the keys move through all of it, and typing goes to the cursor'() {
    const lines = Array.from({ length: 3000 }, (_, i) => `<nouns 1> word${i}`);
    const list = Buffer.from(lines.join('\n'));
    const page = await open();
    await openFile(page, 'lines.txt', list);
    await page.focus('#editor');
    await press(page, ['Home'], 'Control');
    const caret = () => page.$eval('#caret', (shown) => shown.textContent);
    const pages = [];
    // Each past the window's edge: it holds 120 rows beyond the view.
    for (let i = 0; i < 12; ++i) await page.keyboard.press('PageDown');
    pages.push(await caret());
    for (let i = 0; i < 150; ++i) await page.keyboard.press('ArrowDown');
    pages.push(await caret());
    for (let i = 0; i < 8; ++i) await page.keyboard.press('PageUp');
    pages.push(await caret());
    const rows = await page.evaluate(() => Math.floor(document.getElementById('scroller').clientHeight /
      parseFloat(getComputedStyle(document.getElementById('editor')).lineHeight)) - 1);
    assert.ok(12 * rows > 120);
    assert.deepEqual(pages, [`Line ${(12 * rows + 1).toLocaleString('en')}, column 1`,
      `Line ${(12 * rows + 151).toLocaleString('en')}, column 1`, `Line ${(4 * rows + 151).toLocaleString('en')}, column 1`]);
    await press(page, ['End'], 'Control');
    await page.keyboard.type('!');
    await page.evaluate(() => { document.getElementById('scroller').scrollTop = 0; });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const before = await runs(page);
    await page.keyboard.type('?');
    await settled(page, before);
    await compare(page, Buffer.concat([list, Buffer.from('!?')]), kSeeds[0]);
    await close(page);
  },

  // F8 and Shift+F8 from anywhere; Space and Enter on a finding, with the
  // page kept where it is; Ctrl+Enter runs from the seed field.
  async 'the keys: F8 goes through the findings, Space and Enter show one, Ctrl+Enter runs'() {
    const page = await open();
    await openFile(page, 'faulty.txt', faulty);
    const report = JSON.parse(nativeRun(faulty, 0).checkStdout);
    const placed = report.findings.filter((finding) => finding.line !== null);
    const status = (finding) => `Cursor at line ${finding.line}, column ${finding.column}: ${finding.message}`;
    await page.focus('#share');
    for (const [modifier, index] of [[null, 0], [null, 1], ['Shift', 0]]) {
      await press(page, ['F8'], modifier);
      assert.equal(await page.$eval('#status', (shown) => shown.textContent), status(placed[index]));
    }
    for (const key of ['Space', 'Enter']) {
      const buttons = await page.$$('#findings > li > button.finding');
      await buttons[2].focus();
      const scrolled = await page.evaluate(() => scrollY);
      await page.keyboard.press(key);
      assert.equal(await page.$eval('#status', (shown) => shown.textContent), status(placed[2]));
      assert.equal(await page.evaluate(() => scrollY), scrolled, key);
    }
    await page.focus('#seed');
    const before = await runs(page);
    await press(page, ['Enter'], 'Control');
    await settled(page, before);
    await close(page);
  },

  async 'the gutter numbers the lines and marks the findings\' lines; wrapped, a long line is rows'() {
    const page = await open();
    const long = Buffer.from(`<nouns 200> ${Array.from({ length: 200 }, (_, i) => `n${i}`).join(' ')}\n` +
      '<verb 1> x\n<verbs 1> sees\n');
    await openFile(page, 'long.txt', long);
    const gutter = () => page.evaluate(() => [...document.getElementById('gutter').children]
      .map((number) => `${number.textContent}${number.className ? `:${number.className}` : ''}`));
    assert.deepEqual(await gutter(), ['1', '2:warning', '3', '4']);
    const tokens = await page.$$eval('#marks .mark-token', (marks) => marks.length);
    assert.equal(tokens, 1);
    await page.click('#wrap');
    const wrapped = await page.evaluate(() => ({ pressed: document.getElementById('wrap').getAttribute('aria-pressed'),
      wide: document.getElementById('scroller').scrollWidth > document.getElementById('scroller').clientWidth }));
    assert.deepEqual(wrapped, { pressed: 'true', wide: false });
    const rows = await gutter();
    assert.ok(rows.length > 5 && rows[0] === '1' && rows[1] === '' && rows.includes('2:warning'), rows.join(' '));
    // Typing in a wrapped row is typing in its line.
    await typeAtLine(page, 1, 'w ');
    await compare(page, Buffer.concat([Buffer.from('w '), long]), kSeeds[1]);
    await close(page);
  },
};

// What is kept over a reload and what the page gives on request, apart
// from the keys for the same reason.
groups.kept = {
  // The address follows the list and the seed too: opened elsewhere, it
  // gives the same.
  async 'the work is kept over a reload, and in the address'() {
    const context = await browser.createBrowserContext();
    const page = await open(undefined, { context });
    await openFile(page, 'faulty.txt', faulty);
    await typeAtLine(page, 1, 'kept ');
    await runAt(page, kSeeds[2]);
    await page.waitForFunction(() => document.body.dataset.kept !== undefined);
    const text = await page.$eval('#editor', (editor) => editor.value);
    const address = page.url();
    assert.ok(address.startsWith(`${server.origin}/#seed=${kSeeds[2]}&z=`), address);
    await page.reload();
    await settled(page, 0);
    const kept = await page.evaluate(() => ({ text: document.getElementById('editor').value,
      seed: document.getElementById('seed').value, source: document.getElementById('source').textContent }));
    assert.deepEqual(kept, { text, seed: String(kSeeds[2]),
      source: 'Opened faulty.txt, edited in the page. Kept from your last visit.' });
    const edited = Buffer.concat([Buffer.from('kept '), faulty]);
    await compare(page, edited, kSeeds[2]);
    await close(page);

    const elsewhere = await browser.createBrowserContext();
    const copied = await open(address, { context: elsewhere });
    assert.equal(await copied.$eval('#editor', (editor) => editor.value), text);
    await compare(copied, edited, kSeeds[2]);
    await close(copied);
    await elsewhere.close();

    // A damaged link says so where the eye is, keeps its fragment, and
    // loads nothing over the work kept; where none is, the example stays.
    for (const where of [context, null]) {
      const damaged = await open(`${server.origin}/#seed=1&z=AAAA*`, { context: where });
      const shown = await damaged.evaluate(() => ({ text: document.getElementById('editor').value,
        notice: document.getElementById('notice').textContent, hash: location.hash }));
      assert.deepEqual(shown, { text: where === context ? text : inputTxt.toString(),
        notice: 'This link cannot be opened: the link is damaged. Nothing was loaded in place of your list, ' +
          'and the address keeps the link as it came.', hash: '#seed=1&z=AAAA*' });
      await close(damaged);
    }
    await context.close();
  },

  // Typed just before a reload, within the moment the page waits to keep
  // a change: the browser drops the database writes of a page going away,
  // and the address still holds the list before the typing.
  async 'what is typed just before a reload is kept too'() {
    const context = await browser.createBrowserContext();
    const page = await open(undefined, { context });
    await openFile(page, 'faulty.txt', faulty);
    await page.waitForFunction(() => document.body.dataset.kept !== undefined);
    await page.focus('#editor');
    await press(page, ['Home'], 'Control');
    await page.keyboard.type('kept ');
    await page.reload();
    await settled(page, 0);
    const edited = Buffer.concat([Buffer.from('kept '), faulty]);
    assert.equal(await page.$eval('#source', (source) => source.textContent),
      'Opened faulty.txt, edited in the page. Kept from your last visit.');
    await compare(page, edited, kSeeds[0]);
    await close(page);
    await context.close();
  },

  async 'all findings come on request, as babble-check --max-findings=0 gives them'() {
    const page = await open();
    const bytes = many(25);
    await openFile(page, 'many.txt', bytes);
    const report = JSON.parse(nativeRun(bytes, 0).checkStdout);
    assert.ok(report.omitted > 0);
    assert.equal(await page.$eval('#all-findings', (shown) => (shown.hidden ? null : shown.textContent)),
      `Show all ${report.findings.length + report.omitted} findings`);
    const before = await runs(page);
    await page.click('#all-findings');
    await settled(page, before);
    await compare(page, bytes, kSeeds[0], ['--max-findings=0']);
    await close(page);
  },

  async 'the copy buttons copy the list, the text, the report and the findings as the programs give them'() {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(server.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await open(undefined, { context });
    await openFile(page, 'faulty.txt', faulty);
    await runAt(page, kSeeds[0]);
    const native = nativeRun(faulty, kSeeds[0]);
    const report = JSON.parse(native.checkStdout);
    const text = (finding, indent = '') => [`${indent}${report.file}:${finding.line === null ? '' :
      `${finding.line}:${finding.column}:`} ${finding.severity}: ${finding.message}` +
      `${finding.rule ? ` [${finding.rule}]` : ''}`,
    ...(finding.notes ?? []).flatMap((note) => text(note, `${indent}  `))];
    const expected = {
      '#copy-list': decode(faulty),
      '#copy-text': decode(native.output),
      '#copy-report': decode(native.report),
      '#copy-findings': `${report.findings.flatMap((finding) => text(finding)).join('\n')}\n`,
    };
    for (const [control, copied] of Object.entries(expected)) {
      await page.click(control);
      await page.waitForFunction(() => / is copied\.$/.test(document.getElementById('status').textContent));
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), copied, control);
      await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    }
    await close(page);
    await context.close();
  },

};

// Waits until the status box says `pattern`, and returns what it says.
async function statusMatches(page, pattern, timeout = 30000) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
    { timeout }, pattern.source);
  return page.$eval('#status', (shown) => shown.textContent);
}

// The page's own heap and its renderer's memory, in MB, for the figures.
async function memory(page) {
  const heap = await page.evaluate(() => performance.memory.usedJSHeapSize / 2 ** 20);
  return { heap, renderer: rendererMemory() };
}

// Clicks in the editor's row `row`, scrolled into sight.
async function clickRow(page, row) {
  const point = await page.evaluate((target) => {
    const scroller = document.getElementById('scroller');
    const rowHeight = parseFloat(getComputedStyle(document.getElementById('editor')).lineHeight);
    scroller.scrollTop = target * rowHeight - scroller.clientHeight / 2;
    const box = scroller.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }, row);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.mouse.click(point.x, point.y);
}

const mb = (value) => `${value.toFixed(0)} MB`;

// Presses Stop while babble runs. A loaded machine may bring the run to
// its limit (5 s) first, and the page asks instead: "Go on" runs it on,
// with a limit eight times as large, for Stop to end. Each press is one
// task of the page's, so the button pressed is the one shown.
async function pressStop(page) {
  for (let presses = 0; presses < 50; ++presses) {
    const pressed = await page.evaluate(() => {
      const stop = document.getElementById('stop');
      if (!stop.hidden) {
        stop.click();
        return 'stop';
      }
      const goOn = [...document.querySelectorAll('#status-actions button')].find((b) => b.textContent === 'Go on');
      goOn?.click();
      return goOn ? 'go on' : null;
    });
    if (pressed === 'stop') return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail('babble ran, yet neither Stop nor Go on was shown');
}

// The tasks the page's thread ran while `body` ran, from a trace of the
// browser (the main thread of the renderer of the site's frame): each
// one's time on the clock and its time on the processor, in ms. A busy
// machine stretches the first, not the second: the page's own work is the
// second.
async function mainThreadTasks(page, body) {
  await page.tracing.start({ categories: ['toplevel', 'disabled-by-default-devtools.timeline'] });
  await body();
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
  const events = trace.traceEvents ?? trace;
  const started = events.find((event) => event.name === 'TracingStartedInBrowser');
  const pages = new Set(started.args.data.frames.filter((frame) => frame.url.startsWith(server.origin))
    .map((frame) => frame.processId));
  const mains = new Set(events.filter((event) => event.ph === 'M' && event.name === 'thread_name' &&
    event.args.name === 'CrRendererMain' && pages.has(event.pid)).map((event) => `${event.pid}:${event.tid}`));
  return events.filter((event) => event.ph === 'X' && event.name === 'ThreadControllerImpl::RunTask' &&
    mains.has(`${event.pid}:${event.tid}`)).map((event) => ({ wall: event.dur / 1000, cpu: (event.tdur ?? event.dur) / 1000 }));
}

const longest = (tasks, key) => Math.max(0, ...tasks.map((task) => task[key])).toFixed(0);

groups.limits = {
  // Two billion nouns, of which the report prints one a line: the page
  // stays free, holds what it shows, and Stop ends the run.
  async 'a link that counts two billion nouns runs off the page\'s thread, bounded, until stopped'() {
    const page = await open(`${server.origin}/#seed=1&list=PG5vdW5zIDIwMDAwMDAwMDA-IGEgPHZlcmJzIDE-IGI`,
      { wait: false });
    // Running, or on a loaded machine already at its limit and asking.
    await statusMatches(page, /^babble is running: [0-9.]+ MB of report|, and is not done\./);
    // The checker's findings shown, so that Stop ends babble alone.
    await page.waitForFunction(() => document.getElementById('check-status').textContent.startsWith('exit status'));
    const took = [];
    const tasks = await mainThreadTasks(page, async () => {
      for (let i = 0; i < 5; ++i) took.push(await answers(page));
    });
    // Judged by the processor's time, which a loaded machine does not
    // stretch: babble on the page's thread would take seconds of it.
    assert.ok(Number(longest(tasks, 'cpu')) < 250, `a task of the page's took ${longest(tasks, 'cpu')} ms`);
    const used = await memory(page);
    assert.ok(used.renderer < 500, `the renderer holds ${mb(used.renderer)}`);
    await pressStop(page);
    const stopped = await statusMatches(page, /^babble was stopped\./);
    const checked = JSON.parse(nativeCheck(Buffer.from('<nouns 2000000000> a <verbs 1> b'), ['--format=json']).stdout);
    assert.equal(stopped, `babble was stopped. babble-check found ${count(checked.warnings, 'warning', 'warnings')} ` +
      `and ${count(checked.notes, 'note', 'notes')}.`);
    const report = await page.$eval('#report', (shown) => shown.textContent);
    assert.ok(report.startsWith('2000000000 Nouns\na\n<verbs\n1>\nb\n\n\n'), report.slice(0, 60));
    assert.match(report, /… [0-9,]+ more lines, [0-9.]+ MB: download the report for all of it\.$/);
    const { bytes } = await download(page, '#download-report');
    const start = Buffer.from('2000000000 Nouns\r\na\r\n<verbs\r\n1>\r\nb\r\n');
    assert.ok(bytes.subarray(0, start.length).equals(start));
    assert.ok(bytes.subarray(start.length).every((byte, i) => byte === (i % 2 ? 10 : 13)), 'the rest is empty lines');
    figures.push(`two billion nouns: the page answered in ${took.join(', ')} ms while babble ran, ` +
      `its longest task ${longest(tasks, 'cpu')} ms on the processor; ` +
      `its heap ${mb(used.heap)}, its renderer ${mb(used.renderer)}; ${size(bytes.length)} written when stopped`);
    await close(page);
  },

  // A change made while that runs ends the run it makes stale, at once,
  // and the new list's results are the whole of them.
  async 'a change ends the run it makes stale'() {
    const page = await open(`${server.origin}/#seed=${kSeeds[0]}&list=PG5vdW5zIDIwMDAwMDAwMDA-IGEgPHZlcmJzIDE-IGI`,
      { wait: false });
    await statusMatches(page, /^babble is running/);
    const before = await runs(page);
    const start = Date.now();
    await page.click('#load-example');
    await settled(page, before);
    assert.ok(Date.now() - start < 5000, 'the stale run went on to its limit');
    await compare(page, inputTxt, kSeeds[0]);
    await close(page);
  },

  // A hundred million: the run stops at its limit and asks; "Stop here"
  // keeps what it wrote.
  async '<nouns 100000000> stops at its limit and asks, its memory bounded'() {
    const page = await open(undefined, { wait: true });
    await openFile(page, 'hundred.txt', Buffer.from('<nouns 100000000> a <verbs 1> b')).catch(() => {});
    const asked = await statusMatches(page, /and is not done\./);
    // At 16 MiB or at 5 s, whichever comes first.
    assert.match(asked, /^babble has written [0-9.]+ MB of report and 0 bytes of output\.txt in [0-9.]+ s, and is not done\./);
    const used = await memory(page);
    assert.ok(used.renderer < 500, `the renderer holds ${mb(used.renderer)}`);
    const actions = await page.$$eval('#status-actions button', (buttons) => buttons.map((shown) => shown.textContent));
    assert.deepEqual(actions, ['Go on', 'Stop here']);
    await page.click('#status-actions button:nth-child(2)');
    assert.match(await statusMatches(page, /^babble was stopped after/), /after [0-9.]+ MB of report\.$/);
    figures.push(`a hundred million nouns: stopped at its limit, its heap ${mb(used.heap)}, its renderer ` +
      `${mb(used.renderer)}`);
    await close(page);
  },

  // A word of 300 KB, drawn some 90 times: output.txt passes the limit at
  // once; gone on, the run ends, and both downloads are whole.
  async 'a run gone on past its limit gives the whole of both files'() {
    const bytes = Buffer.from(`<nouns 1> ${'w'.repeat(300000)} <verbs 1> sees\n`);
    const page = await open();
    await openFile(page, 'wide.txt', bytes).catch(() => {});
    await runAt(page, kSeeds[0]).catch(() => {});
    await statusMatches(page, /and is not done\./);
    const before = await runs(page);
    await page.click('#status-actions button');
    await settled(page, before);
    const expected = nativeRun(bytes, kSeeds[0]);
    assert.ok(expected.output.length > 16 << 20);
    assert.ok((await download(page, '#download-text')).bytes.equals(expected.output), 'output.txt differs');
    assert.ok((await download(page, '#download-report')).bytes.equals(expected.report), 'the report differs');
    assert.deepEqual(await shownText(page), expectedText(expected));
    await close(page);
  },

  // The page holds a list a few times over: one past 32 MiB is refused,
  // and the list it had stays.
  async 'a file larger than the page takes is refused, and the list stays'() {
    const page = await open();
    const file = path.join(fresh('file'), 'huge.txt');
    writeFileSync(file, Buffer.alloc((32 << 20) + 1, 32));
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-file')]);
    await chooser.accept([file]);
    assert.equal(await statusMatches(page, /huge\.txt has/),
      'huge.txt has 33,554,433 bytes: the page takes lists of up to 33,554,432 bytes (32 MiB); babble on the ' +
      'command line takes any.');
    assert.equal(await page.$eval('#editor', (editor) => editor.value), inputTxt.toString());
    await close(page);
  },
};

groups.big = {
  // The time of each task on the page's thread, on the processor and on
  // the clock, is printed, not judged: a busy machine makes it its own.
  async 'a 10 MB list loads, is typed in and runs, its memory bounded'() {
    const list = bigList(10e6);
    const page = await open();
    await longTasks(page);
    const tasks = {};
    let loaded;
    tasks.load = await mainThreadTasks(page, async () => {
      const start = Date.now();
      await openFile(page, 'ten.txt', list);
      loaded = Date.now() - start;
    });
    const observed = { load: await longTasks(page) };
    tasks.typing = await mainThreadTasks(page, async () => {
      await clickRow(page, 60000);
      const before = await runs(page);
      await page.keyboard.type('xy ');
      await settled(page, before);
    });
    observed.typing = await longTasks(page);
    tasks.run = await mainThreadTasks(page, async () => {
      const before = await runs(page);
      await page.click('#run');
      await settled(page, before);
    });
    observed.run = await longTasks(page);
    const used = await memory(page);
    const each = (pick) => Object.entries(tasks).map(([name, list]) => `${name} ${pick(name, list)}`).join(', ');
    figures.push(`10 MB list: results ${loaded} ms after the file was chosen; the longest task on the processor: ` +
      `${each((name, list) => longest(list, 'cpu'))} ms, on the clock: ${each((name, list) => longest(list, 'wall'))} ms; ` +
      `long tasks observed: ${each((name) => Math.max(0, ...observed[name]).toFixed(0))} ms; ` +
      `heap ${mb(used.heap)}, renderer ${mb(used.renderer)}`);
    assert.ok(used.renderer < 500, `the renderer holds ${mb(used.renderer)}`);
    assert.ok((await page.$eval('#editor', (editor) => editor.value)).includes('xy '));
    await close(page);
  },

  // Lines mean nothing to babble: a list may be one line of 10 MB, which
  // the editor shows in rows of at most 1,000 bytes.
  async 'a 10 MB list of one line loads and is typed in'() {
    const list = Buffer.from(bigList(10e6).toString().replace(/\n/g, ' '));
    const page = await open();
    const tasks = await mainThreadTasks(page, async () => {
      await openFile(page, 'line.txt', list);
      await clickRow(page, 5000);
      const before = await runs(page);
      await page.keyboard.type('xy ');
      await settled(page, before);
    });
    const rows = await page.evaluate(() => document.getElementById('gutter').children.length);
    figures.push(`10 MB list of one line: the longest task ${longest(tasks, 'cpu')} ms on the processor, ` +
      `${longest(tasks, 'wall')} ms on the clock; ${rows} rows in the window`);
    assert.ok(rows > 0 && rows < 1000, `${rows} rows in the window`);
    assert.ok((await page.$eval('#editor', (editor) => editor.value)).includes('xy '));
    await close(page);
  },

  // In the clock's time, from the key to the results shown, printed for
  // bench/README.md: each key must bring a new run's results.
  async 'a keystroke in a 1 MB list gives new results'() {
    const page = await open();
    await openFile(page, 'one.txt', bigList(1e6));
    await clickRow(page, 6000);
    const took = [];
    for (const key of ['a', 'b', 'Backspace', 'Backspace', 'c']) {
      const before = await runs(page);
      const start = await page.evaluate(() => performance.now());
      await page.keyboard.press(key);
      await settled(page, before);
      took.push(await page.evaluate((from) => performance.getEntriesByName('results').at(-1).startTime - from, start));
    }
    took.sort((a, b) => a - b);
    figures.push(`1 MB list: keystroke to results ${took.map((ms) => ms.toFixed(0)).join(', ')} ms`);
    await close(page);
  },
};

const kPhone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

// The example with two mistakes in it, at a fixed seed.
const mistaken = Buffer.from(inputTxt.toString().replace('<adverbs', '<adverb')
  .replace(/<articles \d+>/, '<articles four>'));

groups.layout = {
  // Run and the results' news stay on the screen wherever it scrolls;
  // every control is a finger's size.
  async 'on a phone, Run and the result status are on the screen, and the controls are 44 px'() {
    const page = await open(undefined, { viewport: kPhone });
    const version = /project\(babble VERSION ([0-9.]+)/.exec(readFileSync(path.join(args.source, 'CMakeLists.txt'), 'utf8'))[1];
    assert.equal(await page.$eval('#version', (shown) => shown.textContent), version);
    const inView = () => page.evaluate(() => ['dock-run', 'dock-status'].map((id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return box.top >= 0 && box.bottom <= innerHeight && box.height > 0;
    }));
    assert.deepEqual(await inView(), [true, true]);
    assert.equal(await page.$eval('#dock-status', (shown) => shown.textContent), 'babble 0 · 0 warnings');
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight / 2));
    assert.deepEqual(await inView(), [true, true]);
    const small = await page.evaluate(() => [...document.querySelectorAll('button, a.download, input, .dock a')]
      .filter((control) => control.offsetParent !== null && control.id !== 'editor')
      .map((control) => ({ name: control.id || control.textContent, box: control.getBoundingClientRect() }))
      .filter(({ box }) => box.height < 44 || box.width < 44).map(({ name }) => name));
    assert.deepEqual(small, []);
    await close(page);
  },

  // A finding tapped shows its line under it, and the findings stay where
  // they are: the page does not jump to the editor.
  async 'on a phone, a finding tapped shows its line and keeps the findings in sight'() {
    const page = await open(undefined, { viewport: kPhone });
    await openFile(page, 'input.txt', mistaken);
    await page.tap('#dock-status');
    await page.waitForFunction(() => document.getElementById('findings').getBoundingClientRect().top < innerHeight);
    const before = await page.evaluate(() => scrollY);
    await page.tap('#findings > li:nth-child(2) > button');
    const after = await page.evaluate(() => {
      const excerpt = document.querySelector('#findings .excerpt');
      const box = excerpt.getBoundingClientRect();
      return { scrollY, shown: box.top >= 0 && box.bottom <= innerHeight, text: excerpt.querySelector('mark').textContent,
        focused: document.activeElement.id };
    });
    assert.ok(Math.abs(after.scrollY - before) < 200, `the page moved from ${before} to ${after.scrollY}`);
    assert.deepEqual([after.shown, after.text], [true, 'four>']);
    assert.notEqual(after.focused, 'editor');
    await close(page);
  },

  // What a screen reader lists as regions: the list, each pane and the
  // format, each named once and for good, none inside another; and every
  // border, against what it borders, at 3:1 at least, in either scheme.
  async 'one region a pane, with a name that stays; borders at 3:1'() {
    for (const scheme of ['light', 'dark']) {
      const page = await open();
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      const regions = async () => {
        const tree = await page.accessibility.snapshot({ interestingOnly: false });
        const found = [];
        const walk = (node, inside) => {
          const region = node.role === 'region';
          if (region) found.push(`${inside ? 'nested ' : ''}${node.name}`);
          for (const child of node.children ?? []) walk(child, inside || region);
        };
        walk(tree, false);
        return found;
      };
      const before = await regions();
      await openFile(page, 'faulty.txt', faulty);
      assert.deepEqual(await regions(), before);
      assert.deepEqual(before, ['Word list input.txt', 'babble-check', 'output.txt', 'Standard output', 'The format']);
      const contrasts = await page.evaluate(() => {
        const luminance = (color) => {
          const [r, g, b] = color.match(/[\d.]+/g).slice(0, 3).map((value) => {
            const c = Number(value) / 255;
            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
          });
          return 0.2126 * r + 0.7152 * g + 0.0722 * b;
        };
        const ratio = (a, b) => {
          const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
          return (high + 0.05) / (low + 0.05);
        };
        const background = (element) => {
          for (let at = element.parentElement; at; at = at.parentElement) {
            const color = getComputedStyle(at).backgroundColor;
            if (!/rgba\(.*, 0\)$/.test(color) && color !== 'transparent') return color;
          }
          return getComputedStyle(document.body).backgroundColor;
        };
        return ['#editor-frame', '#status-box', '#text', '#report', '#seed', '#run', '#now', '#gutter']
          .map((selector) => {
            const element = document.querySelector(selector);
            const style = getComputedStyle(element);
            const border = selector === '#gutter' ? style.borderRightColor : style.borderTopColor;
            return [selector, Number(ratio(border, background(element)).toFixed(2))];
          }).filter(([, value]) => value < 3);
      });
      assert.deepEqual(contrasts, [], scheme);
      await close(page);
    }
  },

  async 'screenshots at a desktop\'s width and a phone\'s, the second finding shown'() {
    const sizes = { 'web-page.png': { width: 1280, height: 900 }, 'web-page-phone.png': kPhone };
    for (const [name, viewport] of Object.entries(sizes)) {
      const page = await open(undefined, { viewport });
      await openFile(page, 'input.txt', mistaken);
      await runAt(page, kSeeds[1]);
      await page.click('#findings > li:nth-child(2) > button');
      // A phone's screen, from the status box down.
      if (viewport === kPhone) await page.evaluate(() => scrollTo(0, document.getElementById('status-box').offsetTop - 8));
      await page.screenshot({ path: path.join(args.out, name), fullPage: viewport !== kPhone });
      await close(page);
    }
  },
};

// An answer of the test's server to a GET of `file` with `headers`.
function fetchRaw(file, headers = {}) {
  return new Promise((resolve, reject) => {
    const sent = request(`${server.origin}${file}`, { headers }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks) }));
    });
    sent.on('error', reject);
    sent.end();
  });
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

groups.served = {
  async 'serve.py sends the policy, compressed files, and keeps the hashed ones for good'() {
    const policy = readFileSync(path.join(args.source, 'web', 'serve.py'), 'utf8');
    const page = await fetchRaw('/', { 'Accept-Encoding': 'gzip' });
    assert.equal(page.status, 200);
    const csp = page.headers['content-security-policy'];
    assert.match(csp, /frame-ancestors 'none'/);
    assert.deepEqual([page.headers['x-content-type-options'], page.headers['content-type'], page.headers['cache-control'],
      page.headers['content-encoding']], ['nosniff', 'text/html; charset=utf-8', 'no-cache', 'gzip']);
    const html = gunzipSync(page.body).toString();
    assert.equal(html, readFileSync(path.join(args.site, 'index.html'), 'utf8'));
    // The page's own policy is the served one but for frame-ancestors,
    // which a page cannot set itself; _headers and nginx.conf say the same.
    const meta = /http-equiv="Content-Security-Policy" content="([^"]+)"/.exec(html)[1];
    assert.equal(`${meta}; frame-ancestors 'none'`, csp);
    for (const file of ['_headers', 'nginx.conf']) {
      const said = readFileSync(path.join(args.source, 'web', file), 'utf8');
      const policies = [...said.matchAll(/Content-Security-Policy:? "?([^"\n]+)"?/g)].map((found) => found[1]);
      assert.ok(policies.length > 0 && policies.every((found) => found === csp), file);
    }
    assert.ok(policy.includes("frame-ancestors 'none'"));
    const { programFiles } = await import(pathToFileURL(path.join(args.site, 'assets.js')).href);
    const wasm = await fetchRaw(`/${programFiles.babble.wasm.slice(2)}`, { 'Accept-Encoding': 'gzip' });
    assert.deepEqual([wasm.status, wasm.headers['content-type'], wasm.headers['cache-control']],
      [200, 'application/wasm', 'public, max-age=31536000, immutable']);
    assert.ok(gunzipSync(wasm.body).equals(readFileSync(path.join(args.site, programFiles.babble.wasm))));
    const again = await fetchRaw('/style.css', { 'If-None-Match': (await fetchRaw('/style.css')).headers.etag });
    assert.deepEqual([again.status, again.body.length], [304, 0]);
    for (const file of ['/nothing.txt', '/%2e%2e/CMakeCache.txt', '/.hidden', '/serve.py', '/_headers']) {
      assert.equal((await fetchRaw(file)).status, 404, file);
    }
  },

  // The folder as the release zip packs it: its README for whoever serves
  // it, in ASCII, which any server's charset shows right, and what it names.
  async 'the folder holds its own README, in ASCII, and the files it names'() {
    const readme = readFileSync(path.join(args.site, 'README.txt'));
    assert.ok(readme.every((byte) => byte < 128), 'README.txt is ASCII');
    for (const file of ['serve.py', '_headers', 'nginx.conf', 'CHANGELOG.txt', 'LICENSE.txt', 'NOTICE.txt',
      'babble-README.txt', 'index.html', 'assets.js', 'examples/']) {
      assert.ok(readme.includes(file), `README.txt names ${file}`);
      assert.ok(existsSync(path.join(args.site, file)), `the folder holds ${file}`);
    }
    // babble's README is declared UTF-8 by its byte order mark.
    assert.ok(readFileSync(path.join(args.site, 'babble-README.txt')).subarray(0, 3).equals(Buffer.from([0xef, 0xbb, 0xbf])));
  },

  // A program that cannot be fetched: the page says why in its status
  // box, and shows no run as going on.
  async 'a program the server cannot send is said so, and nothing stays running'() {
    const { programFiles } = await import(pathToFileURL(path.join(args.site, 'assets.js')).href);
    const missing = `${server.origin}/${programFiles.check.wasm.slice(2)}`;
    const page = await open(undefined, { wait: false,
      answer: (request) => (request.url() === missing ? request.respond({ status: 404, body: '' }) : request.continue()) });
    await statusMatches(page, /could not run/, 10000);
    const shown = await page.evaluate(() => ({ status: document.getElementById('status').textContent,
      busy: document.getElementById('results').getAttribute('aria-busy'), stop: document.getElementById('stop').hidden }));
    const said = `${programFiles.check.wasm}: 404 Not Found`;
    assert.deepEqual(shown, { status: `babble could not run: ${said} babble-check could not run: ${said}`,
      busy: 'false', stop: true });
    // The 404 is the only trouble: no error goes unhandled.
    const trouble = page.trouble;
    await page.close();
    assert.deepEqual(trouble.filter((said) => !/^console: Failed to load resource: .* 404/.test(said)), []);
  },

  async 'no other site can show the page in a frame'() {
    const context = await browser.createBrowserContext();
    const framing = await context.newPage();
    await framing.setContent(`<iframe src="${server.origin}/"></iframe>`);
    await framing.waitForFunction(() => document.querySelector('iframe').contentWindow !== null);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const frame = framing.frames().find((each) => each !== framing.mainFrame());
    assert.ok(!frame.url().startsWith(server.origin) || await frame.evaluate(() => !document.getElementById('run'))
      .catch(() => true), frame.url());
    await context.close();
  },

  // Figures, not judged: the first result from a cold start, what it
  // fetched as served, and run times on examples/wordnet.txt.
  async 'the figures of the page as served'() {
    const first = [];
    let fetched = null;
    for (let load = 0; load < 6; ++load) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const bodies = new Map();
      page.on('response', (answer) => bodies.set(answer.url(), Number(answer.headers()['content-length'] ?? 0)));
      await page.goto(`${server.origin}/`);
      await settled(page, 0);
      await page.waitForFunction(() => performance.getEntriesByName('first-result').length > 0);
      first.push(await page.evaluate(() => performance.getEntriesByName('first-result')[0].startTime));
      if (load === 0) {
        while (![...bodies.keys()].some((url) => url.endsWith('wordnet.txt'))) {
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        fetched = bodies;
        await page.click('#load-wordnet');
        const names = ['babble', 'babble main', 'babble-check', 'babble-check main'];
        const times = names.map(() => []);
        for (const seed of kSeeds) {
          await runAt(page, seed);
          const took = await page.evaluate((all) => all.map((name) => performance.getEntriesByName(name).at(-1).duration),
            names);
          took.forEach((ms, i) => times[i].push(ms.toFixed(1)));
        }
        figures.push(`examples/wordnet.txt, ms a run, to its results shown (in its worker): ` +
          `babble ${times[0].join(', ')} (${times[1].join(', ')}); babble-check ${times[2].join(', ')} (${times[3].join(', ')})`);
      }
      await page.close();
      await context.close();
    }
    const total = [...fetched.values()].reduce((sum, bytes) => sum + bytes, 0);
    const raw = [...fetched.keys()].map((url) => new URL(url).pathname).reduce((sum, file) =>
      sum + readFileSync(path.join(args.site, file === '/' ? 'index.html' : file)).length, 0);
    figures.push(`first result, ms after the page began to load, each from a cold cache: ${first.map((ms) => ms.toFixed(0)).join(', ')} ` +
      `(median ${median(first).toFixed(0)})`);
    figures.push(`fetched: ${fetched.size} files, ${total} bytes as served (gzip) of ${raw}`);
  },
};

// Mistakes of most kinds that babble-check mends, safely or by a guess,
// in a file of CR LF line ends with a byte that is not UTF-8 before some
// of them: a fix's offsets are bytes, not the characters the editor shows.
const fixable = Buffer.from(
  '<nouns 3> dog, cat bird\r\n<verb 2> sees chases\r\n<verbs 2> \xffsees chases\r\n' +
  '<adjectives 3> red quiet\r\n<articles 1> the\r\n<conjunctions and\r\n' +
  '<adverbs 2> oddly softly fast\r\n', 'latin1');

// `bytes` with the replacements of a fix made.
function withFix(bytes, { replacements }) {
  const parts = [];
  let at = 0;
  for (const { offset, length, text } of replacements) {
    parts.push(bytes.subarray(at, offset), Buffer.from(text));
    at = offset + length;
  }
  parts.push(bytes.subarray(at));
  return Buffer.concat(parts);
}

// The list in the editor, as its download gives it.
const listBytes = async (page) => {
  const { name, bytes } = await download(page, '#download-list');
  assert.equal(name, 'input.txt');
  return bytes;
};

// Clicks `selector` and waits for the run that the change it makes starts.
async function clickAndRun(page, selector) {
  const before = await runs(page);
  await page.click(selector);
  await settled(page, before);
}

groups.fixes = {
  // The rule as the text output shows it; the fix with what it puts
  // where, in the file's lines and byte columns, and a guess said to be one.
  async 'each finding shows its rule, and a fix what it makes where'() {
    const page = await open();
    await openFile(page, 'fixable.txt', fixable);
    await compare(page, fixable, kSeeds[0]);
    const report = JSON.parse(nativeRun(fixable, 0).checkStdout);
    const shown = await page.$$eval('#findings > li', (items) => items.map((item) => ({
      rule: /\[([a-z0-9-]+)\]$/.exec(item.querySelector(':scope > .finding')?.textContent)?.[1],
      fix: item.querySelector(':scope > .fix')?.textContent ?? null,
      button: item.querySelector(':scope > .fix button')?.textContent ?? null })));
    assert.deepEqual(shown.map((item) => item.rule), report.findings.map((finding) => finding.rule));
    const fixes = report.findings.map((finding) => finding.fix);
    assert.ok(fixes.some((fix) => fix?.safe) && fixes.some((fix) => fix?.safe === false));
    shown.forEach((item, i) => {
      const fix = fixes[i];
      if (fix === null) return assert.deepEqual([item.fix, item.button], [null, null]);
      assert.ok(item.fix.startsWith(`${fix.safe ? 'Fix' : 'Guess'}: ${fix.description} (`), item.fix);
      assert.equal(item.button, fix.safe ? 'Fix' : 'Fix, a guess');
    });
    const fixOf = (rule) => shown[report.findings.findIndex((finding) => finding.rule === rule)].fix;
    // After the CR LF of five lines and the byte 0xff.
    assert.match(fixOf('count-not-number'), /\(6:15 insert '1 '\) Fix$/);
    assert.match(fixOf('unknown-tag'), /\(2:1 '<verb' becomes '<verbs'\) Fix$/);
    assert.match(fixOf('legacy-encoding'), /\(3:11 '\\xff' becomes 'ÿ'\) Fix, a guess$/);
    assert.match(fixOf('stuck-mark'), /\(1:14 take out ','\) Fix, a guess$/);
    await close(page);
  },

  // Made from one finding, past the byte 0xff: the list is the file with
  // that fix's replacements, the run after it the one of that file, and
  // Undo gives back the file's own bytes.
  async 'a finding\'s Fix makes its replacements, one undo step'() {
    const page = await open();
    await openFile(page, 'fixable.txt', fixable);
    const report = JSON.parse(nativeRun(fixable, 0).checkStdout);
    for (const rule of ['count-not-number', 'legacy-encoding']) {
      const index = report.findings.findIndex((finding) => finding.rule === rule);
      await clickAndRun(page, `#findings > li:nth-child(${index + 1}) > .fix button`);
      const mended = withFix(fixable, report.findings[index].fix);
      assert.ok((await listBytes(page)).equals(mended), `the list after the fix of ${rule}`);
      assert.match(await page.$eval('#status', (shown) => shown.textContent),
        new RegExp(`^Fixed at ${report.findings[index].line}:${report.findings[index].column}: .* Undo \\(Ctrl\\+Z\\) takes it back\\. babble ran`));
      await compare(page, mended, kSeeds[1]);
      await clickAndRun(page, '#undo');
      assert.ok((await listBytes(page)).equals(fixable), `the list after the fix of ${rule} undone`);
    }
    await close(page);
  },

  // "Fix all" is babble-check --fix on the list, the guesses too with
  // --unsafe-fixes: the page's list is then what it writes, byte for byte.
  async '"Fix all" gives what babble-check --fix writes, with the guesses too, and Undo the file'() {
    const page = await open();
    await openFile(page, 'fixable.txt', fixable);
    const made = [];
    for (const [control, fixArgs] of [['#fix-all', ['--fix']], ['#fix-guesses', ['--fix', '--unsafe-fixes']]]) {
      const native = nativeCheck(fixable, fixArgs);
      assert.ok(!native.stdout.equals(fixable) && !made.some((other) => other.equals(native.stdout)));
      made.push(native.stdout);
      await clickAndRun(page, control);
      assert.ok((await listBytes(page)).equals(native.stdout), `the list after ${control}`);
      await compare(page, native.stdout, kSeeds[2]);
      await clickAndRun(page, '#undo');
      assert.ok((await listBytes(page)).equals(fixable), `the list after ${control} undone`);
    }
    await close(page);
  },

  // Printed for bench/README.md, not judged: from the click to the list
  // mended, and to the results of the run after it.
  async '"Fix all" on a list of 1 MB'() {
    const list = Buffer.from(bigList(1e6).toString().replace('<verbs 2>', '<verb 2>'));
    const page = await open();
    await openFile(page, 'one.txt', list);
    const before = await runs(page);
    const start = Date.now();
    await page.click('#fix-all');
    await statusMatches(page, /^babble-check --fix made 1 fix\./);
    const mended = Date.now() - start;
    await settled(page, before);
    const results = Date.now() - start;
    assert.ok((await listBytes(page)).equals(nativeCheck(list, ['--fix']).stdout));
    figures.push(`"Fix all" on a 1 MB list: the list mended ${mended} ms after the click, its results shown at ${results} ms`);
    await close(page);
  },

  // Findings of a list since edited: every Fix waits for the run.
  async 'a list edited since its findings offers no fix until they are found again'() {
    const page = await open();
    await openFile(page, 'fixable.txt', fixable);
    const before = await runs(page);
    const stale = await page.evaluate(() => {
      const editor = document.getElementById('editor');
      editor.value = `x ${editor.value}`;
      editor.setSelectionRange(2, 2);
      editor.dispatchEvent(new Event('input'));
      const controls = [...document.querySelectorAll('#fix-all, #fix-guesses, #findings .fix button')];
      return controls.length > 2 && controls.every((control) => control.disabled);
    });
    assert.ok(stale, 'a Fix of a stale finding is offered');
    await settled(page, before);
    const fresh = await page.$$eval('#fix-all, #fix-guesses, #findings .fix button',
      (controls) => controls.every((control) => !control.disabled));
    assert.ok(fresh);
    await close(page);
  },
};

const groupOrder = Object.keys(groups);
const cases = groups[args.group];
if (!cases) {
  console.log(`no group ${args.group}: the groups are ${groupOrder.join(', ')}`);
  process.exit(2);
}

let passed = 0;
let failed = 0;
try {
  browser = await launch(puppeteer, args.chromium, profile);
  downloads = await browser.target().createCDPSession();
  for (const [name, body] of Object.entries(cases)) {
    const start = Date.now();
    try {
      await body();
      ++passed;
      console.log(`ok - ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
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
for (const figure of figures) console.log(figure);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
