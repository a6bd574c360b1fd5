// What the page's parts share: their elements by id, the status line, the result area, files
// handed to the browser to save, and long work in the worker with its progress and 取消.
import * as tasks from './tasks.js';

export const $ = (id) => document.getElementById(id);

export function say(text) {
  $('status').textContent = text;
}

export function showResult(...parts) {
  $('result').replaceChildren(...parts);
  $('result').scrollIntoView({ block: 'nearest' });
}

export function download(name, text, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// A seed for the engine's random picks.
export function seed() {
  const words = crypto.getRandomValues(new Uint32Array(2));
  return words[0] * 2 ** 21 + (words[1] >>> 11);
}

// What runs around the player's own work: the filter's live count waits meanwhile.
let around = { before() {}, after() {} };
export function aroundTasks(hooks) {
  around = hooks;
}

// The player's long work, with the progress bar and 取消 shown while it runs.
export async function runTask(task, args) {
  around.before();
  $('task').hidden = false;
  $('progress').value = 0;
  try {
    return await tasks.run(task, args, (f) => ($('progress').value = f));
  } finally {
    $('task').hidden = true;
    around.after();
  }
}
