// The draws and the 成绩单 kept in the browser (IndexedDB): the draws by issue, the ledger's
// entries in the order they were recorded. Every write is one transaction, all or nothing.
const kName = 'lorvik-draws';

// Each step takes the schema from the version before it to its own; a new version adds a step.
const upgrades = [
  (db) => {
    db.createObjectStore('draws', { keyPath: 'issue' });
    db.createObjectStore('ledger', { keyPath: 'id', autoIncrement: true });
  },
];

function failure(error, otherwise) {
  return new Error((error && error.message) || otherwise);
}

export function openStore() {
  return new Promise((resolve, reject) => {
    if (typeof indexedDB === 'undefined') return reject(new Error('此浏览器不能保存数据'));
    const request = indexedDB.open(kName, upgrades.length);
    request.onupgradeneeded = (event) => {
      for (let version = event.oldVersion; version < upgrades.length; ++version) upgrades[version](request.result);
    };
    request.onsuccess = () => {
      const db = request.result;
      // A newer page in another tab upgrades the schema: this one lets go of it.
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = () => reject(failure(request.error, '无法打开开奖库'));
    request.onblocked = () => reject(new Error('开奖库正被另一个标签页的旧版本使用，请关闭它后重新载入'));
  });
}

// Runs `work(store, guarded)` in one readwrite transaction and settles once it commits, with what
// the last step run through `guarded` answered; a step that throws aborts the whole transaction.
function transaction(db, name, work) {
  return new Promise((resolve, reject) => {
    const tx = db.transaction(name, 'readwrite');
    let outcome;
    let thrown = null;
    const guarded = (step) => {
      try {
        outcome = step();
      } catch (error) {
        thrown = failure(error, '写入出错');
        tx.abort();
      }
    };
    tx.oncomplete = () => resolve(outcome);
    tx.onabort = () => reject(thrown || failure(tx.error, '写入被取消'));
    const store = tx.objectStore(name);
    guarded(() => work(store, guarded));
  });
}

export function readAll(db, name) {
  return new Promise((resolve, reject) => {
    const request = db.transaction(name, 'readonly').objectStore(name).getAll();
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(failure(request.error, '无法读取开奖库'));
  });
}

// One import: `decide(stored)` gets the stored draws and answers with {added, ...}; the draws it
// adds are written in the same transaction, so what it decided on is what it changes. Resolves
// with its answer and every draw stored after it.
export function importDraws(db, decide) {
  return transaction(db, 'draws', (store, guarded) => {
    const request = store.getAll();
    request.onsuccess = () => guarded(() => {
      const decided = decide(request.result);
      for (const draw of decided.added) store.add(draw);
      return { ...decided, draws: request.result.concat(decided.added) };
    });
  });
}

// Records one 成绩单 entry: {issue, plan, expected, standardDeviation}.
export function addEntry(db, entry) {
  return transaction(db, 'ledger', (store) => {
    store.add(entry);
  });
}
