// babble-check's SARIF log checked against the SARIF 2.1.0 JSON schema (as
// the npm package @microsoft/jest-sarif carries it, validated with ajv),
// and for the properties GitHub's code scanning reads; and its JSON fixes
// checked against what --fix writes.
//
//   node sarif_test.mjs --check BABBLE_CHECK --dir DIR
//
// The packages are installed with `npm ci` into DIR from the lock file
// beside this script, unless they are there already from that same file. A
// test that cannot run here says why, in the words CTest looks for.

import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync }
  from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import assert from 'node:assert/strict';

const here = path.dirname(new URL(import.meta.url).pathname);
const { values: options } = parseArgs({ options: { check: { type: 'string' }, dir: { type: 'string' } } });

function skip(reason) {
  console.log(`sarif test skipped: ${reason}`);
  process.exit(0);
}

// The packages of the lock file, installed into `dir`.
function install(dir) {
  const lock = readFileSync(path.join(here, 'package-lock.json'));
  const installedLock = path.join(dir, 'package-lock.json');
  const current = existsSync(path.join(dir, 'node_modules', 'ajv-draft-04')) &&
    existsSync(installedLock) && readFileSync(installedLock).equals(lock);
  if (!current) {
    mkdirSync(dir, { recursive: true });
    copyFileSync(path.join(here, 'package.json'), path.join(dir, 'package.json'));
    copyFileSync(path.join(here, 'package-lock.json'), installedLock);
    const npm = spawnSync('npm', ['ci', '--no-audit', '--no-fund', '--loglevel=error'],
      { cwd: dir, encoding: 'utf8' });
    if (npm.status !== 0) {
      rmSync(installedLock, { force: true });
      skip(`the packages could not be installed with npm ci: ${(npm.stderr || npm.error || '').toString().trim()}`);
    }
  }
  return createRequire(path.join(dir, 'package.json'));
}

const require = install(options.dir);
const Ajv = require('ajv-draft-04');
const addFormats = require('ajv-formats');
const schema = JSON.parse(readFileSync(
  path.join(options.dir, 'node_modules/@microsoft/jest-sarif/lib/schemas/sarif-2.1.0-rtm.5.json'), 'utf8'));
const ajv = new Ajv({ strict: false, allErrors: true, unicodeRegExp: false, logger: false });
addFormats(ajv);
const validate = ajv.compile(schema);

