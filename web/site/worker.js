// One run of babble or babble-check, in a module worker, off the page's
// thread: the page can end it at any moment by ending the worker.
//
// The run is a fresh instance of the program's compiled module, so that
// nothing a run leaves (getopt's place, the generator's state, the files)
// reaches the next. input.txt is written into the instance's own file
// system; standard output and output.txt are devices whose writes go
// straight back to the page in chunks, so that neither is ever held whole
// here. The programs are the command-line ones: nothing of the format or
// of the generator is done here.
//
// The page sends { prepare: glue } when the worker starts, and then for
// the run { glue, module, args, input, stdin, seconds, limit, skip }: the
// program's glue module (a URL) and its compiled WebAssembly, its
// arguments, input.txt (a Blob), whether input.txt is standard input too
// (as `< input.txt` makes it), the second time() gives (the
// browser's clock when undefined), the bytes and milliseconds after which
// the run stops to ask (limit.bytes, limit.ms) and the bytes of each
// stream already had from an earlier run of the same job (skip.stdout,
// skip.output), which are not sent again. It answers with messages:
//   { type: 'chunk', stream: 'stdout' | 'output', bytes }
//   { type: 'end', status, stderr, limited, ms, memory }
//   { type: 'error', message }
// where `limited` says that the run stopped at its limit, not at its end,
// and `memory` is the size the instance's memory grew to.

const kChunkBytes = 1 << 18;
const kMaxStderr = 1 << 16;
const kReportDevice = 64;
const kOutputDevice = 65;

// Thrown out of a device's write to stop the program where it stands.
class Limit extends Error {}

// Collects a stream's bytes into chunks sent to the page as they fill.
function chunker(stream, skip, budget) {
  let chunk = new Uint8Array(kChunkBytes);
  let used = 0;
  let toSkip = skip;
  const flush = () => {
    if (used === 0) return;
    const full = used === chunk.length ? chunk : chunk.slice(0, used);
    postMessage({ type: 'chunk', stream, bytes: full }, [full.buffer]);
    chunk = new Uint8Array(kChunkBytes);
    used = 0;
  };
  return {
    write(heap, offset, length) {
      budget.spend(length);
      // The heap comes as signed bytes: the same memory seen as unsigned.
      const buffer = new Uint8Array(heap.buffer, heap.byteOffset, heap.length);
      let from = offset;
      let left = length;
      if (toSkip > 0) {
        const skipped = Math.min(toSkip, left);
        toSkip -= skipped;
        from += skipped;
        left -= skipped;
      }
      while (left > 0) {
        const n = Math.min(left, chunk.length - used);
        chunk.set(buffer.subarray(from, from + n), used);
        used += n;
        from += n;
        left -= n;
        if (used === chunk.length) flush();
      }
      return length;
    },
    flush,
  };
}

// The bytes and the time a run may take before it stops to ask: counted
// over both streams, the skipped bytes included.
function budgetOf(limit) {
  const start = performance.now();
  let spent = 0;
  return {
    spend(length) {
      spent += length;
      if (spent > limit.bytes || performance.now() - start > limit.ms) throw new Limit();
    },
  };
}

function device(FS, number, sink) {
  const dev = FS.makedev(number, 0);
  FS.registerDevice(dev, {
    open() {},
    close() {},
    write: (stream, buffer, offset, length) => sink.write(buffer, offset, length),
  });
  return dev;
}

// The glue module, loaded once: the page names it as soon as the worker
// starts, before the first run.
let glueModule = null;
const loadGlue = (glue) => (glueModule ??= import(glue));

async function run({ glue, module, args, input, stdin = false, seconds, limit, skip }) {
  const { default: create } = await loadGlue(glue);
  const bytes = new Uint8Array(await input.arrayBuffer());
  const stderr = [];
  let stderrBytes = 0;
  const instance = await create({
    seconds,
    stdin: () => null,
    stderr(byte) {
      if (stderrBytes++ < kMaxStderr) stderr.push(byte);
    },
    instantiateWasm(imports, receive) {
      receive(new WebAssembly.Instance(module, imports), module);
      return {};
    },
  });
  const { FS } = instance;
  const budget = budgetOf(limit);
  const stdout = chunker('stdout', skip.stdout, budget);
  const output = chunker('output', skip.output, budget);
  FS.mkdev('/dev/report', device(FS, kReportDevice, stdout));
  FS.close(FS.getStream(1));
  FS.open('/dev/report', 1, 0, 1, 1);
  // babble opens output.txt to write it, and a device is not emptied.
  FS.mkdev('output.txt', device(FS, kOutputDevice, output));
  FS.writeFile('input.txt', bytes, { canOwn: true });
  if (stdin) {
    // The lowest free descriptor is the one just closed: 0.
    FS.close(FS.getStream(0));
    FS.open('input.txt', 0);
  }
  const start = performance.now();
  let status = null;
  let limited = false;
  try {
    status = instance.callMain(args);
  } catch (error) {
    if (!(error instanceof Limit)) {
      const said = new TextDecoder().decode(new Uint8Array(stderr)).trim();
      throw new Error(said || String(error.message || error));
    }
    limited = true;
  }
  stdout.flush();
  output.flush();
  postMessage({
    type: 'end',
    status,
    stderr: new Uint8Array(stderr),
    limited,
    ms: performance.now() - start,
    memory: instance.HEAPU8 ? instance.HEAPU8.length : 0,
  });
}

addEventListener('message', ({ data }) => {
  if (data.prepare) {
    loadGlue(data.prepare).catch(() => {});
    return;
  }
  run(data).catch((error) => postMessage({ type: 'error', message: String(error.message || error) }));
});
