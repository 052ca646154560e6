// babble and babble-check, compiled to WebAssembly, each run in a worker of
// its own (worker.js), never on the page's thread.
//
// Each program's module is fetched and compiled once, here, and handed to
// the worker with every run. A program has one worker at a time, started
// before it is needed, and each worker makes one run: at its end, or when
// it is stopped wherever the program stands, the worker is ended and the
// next one started. What a run writes comes back in chunks, as it is
// written, to the handlers of the run. The fixer, babble-check run to mend
// the list, is a runner of its own, so that a fix and the checks of the
// list's edits never stop each other; its worker is started when it is
// first needed, and only then.

import { programFiles } from './assets.js';

async function compile(name) {
  const response = await fetch(new URL(name, import.meta.url));
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  return WebAssembly.compile(await response.arrayBuffer());
}

// A worker for the program whose glue module is at `glue`, which it starts
// to load at once, before its first run.
function newWorker(glue) {
  const worker = new Worker(new URL(programFiles.worker, import.meta.url), { type: 'module' });
  worker.postMessage({ prepare: glue });
  return worker;
}

// A program's runs, one at a time in its worker, whose glue is at `glue`
// and compiled module `module`; `first` is the worker of the first run, or
// null for one started then (and after each run, none until the next).
function programRunner(glue, module, first) {
  const eager = first !== null;
  let worker = first;
  let current = null;

  // Ends the run under way, if any, with its worker, and with it the
  // instance's memory at once, not whenever the collector comes to it; a
  // fresh worker waits for the next run. A run that is over ends so too.
  function stop() {
    if (current === null) return;
    current = null;
    worker.terminate();
    worker = eager ? newWorker(glue) : null;
  }
  const end = (run) => {
    if (current === run) stop();
  };

  // Runs the program on `job` (worker.js tells its fields); `onChunk(stream,
  // bytes)` gets what it writes, then `onEnd(end)` its end or `onError(message)`.
  function start(job, { onChunk, onEnd, onError }) {
    stop();
    worker ??= newWorker(glue);
    const run = {};
    current = run;
    worker.onmessage = ({ data }) => {
      if (current !== run) return;
      if (data.type === 'chunk') {
        onChunk(data.stream, data.bytes);
      } else if (data.type === 'end') {
        end(run);
        onEnd(data);
      } else {
        end(run);
        onError(data.message);
      }
    };
    worker.onerror = (event) => {
      if (current !== run) return;
      event.preventDefault();
      stop();
      onError(event.message || 'the worker stopped');
    };
    // The input is a Blob: the worker reads it itself, and the page's
    // thread copies nothing.
    worker.postMessage({ ...job, glue, module });
    return run;
  }

  return { start, stop };
}

// Fetches and compiles both programs; resolves to their runners: `babble`,
// `check` and `fixer` (babble-check too), each with start(job, handlers)
// and stop(). The programs' glue loads in their workers meanwhile.
export async function loadPrograms() {
  const { babble, check } = programFiles;
  const glues = [babble.glue, check.glue].map((name) => new URL(name, import.meta.url).href);
  const workers = glues.map(newWorker);
  const modules = await Promise.all([compile(babble.wasm), compile(check.wasm)]);
  return {
    babble: programRunner(glues[0], modules[0], workers[0]),
    check: programRunner(glues[1], modules[1], workers[1]),
    fixer: programRunner(glues[1], modules[1], null),
  };
}
