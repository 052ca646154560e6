// The work kept in this browser between visits: the list's bytes in
// IndexedDB, as a Blob, which holds a list of any size and is written
// without making the page wait or copying it into the page's heap, and the
// seed and the wrap setting in localStorage. A
// browser that keeps nothing (a private window, storage turned off) just
// starts anew each time.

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
  try {
    const kept = await transact('readonly', (store) => store.get(kListKey));
    if (!kept || !(kept.list instanceof Blob)) return null;
    return { bytes: new Uint8Array(await kept.list.arrayBuffer()), source: String(kept.source ?? '') };
  } catch {
    return null;
  }
}

// Keeps the Blob `list` as the list, with the words that say where it
// came from.
export async function keepList(list, source) {
  try {
    await transact('readwrite', (store) => store.put({ list, source }, kListKey));
    return true;
  } catch {
    return false;
  }
}

export function kept(name) {
  try {
    return localStorage.getItem(`babble.${name}`);
  } catch {
    return null;
  }
}

export function keep(name, value) {
  try {
    localStorage.setItem(`babble.${name}`, value);
  } catch {
    // Nothing is kept here.
  }
}
