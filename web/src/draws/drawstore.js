// The draws and the 成绩单 kept in the browser (IndexedDB). The draws are kept a thousand to a
// record, in columns (issues, dates, and the numbers 20 to a draw in one byte array): a record
// costs the same to read or write whether it holds one draw or a thousand, and a year of draws is
// a hundred thousand. The ledger's entries are one to a record, in the order they were recorded.
// Every write is one transaction, all or nothing. Nothing read is trusted: the engine checks every
// record before the page shows or counts it, and a store that holds one it refuses is not written.
const kName = 'lorvik-draws';
const kPerRecord = 1000;

// Each step takes the schema from the version before it to its own, and calls `next` once what it
// writes is asked for, so that the next step reads it; a new version adds a step.
const upgrades = [
  (db, tx, next) => {
    db.createObjectStore('draws', { keyPath: 'issue' });
    db.createObjectStore('ledger', { keyPath: 'id', autoIncrement: true });
    next();
  },
  // One draw to a record becomes a thousand to a record.
  (db, tx, next) => {
    const chunks = db.createObjectStore('chunks', { keyPath: 'id' });
    tx.objectStore('draws').getAll().onsuccess = (event) => {
      for (const record of recordsOf(event.target.result, 0)) chunks.add(record);
      db.deleteObjectStore('draws');
      next();
    };
  },
  // Issues were kept as read, leading zeros and all: they are kept as the engine writes them, and
  // a draw so stored twice once. An issue stored twice with other numbers is left as it was, for
  // the engine to refuse; a store the engine refuses is not rewritten.
  (db, tx, next) => {
    const chunks = tx.objectStore('chunks');
    const ledger = tx.objectStore('ledger');
    const draws = chunks.getAll();
    const entries = ledger.getAll();
    entries.onsuccess = () => {
      const records = recordsOf(renamedDraws(drawsOfRecords(draws.result)), 0);
      const renamed = entries.result.map((entry) => ({ ...entry, issue: checks.issue(entry.issue) || entry.issue }));
      if (!checks.draws(records) && !checks.ledger(renamed)) {
        chunks.clear();
        for (const record of records) chunks.add(record);
        for (const entry of renamed) ledger.put(entry);
      }
      next();
    };
  },
];

const sameNumbers = (a, b) => a.every((n, i) => n === b[i]);

// The draws with their issues as the engine writes them. Draws of one issue with other numbers
// keep the issues they had.
function renamedDraws(draws) {
  const byIssue = new Map();
  for (const draw of draws) {
    const issue = checks.issue(draw.issue) || draw.issue;
    const same = byIssue.get(issue) || byIssue.set(issue, []).get(issue);
    if (!same.some((kept) => sameNumbers(kept.numbers, draw.numbers))) same.push(draw);
  }
  return [...byIssue].flatMap(([issue, same]) => (same.length === 1 ? [{ ...same[0], issue }] : same));
}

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

// A fault of the store, as the engine's storeFault names it: `code` "quota", "newer", "busy",
// "unavailable", "cannotOpen", "notSaved", "nothingRemoved", or "refused" for a store holding a
// record the engine refuses, its words in `words`.
export class StoreFault extends Error {
  constructor(code, { words = '', detail = null } = {}) {
    super(words || code);
    this.code = code;
    this.words = words;
    this.detail = detail;
  }
}

// What IndexedDB's error means; `otherwise` for any but a full storage.
function faultOf(error, otherwise) {
  if (error instanceof StoreFault) return error;
  return new StoreFault(error && error.name === 'QuotaExceededError' ? 'quota' : otherwise);
}

// The engine's checks of records read: {draws(records), ledger(entries)}, each answering with
// the words of the first record refused, or ''; and issue(text), the issue as the store keeps
// it, or undefined for none.
let checks = null;

function checked(check, rows) {
  const words = check(rows);
  if (words) throw new StoreFault('refused', { words });
  return rows;
}

// The version of the store as it is, without changing it.
function storedVersion() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(kName);
    request.onsuccess = () => {
      resolve(request.result.version);
      request.result.close();
    };
    request.onerror = () => reject(request.error);
  });
}

