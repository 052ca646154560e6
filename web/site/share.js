// Links that carry a word list and a seed in the URL's fragment, the part of
// a link that the browser keeps to itself: #seed=N&z=DATA, where DATA is the
// list's bytes compressed with raw deflate and written in base64url, or
// #seed=N&list=DATA, the bytes as they are, from a browser that cannot
// compress. The bytes travel exactly, whatever they are.

// The longest link made: every current browser opens one this long.
export const kMaxLinkLength = 65536;

// A list larger than this once inflated is refused: a small link can hold
// a great deal of one repeated byte.
const kMaxListBytes = 16 * 1024 * 1024;

function canUse(Stream) {
  try {
    new Stream('deflate-raw');
    return true;
  } catch {
    return false;
  }
}

function toBase64Url(bytes) {
  let binary = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// base64url, with or without its '=' padding; the '+' and '/' of plain
// base64 are taken too, as a link's author may have made it so (a '+' that
// the fragment's form encoding read as a space included).
function fromBase64Url(written) {
  const text = written.replace(/ /g, '+');
  if (!/^[A-Za-z0-9_+/-]*={0,2}$/.test(text)) throw new Error('the link is damaged');
  let binary;
  try {
    binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  } catch {
    throw new Error('the link is damaged');
  }
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// All the bytes that come out of `stream` when `bytes` go in, or null past
// `limit` of them.
async function pipe(bytes, stream, limit = Infinity) {
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > limit) {
      await reader.cancel();
      return null;
    }
    chunks.push(value);
  }
  const all = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    all.set(chunk, at);
    at += chunk.length;
  }
  return all;
}

// The fragment (with its '#') that carries `bytes` and `seed`.
export async function makeFragment(bytes, seed) {
  if (typeof CompressionStream === 'function' && canUse(CompressionStream)) {
    const deflated = await pipe(bytes, new CompressionStream('deflate-raw'));
    return `#seed=${seed}&z=${toBase64Url(deflated)}`;
  }
  return `#seed=${seed}&list=${toBase64Url(bytes)}`;
}

// The list's bytes and the seed's text that the fragment `hash` carries, or
// null when it carries no list. A fragment that cannot be read throws an
// Error that says why.
export async function readFragment(hash) {
  const fields = new URLSearchParams(hash.replace(/^#/, ''));
  const seed = fields.get('seed') ?? '';
  if (fields.has('list')) return { bytes: fromBase64Url(fields.get('list')), seed };
  if (!fields.has('z')) return null;
  if (typeof DecompressionStream !== 'function' || !canUse(DecompressionStream)) {
    throw new Error('this browser cannot open a compressed link');
  }
  const deflated = fromBase64Url(fields.get('z'));
  let bytes;
  try {
    bytes = await pipe(deflated, new DecompressionStream('deflate-raw'), kMaxListBytes);
  } catch {
    throw new Error('the link is damaged');
  }
  if (bytes === null) throw new Error(`its list is larger than ${kMaxListBytes >> 20} MiB`);
  return { bytes, seed };
}
