// babble and babble-check, compiled to WebAssembly, run on bytes in memory.
//
// Each run is a fresh instance of the program's compiled module, so that
// nothing a run leaves (getopt's place, the generator's state, the files)
// reaches the next. The run writes input.txt into the instance's own file
// system, calls the program's main and takes back, as bytes, what it wrote
// on standard output and standard error and into output.txt. The programs
// are the command-line ones: nothing of the format or of the generator is
// done here.

import createBabble from './babble.js';
import createBabbleCheck from './babble-check.js';

// A growing byte buffer that the instance's standard streams write into, a
// byte at a time.
function byteSink() {
  let bytes = new Uint8Array(1 << 16);
  let length = 0;
  return {
    put(byte) {
      if (length === bytes.length) {
        const larger = new Uint8Array(bytes.length * 2);
        larger.set(bytes);
        bytes = larger;
      }
      bytes[length++] = byte;
    },
    take: () => bytes.slice(0, length),
  };
}

async function compile(name) {
  const response = await fetch(new URL(name, import.meta.url));
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  return WebAssembly.compile(await response.arrayBuffer());
}

// Runs the program that `create` makes from `compiled` with the arguments
// `args`, input.txt holding `input`, and time() giving `seconds` (the
// browser's clock when undefined). Resolves to its exit status, what it
// wrote on both streams, and output.txt (null when there is none). A program
// that stops without exiting (it ran out of memory it could not grow, say)
// rejects with what it said.
async function run(create, compiled, args, input, seconds) {
  const stdout = byteSink();
  const stderr = byteSink();
  const instance = await create({
    seconds,
    stdin: () => null,
    stdout: stdout.put,
    stderr: stderr.put,
    instantiateWasm(imports, receive) {
      receive(new WebAssembly.Instance(compiled, imports), compiled);
      return {};
    },
  });
  instance.FS.writeFile('input.txt', input);
  let status;
  try {
    status = instance.callMain(args);
  } catch (error) {
    const said = new TextDecoder().decode(stderr.take()).trim();
    throw new Error(said || String(error.message || error));
  }
  let output = null;
  if (instance.FS.analyzePath('output.txt').exists) output = instance.FS.readFile('output.txt');
  return { status, stdout: stdout.take(), stderr: stderr.take(), output };
}

// Fetches and compiles both programs; resolves to the two ways of running them.
export async function loadPrograms() {
  const [babble, check] = await Promise.all([compile('babble.wasm'), compile('babble-check.wasm')]);
  return {
    // babble on `input` at the second `seconds`.
    babble: (input, seconds) => run(createBabble, babble, [], input, seconds),
    // babble-check --format=json on `input`.
    check: (input) => run(createBabbleCheck, check, ['--format=json', 'input.txt'], input),
  };
}