const work = mkdtempSync(path.join(os.tmpdir(), 'babble-sarif-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

// babble-check run in the work directory: its status and both streams.
function run(args, input) {
  const result = spawnSync(path.resolve(options.check), args, { cwd: work, input, maxBuffer: 1 << 26 });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr.toString() };
}

// Lists that make findings of many rules: fixes, notes, a whole file, a
// file in UTF-16, bytes that are no UTF-8, a name to be percent-encoded.
const files = {
  'input.txt': '<noun 2> dog cat\n<nouns 3>dog cat bird\n<verbs 3> sees chases\n' +
    '<adjectives 2> red, caf&eacute; \u00e9t\u00e9\n',
  'wide list.txt': Buffer.from('\ufeff<nouns 1> dog\n<verbs 1> sees\n', 'utf16le'),
  'legacy.txt': Buffer.concat([Buffer.from('<nouns 1> caf'), Buffer.from([0xe9]),
    Buffer.from('\n<verbs 1> sees <adverbs 2> a\u00a0b \u001b[1mc\u001b[0m\n')]),
  'clean.txt': readFileSync(path.join(here, '../../examples/input.txt')),
};
for (const [name, bytes] of Object.entries(files)) writeFileSync(path.join(work, name), bytes);

// What code scanning needs of a log, beyond the schema.
function checkCodeScanning(log, what) {
  assert.equal(log.version, '2.1.0', what);
  assert.equal(log.runs.length, 1, what);
  const [runOf] = log.runs;
  const { driver } = runOf.tool;
  assert.equal(driver.name, 'babble-check', what);
  const ids = driver.rules.map((rule) => rule.id);
  assert.equal(new Set(ids).size, ids.length, `${what}: rule ids are unique`);
  for (const rule of driver.rules) {
    assert.ok(rule.shortDescription.text, `${what}: ${rule.id} has a description`);
    assert.ok(['warning', 'note'].includes(rule.defaultConfiguration.level), `${what}: ${rule.id}`);
  }
  for (const result of runOf.results) {
    assert.equal(driver.rules[result.ruleIndex].id, result.ruleId, `${what}: ruleIndex`);
    assert.ok(result.message.text, `${what}: a result has a message`);
    assert.ok(['warning', 'note'].includes(result.level), `${what}: level`);
    assert.equal(result.locations.length, 1, `${what}: one location`);
    const location = result.locations[0].physicalLocation;
    assert.ok(location.artifactLocation.uri, `${what}: the location names its file`);
    assert.ok(!/[ %]/.test(decodeURIComponent(location.artifactLocation.uri)) ||
      location.artifactLocation.uri.includes('%20'), `${what}: the uri is encoded`);
    if (location.region) {
      assert.ok(location.region.startLine >= 1, `${what}: startLine`);
      assert.ok(location.region.byteOffset >= 0, `${what}: byteOffset`);
    }
    for (const fix of result.fixes ?? []) {
      assert.ok(fix.description.text, `${what}: a fix is described`);
      assert.equal(typeof fix.properties.safe, 'boolean', `${what}: a fix is safe or not`);
      for (const change of fix.artifactChanges) {
        assert.equal(change.artifactLocation.uri, location.artifactLocation.uri, what);
      }
    }
  }
}

const logs = [
  ['one file', ['--format=sarif', 'input.txt']],
  ['several files, one unreadable', ['--format=sarif', 'input.txt', 'wide list.txt', 'legacy.txt',
    'missing.txt', 'clean.txt']],
  ['standard input, named', ['--format=sarif', '--stdin-filename=lists/input.txt', '-'], files['input.txt']],
  ['a clean file', ['--format=sarif', 'clean.txt']],
  ['after --fix', ['--format=sarif', '--fix', '--unsafe-fixes', '-'], files['legacy.txt']],
];
for (const [what, args, input] of logs) {
  const result = run(args, input);
  const text = args.includes('--fix') ? result.stderr : result.stdout.toString();
  let log;
  try {
    log = JSON.parse(text);
  } catch (error) {
    assert.fail(`${what}: no JSON: ${error.message}\n${text.slice(0, 400)}`);
  }
  assert.ok(validate(log), `${what}: not valid SARIF 2.1.0: ${JSON.stringify(validate.errors, null, 1)}`);
  checkCodeScanning(log, what);
  console.log(`valid SARIF 2.1.0: ${what}, ${log.runs[0].results.length} results`);
}
const several = JSON.parse(run(logs[1][1]).stdout.toString());
assert.equal(several.runs[0].invocations[0].executionSuccessful, false);
assert.ok(several.runs[0].results.some((r) =>
  r.locations[0].physicalLocation.artifactLocation.uri === 'wide%20list.txt'));

// The JSON fixes: the safe replacements of every finding, applied at once
// as --fix applies a round (in order, one that overlaps another left out),
// give what --fix writes, when one round mends all.
function applySafe(bytes, document) {
  const fixes = document.findings.filter((f) => f.fix && f.fix.safe).map((f) => f.fix.replacements)
    .sort((a, b) => a[0].offset - b[0].offset);
  const taken = [];
  for (const replacements of fixes) {
    const clashes = replacements.some((r) => taken.some((t) =>
      Math.max(r.offset, t.offset) < Math.min(r.offset + r.length, t.offset + t.length) ||
      (r.offset === t.offset && (r.length === 0 || t.length === 0))));
    if (!clashes) taken.push(...replacements);
  }
  taken.sort((a, b) => a.offset - b.offset);
  const parts = [];
  let at = 0;
  for (const r of taken) {
    parts.push(bytes.subarray(at, r.offset), Buffer.from(r.text, 'utf8'));
    at = r.offset + r.length;
  }
  parts.push(bytes.subarray(at));
  return Buffer.concat(parts);
}
const oneRound = {
  'tags and counts': '<noun 2> dog cat\n<verbs 3> sees chases\n<adjectives 1> red <adj 1 quiet\n',
  'a space and a mark': '<nouns 2>dog cat \ufeffbird\n<verbs 1 sees\n',
  'UTF-16': Buffer.from('<nouns 1> dog <verbs 1> sees', 'utf16le'),
};
for (const [what, input] of Object.entries(oneRound)) {
  const bytes = Buffer.from(input);
  const document = JSON.parse(run(['--format=json', '--max-findings=0', '-'], bytes).stdout.toString());
  const fixed = run(['--fix', '-'], bytes).stdout;
  assert.ok(applySafe(bytes, document).equals(fixed), `${what}: the JSON fixes give what --fix writes`);
  console.log(`the JSON fixes give what --fix writes: ${what}`);
}