export function openStore(engineChecks) {
  checks = engineChecks;
  return new Promise((resolve, reject) => {
    let request;
    try {
      request = indexedDB.open(kName, upgrades.length);
    } catch {
      // No IndexedDB, or one the browser keeps from this page.
      return reject(new StoreFault('unavailable'));
    }
    request.onupgradeneeded = (event) => {
      const step = (version) => version < upgrades.length &&
        upgrades[version](request.result, request.transaction, () => step(version + 1));
      step(event.oldVersion);
    };
    request.onsuccess = () => {
      const db = request.result;
      // A newer page in another tab upgrades the schema: this one lets go of it.
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = () => {
      if (request.error?.name !== 'VersionError') return reject(faultOf(request.error, 'cannotOpen'));
      storedVersion().then((version) => reject(new StoreFault('newer', { detail: { version } })),
        () => reject(new StoreFault('cannotOpen')));
    };
    request.onblocked = () => reject(new StoreFault('busy'));
  });
}

// Runs `work(tx, guarded)` in one readwrite transaction over `names` and settles once it commits,
// with what the last step run through `guarded` answered; a step that throws aborts the whole
// transaction, and the fault is what it threw or what the browser says.
function transaction(db, names, work) {
  return new Promise((resolve, reject) => {
    let tx;
    try {
      tx = db.transaction(names, 'readwrite');
    } catch (error) {
      return reject(faultOf(error, 'notSaved'));
    }
    let outcome;
    let thrown = null;
    const guarded = (step) => {
      try {
        outcome = step();
      } catch (error) {
        thrown = faultOf(error, 'notSaved');
        tx.abort();
      }
    };
    tx.oncomplete = () => resolve(outcome);
    tx.onabort = () => reject(thrown || faultOf(tx.error, 'notSaved'));
    guarded(() => work(tx, guarded));
  });
}

// What the store holds in a few figures: any import, entry recorded or removed changes them.
const markOf = (chunks, lastChunk, entries, lastEntry) =>
  [chunks, lastChunk?.id, lastChunk?.numbers.length, entries, lastEntry].join(':');

// A readonly transaction over both stores, or null with `reject` told why (a closed store).
function readingBoth(db, reject) {
  try {
    return db.transaction(['chunks', 'ledger'], 'readonly');
  } catch (error) {
    reject(faultOf(error, 'cannotOpen'));
    return null;
  }
}

// Both stores read in one transaction and checked: {draws, ledger, mark}.
export function readStore(db) {
  return new Promise((resolve, reject) => {
    const tx = readingBoth(db, reject);
    if (!tx) return;
    const records = tx.objectStore('chunks').getAll();
    const entries = tx.objectStore('ledger').getAll();
    tx.oncomplete = () => {
      try {
        const chunks = checked(checks.draws, records.result);
        const ledger = checked(checks.ledger, entries.result);
        const mark = markOf(chunks.length, chunks[chunks.length - 1], ledger.length, ledger[ledger.length - 1]?.id);
        resolve({ draws: drawsOfRecords(chunks), ledger, mark });
      } catch (error) {
        reject(faultOf(error, 'cannotOpen'));
      }
    };
    tx.onabort = () => reject(faultOf(tx.error, 'cannotOpen'));
  });
}

// The store's mark without reading it whole, to tell whether another tab changed it.
export function readMark(db) {
  return new Promise((resolve, reject) => {
    const tx = readingBoth(db, reject);
    if (!tx) return;
    const chunks = tx.objectStore('chunks');
    const ledger = tx.objectStore('ledger');
    const requests = [chunks.count(), chunks.openCursor(null, 'prev'), ledger.count(), ledger.openKeyCursor(null, 'prev')];
    tx.oncomplete = () => {
      const [count, last, entries, lastEntry] = requests.map((request) => request.result);
      resolve(markOf(count, last?.value, entries, lastEntry?.primaryKey));
    };
    tx.onabort = () => reject(faultOf(tx.error, 'cannotOpen'));
  });
}

export function readLedger(db) {
  return new Promise((resolve, reject) => {
    let request;
    try {
      request = db.transaction('ledger', 'readonly').objectStore('ledger').getAll();
    } catch (error) {
      return reject(faultOf(error, 'cannotOpen'));
    }
    request.onsuccess = () => {
      try {
        resolve(checked(checks.ledger, request.result));
      } catch (error) {
        reject(error);
      }
    };
    request.onerror = () => reject(faultOf(request.error, 'cannotOpen'));
  });
}

// One import: `decide(stored)` gets the stored draws and answers with {added, ...}; the draws it
// adds are written in the same transaction, so what it decided on is what it changes. Resolves
// with its answer and every draw stored after it.
export function importDraws(db, decide) {
  return transaction(db, 'chunks', (tx, guarded) => {
    const store = tx.objectStore('chunks');
    const request = store.getAll();
    request.onsuccess = () => guarded(() => {
      const records = checked(checks.draws, request.result);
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

// Records one 成绩单 entry {plan, expected, standardDeviation} for the issue `issueOf(issues,
// dates)` answers from the draws stored as it is written (their issues and dates a line each), so
// that an issue offered follows what another tab stored. Resolves with the issue.
export function addEntry(db, issueOf, entry) {
  return transaction(db, ['chunks', 'ledger'], (tx, guarded) => {
    const request = tx.objectStore('chunks').getAll();
    request.onsuccess = () => guarded(() => {
      const records = checked(checks.draws, request.result).filter((record) => record.numbers.length);
      const issue = issueOf(records.map((r) => r.issues).join('\n'), records.map((r) => r.dates).join('\n'));
      tx.objectStore('ledger').add({ issue, ...entry });
      return issue;
    });
  });
}

// Removes the entry of `id`, a plan recorded by mistake; "nothingRemoved" when it is gone already.
export function removeEntry(db, id) {
  return transaction(db, 'ledger', (tx, guarded) => {
    const store = tx.objectStore('ledger');
    const request = store.count(id);
    request.onsuccess = () => guarded(() => {
      if (!request.result) throw new StoreFault('nothingRemoved');
      store.delete(id);
    });
  });
}
