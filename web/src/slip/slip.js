// The slip: the engine's slip (its numbers' roles, kind, play type, promise, typed fields and the
// plan they make) shown as balls, fields, summary and which buttons apply. What the player does
// goes to the engine's slip, and the slip is shown anew; nothing is read back from what it shows.
// It is kept in the browser across a reload.
import { $, say, seed } from '../common/page.js';
import { two } from '../common/tables.js';

const kStore = 'lorvik.plan';
// The most tickets of a list the slip keeps in the browser across a reload. A longer list comes
// packed: the engine's slip holds it, and the page keeps its bytes as a Blob for the worker.
export const kMostKeptTickets = 100000;

let m = null;
// The engine's slip as last shown, and the Blob of a packed list on it.
let view = null;
let packed = null;
const watchers = [];
// Why the slip was last not kept across a reload, in the engine's words; '' once kept.
let notKept = '';
// The promise last shown in the verify fields: they are set again only when it changes, so that
// a promise being typed there stays as typed.
let shownPromise = '';

export const slip = () => view;
export const isPacked = () => packed !== null;
export const notKeptReason = () => notKept;

// Called after each change of the slip with its view.
export function watchSlip(watcher) {
  watchers.push(watcher);
}

// The slip's plan in the plan file's shape, a list's tickets packed; a long list's as its Blob.
export function plan() {
  return packed ? { kind: 'tickets', tickets: packed } : m.slipPlan();
}

// The plan when an action can take it, or null with the reason said.
export function completePlan() {
  if (view.refusal) {
    say(view.refusal);
    return null;
  }
  return plan();
}

// Puts a plan on the slip as 清空 and then the player would; a long list comes as its Blob.
export async function setPlan(p) {
  const blob = p.tickets instanceof Blob ? p.tickets : null;
  m.slipSetPlan(blob ? { kind: 'tickets', tickets: new Uint8Array(await blob.arrayBuffer()) } : p);
  packed = blob;
  changed();
}

// Tickets added to the slip's list or reduced bet (修补).
export async function addTickets(added) {
  const size = m.packedTicketBytes;
  const bytes = new Uint8Array(added.length * size);
  added.forEach((ticket, i) => bytes.set(ticket, i * size));
  const current = plan();
  if (packed) return setPlan({ kind: 'tickets', tickets: new Blob([packed, bytes]) });
  const tickets = new Uint8Array(current.tickets.length + bytes.length);
  tickets.set(current.tickets);
  tickets.set(bytes, current.tickets.length);
  return setPlan({ ...current, tickets });
}

export function clear() {
  m.slipClear();
  changed();
}

// After each change: the slip shown as it is now, kept, and its watchers told.
function changed() {
  view = m.slipView();
  if (!view.holdsList) packed = null;
  show();
  keep();
  for (const watcher of watchers) watcher(view);
}

const showText = (input, text) => {
  if (input.value !== text) input.value = text;
};

function show() {
  $('playType').value = String(view.playType);
  $('betKind').value = view.kind;
  for (let n = 1; n <= 80; ++n) $('ball' + two(n)).dataset.role = view.roles[n];
  showText($('numbers'), view.numbersText);
  showText($('bankers'), view.bankersText);
  $('numbersMessage').textContent = view.numbersFault;
  $('bankersMessage').textContent = view.bankersFault;
  $('bankersField').hidden = view.kind !== 'dantuo';
  $('wheelFields').hidden = !view.buildsWheel;
  $('verifyFields').hidden = !view.showsPromise;
  $('btnImproveWheel').disabled = !view.hasBuiltWheel;
  $('btnVerifyWheel').disabled = $('btnRepairWheel').disabled = !view.hasTicketList;
  $('btnFilter').disabled = !view.filters;
  showPromise(view.promise);
  $('summary').textContent = view.summary;
}

function showPromise({ ifDrawn, hits }) {
  $('wheelIf').value = String(ifDrawn);
  $('wheelHits').value = String(hits);
  if (`${ifDrawn} ${hits}` === shownPromise) return;
  shownPromise = `${ifDrawn} ${hits}`;
  $('verifyIf').value = String(ifDrawn);
  $('verifyHits').value = String(hits);
  $('verifyMessage').textContent = '';
}

// Keeps the slip in the browser; says so, once, when it cannot.
function keep() {
  const fault = keepSlip();
  if (fault && fault !== notKept) say(fault);
  notKept = fault;
}

// The slip kept, or the engine's words for why not; the slip kept before is dropped then, so that
// a reload does not bring back an older plan.
function keepSlip() {
  try {
    if (packed || (view.holdsList && view.tickets > kMostKeptTickets)) {
      localStorage.removeItem(kStore);
      return m.storeFault('slipTooLarge', '', { size: view.tickets, limit: kMostKeptTickets });
    }
    localStorage.setItem(kStore, m.slipKept());
  } catch (error) {
    if (error.name !== 'QuotaExceededError') return ''; // a disabled storage: the page works without it
    localStorage.removeItem(kStore);
    return m.storeFault('slipNotKept', '', null);
  }
  return '';
}

function restore() {
  try {
    const kept = JSON.parse(localStorage.getItem(kStore) || 'null');
    if (kept) m.slipRestore(kept);
  } catch {
    localStorage.removeItem(kStore);
  }
}

// 中 and 保 typed for a list to verify: a whole number in range is the slip's promise.
function typedPromise() {
  const read = (id, most) => {
    const value = $(id).validity.badInput ? NaN : Number($(id).value);
    return Number.isInteger(value) && value >= 1 && value <= most ? value : 0;
  };
  const ifDrawn = read('verifyIf', 20);
  const hits = read('verifyHits', 10);
  if (!ifDrawn || !hits) return;
  shownPromise = `${ifDrawn} ${hits}`;
  act(() => m.slipSetPromise(ifDrawn, hits));
}

function act(change) {
  change();
  changed();
}

export function startSlip(engine) {
  m = engine;
  const mixed = new Option('混合', '0');
  mixed.disabled = mixed.hidden = true;
  $('playType').add(mixed);
  for (let p = 1; p <= 10; ++p) $('playType').add(new Option(`选${p}`, String(p)));
  for (let k = 1; k <= 20; ++k) $('wheelIf').add(new Option(String(k), String(k)));
  for (let k = 1; k <= 10; ++k) $('wheelHits').add(new Option(String(k), String(k)));
  const balls = $('balls');
  for (let n = 1; n <= 80; ++n) {
    const b = balls.appendChild(document.createElement('button'));
    b.id = 'ball' + two(n);
    b.className = 'ball';
    b.textContent = two(n);
    b.onclick = () => act(() => m.slipTap(n));
  }
  $('playType').onchange = () => act(() => m.slipSetPlayType(Number($('playType').value)));
  $('betKind').onchange = () => act(() => m.slipSetKind($('betKind').value));
  $('numbers').oninput = () => act(() => m.slipTypeNumbers($('numbers').value));
  $('bankers').oninput = () => act(() => m.slipTypeBankers($('bankers').value));
  $('wheelIf').onchange = $('wheelHits').onchange = () =>
    act(() => m.slipSetPromise(Number($('wheelIf').value), Number($('wheelHits').value)));
  $('verifyIf').oninput = $('verifyHits').oninput = typedPromise;
  $('btnRandom').onclick = () => act(() => m.slipFillRandomly(seed()));
  restore();
  changed();
}
