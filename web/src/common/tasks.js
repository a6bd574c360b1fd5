// Long work runs in a worker, one task at a time; a cancel ends the worker, which really stops
// the work, and the next task starts a fresh one.
import workerSource from 'lorvik-worker';
import { engine, engineSource } from './engine.js';

// The engine's words for a worker that fails and a task asked while one runs.
let words = null;
engine().then((m) => {
  words = m.notes();
});

let worker = null;
let running = null;

function fresh() {
  const url = URL.createObjectURL(new Blob([engineSource, '\n', workerSource], { type: 'text/javascript' }));
  const made = new Worker(url);
  URL.revokeObjectURL(url);
  made.onmessage = ({ data }) => {
    if (!running) return;
    if (data.progress !== undefined) running.onProgress(data.progress);
    else if (data.error !== undefined) finish().reject(new Error(data.error));
    else finish().resolve(data.result);
  };
  made.onerror = (event) => {
    event.preventDefault();
    if (running) finish().reject(new Error(event.message || words.workerFailed));
  };
  return made;
}

function finish() {
  const done = running;
  running = null;
  return done;
}

export function busy() {
  return running !== null;
}

// Runs `task` with `args`; onProgress gets a fraction 0 .. 1. Resolves with the result, or with
// null when cancelled.
export function run(task, args, onProgress = () => {}) {
  if (running) return Promise.reject(new Error(words.workBusy));
  if (!worker) worker = fresh();
  return new Promise((resolve, reject) => {
    running = { resolve, reject, onProgress };
    worker.postMessage({ task, args });
  });
}

export function cancel() {
  if (!running) return;
  worker.terminate();
  worker = null;
  finish().resolve(null);
}
