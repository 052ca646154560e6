// babble and babble-check, compiled to WebAssembly, each run in a worker of
// its own (worker.js), never on the page's thread.
//
// Each program's module is fetched and compiled once, here, and handed to
// the worker with every run. A program has one worker at a time, started
// before it is needed; stopping a run ends its worker at once, wherever the
// program stands, and starts the next. What a run writes comes back in
// chunks, as it is written, to the handlers of the run.

import { programFiles } from './assets.js';

async function compile(name) {
  const response = await fetch(new URL(name, import.meta.url));
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  return WebAssembly.compile(await response.arrayBuffer());
}

const newWorker = () => new Worker(new URL('worker.js', import.meta.url), { type: 'module' });

// A program's runs, one at a time in its worker.
function programRunner(glue, module) {
  let worker = newWorker();
  let current = null;

  function end(run) {
    if (current !== run) return;
    current = null;
    worker.onmessage = null;
    worker.onerror = null;
  }

  // Ends the run under way, if any, with its worker; the next run gets a
  // new one.
  function stop() {
    if (current === null) return;
    current = null;
    worker.terminate();
    worker = newWorker();
  }

  // Runs the program on `job` (worker.js tells its fields); `onChunk(stream,
  // bytes)` gets what it writes, then `onEnd(end)` its end or `onError(message)`.
  function start(job, { onChunk, onEnd, onError }) {
    stop();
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
    const { input, ...rest } = job;
    worker.postMessage({ glue: new URL(glue, import.meta.url).href, module, input, ...rest });
    return run;
  }

  return { start, stop, running: () => current !== null };
}

// Fetches and compiles both programs; resolves to their runners: `babble`
// and `check`, each with start(job, handlers), stop() and running().
export async function loadPrograms() {
  const { babble, check } = programFiles;
  const [babbleModule, checkModule] = await Promise.all([compile(babble.wasm), compile(check.wasm)]);
  return {
    babble: programRunner(babble.glue, babbleModule),
    check: programRunner(check.glue, checkModule),
  };
}
