// What the web page's test stands on: the browser driver installed from the
// lock file, the site served on a free port of 127.0.0.1, headless Chromium,
// and the native programs run with their clock pinned by libfaketime.

import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync }
  from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

// A test that cannot run here says why, in the words CTest looks for.
export function skip(reason) {
  console.log(`web test skipped: ${reason}`);
  process.exit(0);
}

// puppeteer-core, installed with `npm ci` into `dir` from the lock file in
// `source` unless it is there already from that same lock file. The tests
// that use it find it installed by the test WebDriver, which calls this
// alone, so that no two installs race.
export function loadDriver(source, dir) {
  const lock = readFileSync(path.join(source, 'package-lock.json'));
  const installedLock = path.join(dir, 'package-lock.json');
  const current = existsSync(path.join(dir, 'node_modules', 'puppeteer-core')) &&
    existsSync(installedLock) && readFileSync(installedLock).equals(lock);
  if (!current) {
    mkdirSync(dir, { recursive: true });
    copyFileSync(path.join(source, 'package.json'), path.join(dir, 'package.json'));
    copyFileSync(path.join(source, 'package-lock.json'), installedLock);
    // From npm's cache where it can, and without install scripts:
    // puppeteer-core has none it needs, and fetches no browser.
    const npm = spawnSync('npm', ['ci', '--no-audit', '--no-fund', '--loglevel=error', '--prefer-offline',
      '--ignore-scripts'],
      { cwd: dir, encoding: 'utf8' });
    if (npm.status !== 0) {
      rmSync(installedLock, { force: true });
      const said = (npm.stderr || npm.error || '').toString().trim();
      skip(`puppeteer-core could not be installed with npm ci: ${said}`);
    }
  }
  return createRequire(path.join(dir, 'package.json'))('puppeteer-core');
}

// Serves `dir` as the README says to, with web/serve.py (`serve`) on a
// free port; resolves to its address and a way to stop it.
export function serve(python, script, dir) {
  const server = spawn(python, ['-u', script, '--port', '0', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
  const stop = () => server.kill();
  return new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error(`serve.py did not start: ${said}`)), 10000);
    server.stdout.on('data', (data) => {
      said += data;
      const address = /on (http:\/\/127\.0\.0\.1:\d+)\//.exec(said);
      if (address) {
        clearTimeout(timer);
        resolve({ origin: address[1], stop });
      }
    });
    server.stderr.resume();
    server.on('exit', (code) => reject(new Error(`serve.py exited with ${code}: ${said}`)));
  });
}

// Headless Chromium with none of its own traffic, its profile in `profile`;
// as root it runs only without its sandbox.
export function launch(puppeteer, executablePath, profile) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath,
    headless: true,
    args,
    userDataDir: profile,
  });
}

// The frozen clock time that libfaketime reads as the second `seconds`.
function fakeTime(seconds) {
  return new Date(seconds * 1000).toISOString().replace('T', ' ').replace(/\.\d+Z$/, '');
}

// Runs babble and babble-check natively on `bytes` in a fresh directory
// below `scratch`, babble at the second `seconds` and babble-check with
// `checkArgs` too: their outputs and statuses, as the page shows them.
export function runNative({ babble, check, libfaketime }, scratch, bytes, seconds, checkArgs = []) {
  const dir = mkdtempSync(path.join(scratch, 'native-'));
  try {
    writeFileSync(path.join(dir, 'input.txt'), bytes);
    // Without FAKETIME_SHARED the library keeps its clock to itself.
    const { FAKETIME_SHARED, ...env } = process.env;
    const maxBuffer = 1 << 30;
    const ran = spawnSync(babble, [], { cwd: dir, maxBuffer,
      env: { ...env, TZ: 'UTC', LD_PRELOAD: libfaketime, FAKETIME: fakeTime(seconds) } });
    const checked = spawnSync(check, ['--format=json', ...checkArgs, 'input.txt'], { cwd: dir, maxBuffer });
    if (ran.error || checked.error) throw ran.error || checked.error;
    return {
      report: ran.stdout,
      status: ran.status,
      output: readFileSync(path.join(dir, 'output.txt')),
      checkStatus: checked.status,
      checkStdout: checked.stdout.toString(),
      checkStderr: checked.stderr.toString(),
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
