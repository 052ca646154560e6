// The work kept in this browser between visits: the list's bytes in
// IndexedDB, as a Blob, which holds a list of any size and is written
// without making the page wait or copying it into the page's heap, and the
// seed and the wrap setting in localStorage. A page that is going away
// keeps its list at once in localStorage instead, where it fits: the
// browser drops the IndexedDB writes that such a page begins. A browser
// that keeps nothing (a private window, storage turned off) just starts
// anew each time.

const kDatabase = 'babble';
const kStore = 'work';
const kListKey = 'list';

let database = null;
function open() {
  database ??= new Promise((resolve, reject) => {
    const request = indexedDB.open(kDatabase, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return database;
}

function transact(mode, work) {
  return open().then((db) => new Promise((resolve, reject) => {
    const transaction = db.transaction(kStore, mode);
    const request = work(transaction.objectStore(kStore));
    transaction.oncomplete = () => resolve(request.result);
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  }));
}

// The list kept, { bytes, source } (bytes a Uint8Array), or null.
export async function keptList() {
  const left = keptOnLeaving();
  if (left) return left;
  try {
    const kept = await transact('readonly', (store) => store.get(kListKey));
    if (!kept || !(kept.list instanceof Blob)) return null;
    return { bytes: new Uint8Array(await kept.list.arrayBuffer()), source: String(kept.source ?? '') };
  } catch {
    return null;
  }
}

// Keeps the Blob `list` as the list, with the words that say where it
// came from; true once it is kept.
export async function keepList(list, source) {
  const leftBefore = leavings;
  try {
    await transact('readwrite', (store) => store.put({ list, source }, kListKey));
  } catch {
    return false;
  }
  // The list kept on leaving is older than this one, unless it was kept
  // while this one was being written.
  if (leavings === leftBefore) forget(kLeftKey);
  return true;
}

// The list kept by a page going away: one character a byte, at most
// kMaxLeftBytes, and its source.
const kLeftKey = 'left-list';
const kLeftSourceKey = 'left-source';
const kMaxLeftBytes = 1 << 20;
let leavings = 0;

// Keeps the bytes `list` at once, for a page going away; false if they
// are too many for localStorage.
export function keepListOnLeaving(list, source) {
  if (list.length > kMaxLeftBytes) return false;
  let text = '';
  for (let at = 0; at < list.length; at += 0x8000) {
    text += String.fromCharCode(...list.subarray(at, at + 0x8000));
  }
  ++leavings;
  if (keep(kLeftSourceKey, source) && keep(kLeftKey, text)) return true;
  forget(kLeftKey);
  return false;
}

function keptOnLeaving() {
  const text = kept(kLeftKey);
  if (text === null) return null;
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return { bytes, source: kept(kLeftSourceKey) ?? '' };
}

export function kept(name) {
  try {
    return localStorage.getItem(`babble.${name}`);
  } catch {
    return null;
  }
}

// Keeps `value` under `name`; false if it could not be kept.
export function keep(name, value) {
  try {
    localStorage.setItem(`babble.${name}`, value);
    return true;
  } catch {
    return false;
  }
}

function forget(name) {
  try {
    localStorage.removeItem(`babble.${name}`);
  } catch {
    // Nothing was kept here.
  }
}
