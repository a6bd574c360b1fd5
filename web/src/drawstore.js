// The draws and the 成绩单 kept in the browser (IndexedDB). The draws are kept a thousand to a
// record, in columns (issues, dates, and the numbers 20 to a draw in one byte array): a record
// costs the same to read or write whether it holds one draw or a thousand, and a year of draws is
// a hundred thousand. The ledger's entries are one to a record, in the order they were recorded.
// Every write is one transaction, all or nothing.
const kName = 'lorvik-draws';
const kPerRecord = 1000;

// Each step takes the schema from the version before it to its own; a new version adds a step.
const upgrades = [
  (db) => {
    db.createObjectStore('draws', { keyPath: 'issue' });
    db.createObjectStore('ledger', { keyPath: 'id', autoIncrement: true });
  },
  // One draw to a record becomes a thousand to a record.
  (db, tx) => {
    const chunks = db.createObjectStore('chunks', { keyPath: 'id' });
    tx.objectStore('draws').getAll().onsuccess = (event) => {
      for (const record of recordsOf(event.target.result, 0)) chunks.add(record);
      db.deleteObjectStore('draws');
    };
  },
];

// Draws in columns, as the engine takes and gives them: the issues and the dates a line each,
// the numbers 20 bytes to a draw.
export function columnsOf(draws) {
  const numbers = new Uint8Array(draws.length * 20);
  draws.forEach((draw, i) => numbers.set(draw.numbers, i * 20));
  return { issues: draws.map((d) => d.issue).join('\n'), dates: draws.map((d) => d.date).join('\n'), numbers };
}

// The draws of columns as {issue, date, numbers}; the numbers are views into the columns' bytes.
export function drawsOf(columns) {
  const count = columns.numbers.length / 20;
  if (!count) return [];
  const issues = columns.issues.split('\n');
  const dates = columns.dates.split('\n');
  return issues.map((issue, i) => ({ issue, date: dates[i], numbers: columns.numbers.subarray(i * 20, i * 20 + 20) }));
}

// The draws in records from `id` on, kPerRecord to a record.
function recordsOf(draws, id) {
  const records = [];
  for (let start = 0; start < draws.length; start += kPerRecord)
    records.push({ id: id++, ...columnsOf(draws.slice(start, start + kPerRecord)) });
  return records;
}

const drawsOfRecords = (records) => records.flatMap(drawsOf);

function failure(error, otherwise) {
  return new Error((error && error.message) || otherwise);
}

export function openStore() {
  return new Promise((resolve, reject) => {
    if (typeof indexedDB === 'undefined') return reject(new Error('此浏览器不能保存数据'));
    const request = indexedDB.open(kName, upgrades.length);
    request.onupgradeneeded = (event) => {
      for (let version = event.oldVersion; version < upgrades.length; ++version)
        upgrades[version](request.result, request.transaction);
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

function readAll(db, name) {
  return new Promise((resolve, reject) => {
    const request = db.transaction(name, 'readonly').objectStore(name).getAll();
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(failure(request.error, '无法读取开奖库'));
  });
}

export const readDraws = async (db) => drawsOfRecords(await readAll(db, 'chunks'));

export const readLedger = (db) => readAll(db, 'ledger');

// One import: `decide(stored)` gets the stored draws and answers with {added, ...}; the draws it
// adds are written in the same transaction, so what it decided on is what it changes. Resolves
// with its answer and every draw stored after it.
export function importDraws(db, decide) {
  return transaction(db, 'chunks', (store, guarded) => {
    const request = store.getAll();
    request.onsuccess = () => guarded(() => {
      const records = request.result;
      const stored = drawsOfRecords(records);
      const decided = decide(stored);
      // The last record is filled up first, then new ones follow it.
      const last = records[records.length - 1];
      const kept = last && last.numbers.length < kPerRecord * 20 ? drawsOf(last) : [];
      const firstId = last ? last.id + Number(!kept.length) : 0;
      if (decided.added.length) for (const record of recordsOf(kept.concat(decided.added), firstId)) store.put(record);
      return { ...decided, draws: stored.concat(decided.added) };
    });
  });
}

// Records one 成绩单 entry: {issue, plan, expected, standardDeviation}.
export function addEntry(db, entry) {
  return transaction(db, 'ledger', (store) => {
    store.add(entry);
  });
}

// Removes the entry of `id`, a plan recorded by mistake.
export function removeEntry(db, id) {
  return transaction(db, 'ledger', (store) => {
    store.delete(id);
  });
}
