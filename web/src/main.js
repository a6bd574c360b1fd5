// The page: the slip, its summary and the results, with the plan kept in the browser.
import { engine } from './engine.js';
import * as tasks from './tasks.js';
import { showCharts, clearCharts } from './charts.js';
import { two, grouped } from './tables.js';
import { startDraws } from './draws.js';
import { sheetTable } from './sheet.js';

const $ = (id) => document.getElementById(id);
const kStore = 'lorvik.plan';

let m = null;
// The slip: each number's role ("", "pick" or "banker"), the play type and the bet kind.
// A reduced bet's set, once built, is kept with its promise in `wheel`. A ticket list is an array
// of tickets, or, longer than the page keeps across a reload, a Blob of the engine's packed bytes
// that goes to the worker uncopied, with the engine's summary of it in `listSummary`.
const state = { playType: 5, kind: 'fushi', roles: new Array(81).fill(''), tickets: null, wheel: null,
  listSummary: null };

// The most tickets of a list the slip keeps in the browser across a reload, and holds as arrays.
const kMostKeptTickets = 100000;
const isPacked = (tickets) => tickets instanceof Blob;

function numbersWith(role) {
  const numbers = [];
  for (let n = 1; n <= 80; ++n) if (state.roles[n] === role) numbers.push(n);
  return numbers;
}

// The plan in the shape of the plan file.
function plan() {
  if (state.tickets) return { kind: 'tickets', tickets: state.tickets };
  if (state.kind === 'wheel') {
    const promise = { ifDrawn: Number($('wheelIf').value), hits: Number($('wheelHits').value) };
    const built = state.wheel && sameNumbers(state.wheel.numbers, numbersWith('pick')) &&
      state.wheel.playType === state.playType && state.wheel.promise.ifDrawn === promise.ifDrawn &&
      state.wheel.promise.hits === promise.hits;
    return { kind: 'tickets', playType: state.playType, numbers: numbersWith('pick'), promise,
      tickets: built ? state.wheel.tickets : [] };
  }
  const kind = state.kind === 'dantuo' ? 'dantuo' : 'fushi';
  return { kind, playType: state.playType, numbers: numbersWith('pick'), bankers: numbersWith('banker') };
}

function sameNumbers(a, b) {
  return a.length === b.length && a.every((n, i) => n === b[i]);
}

// Why the slip was last not kept across a reload, in the engine's words; '' once kept.
let notKept = '';

// Keeps the slip in the browser; says so, once, when it cannot.
function save() {
  const fault = keepSlip();
  if (fault && fault !== notKept) say(fault);
  notKept = fault;
}

// The slip kept, or the engine's words for why not; the slip kept before is dropped then, so that
// a reload does not bring back an older plan.
function keepSlip() {
  try {
    if (isPacked(state.tickets)) {
      localStorage.removeItem(kStore);
      return m.storeFault('slipTooLarge', '', { size: state.listSummary.count, limit: kMostKeptTickets });
    }
    localStorage.setItem(kStore, JSON.stringify({ ...state, roles: undefined, listSummary: undefined,
      picks: numbersWith('pick'), bankers: numbersWith('banker'), wheelIf: $('wheelIf').value,
      wheelHits: $('wheelHits').value }));
  } catch (error) {
    if (error.name !== 'QuotaExceededError') return ''; // a disabled storage: the page works without it
    localStorage.removeItem(kStore);
    return m.storeFault('slipNotKept', '', null);
  }
  return '';
}

// The engine's summary of a plan; a packed list's was taken as it was opened.
const summaryOf = (p) => (isPacked(p.tickets) && p.tickets === state.tickets ? state.listSummary : m.summary(p));

// The tickets [from, from + count) of a packed list, as a list of their own.
async function packedPage(tickets, from, count) {
  const part = tickets.slice(from * m.packedTicketBytes, (from + count) * m.packedTicketBytes);
  return { kind: 'tickets', tickets: new Uint8Array(await part.arrayBuffer()) };
}

// A packed list as arrays of numbers.
function unpacked(tickets) {
  const lists = [];
  for (let at = 0; at < tickets.length; at += m.packedTicketBytes) {
    const ticket = [];
    for (let i = at; i < at + m.packedTicketBytes && tickets[i]; ++i) ticket.push(tickets[i]);
    lists.push(ticket);
  }
  return lists;
}

function restore() {
  try {
    const kept = JSON.parse(localStorage.getItem(kStore) || 'null');
    if (!kept) return;
    state.playType = Math.min(10, Math.max(1, kept.playType | 0)) || 5;
    state.kind = ['fushi', 'dantuo', 'wheel'].includes(kept.kind) ? kept.kind : 'fushi';
    state.tickets = Array.isArray(kept.tickets) ? kept.tickets : null;
    state.wheel = kept.wheel && Array.isArray(kept.wheel.tickets) ? kept.wheel : null;
    if (kept.wheelIf) $('wheelIf').value = String(kept.wheelIf);
    if (kept.wheelHits) $('wheelHits').value = String(kept.wheelHits);
    for (const n of kept.picks || []) if (n >= 1 && n <= 80) state.roles[n] = 'pick';
    for (const n of kept.bankers || []) if (n >= 1 && n <= 80) state.roles[n] = 'banker';
    if (state.kind === 'wheel') prefillPromise();
  } catch {
    localStorage.removeItem(kStore);
  }
}

function showSlip() {
  $('playType').value = String(state.playType);
  $('betKind').value = state.kind;
  for (let n = 1; n <= 80; ++n) $('ball' + two(n)).dataset.role = state.roles[n];
  if (document.activeElement !== $('numbers')) $('numbers').value = numbersWith('pick').map(two).join(' ');
  if (document.activeElement !== $('bankers')) $('bankers').value = numbersWith('banker').map(two).join(' ');
  $('bankersField').hidden = state.kind !== 'dantuo';
  $('wheelFields').hidden = state.kind !== 'wheel';
  $('verifyFields').hidden = !slipTickets();
  const fault = $('numbersMessage').textContent || $('bankersMessage').textContent;
  $('summary').textContent = fault ? `请先改正号码：${fault}` : summaryOf(plan()).text;
  save();
  if (!$('filterPanel').hidden) filterPoolChanged();
}

function changed() {
  state.tickets = null;
  showSlip();
}

function tapBall(n) {
  const role = state.roles[n];
  if (state.kind === 'dantuo') state.roles[n] = role === '' ? 'pick' : role === 'pick' ? 'banker' : '';
  else state.roles[n] = role === '' ? 'pick' : '';
  changed();
}

function typed(input, role, message) {
  const parsed = m.parseNumbers(input.value);
  const other = role === 'pick' ? 'banker' : 'pick';
  let fault = parsed.fault;
  if (!fault) {
    const taken = parsed.numbers.find((n) => state.roles[n] === other);
    if (taken) fault = `“${two(taken)}”已是${other === 'banker' ? '胆码' : '拖码'}`;
  }
  $(message).textContent = fault || '';
  if (fault) return showSlip();
  for (let n = 1; n <= 80; ++n) if (state.roles[n] === role) state.roles[n] = '';
  for (const n of parsed.numbers) state.roles[n] = role;
  changed();
}

function showResult(...tables) {
  $('result').replaceChildren(...tables);
  $('result').scrollIntoView({ block: 'nearest' });
}

function say(text) {
  $('status').textContent = text;
}

// Asks the slip for a complete plan, or says why not.
function completePlan() {
  const s = summaryOf(plan());
  if (s.fault) {
    say(s.fault);
    return null;
  }
  return plan();
}

let ticketFrom = 0;
async function showTickets(from) {
  const p = completePlan();
  if (!p) return;
  const s = summaryOf(p);
  ticketFrom = Math.max(0, Math.min(from, Math.floor((s.count - 1) / 100) * 100));
  const page = isPacked(p.tickets) ? m.ticketSheet(await packedPage(p.tickets, ticketFrom, 100), ticketFrom, 100, s)
    : m.ticketSheet(p, ticketFrom, 100, null);
  const t = sheetTable(page);
  const nav = document.createElement('div');
  nav.className = 'buttons';
  for (const [label, to] of [['上一页', ticketFrom - 100], ['下一页', ticketFrom + 100]]) {
    const b = nav.appendChild(document.createElement('button'));
    b.textContent = label;
    b.disabled = to < 0 || to >= s.count;
    b.onclick = () => showTickets(to);
  }
  showResult(t, nav);
}

function download(name, text, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

async function runTask(task, args) {
  stopCounting();
  $('task').hidden = false;
  $('progress').value = 0;
  try {
    return await tasks.run(task, args, (f) => ($('progress').value = f));
  } finally {
    $('task').hidden = true;
    if (countWaiting) countSoon();
  }
}

async function analyze() {
  const p = completePlan();
  if (!p) return;
  const draws = Math.max(1, Math.min(10000, Number($('draws').value) || 1));
  const done = await runTask('analyze', { plan: p, draws });
  if (done === null) return say('分析已取消');
  if (done.fault) return say(done.fault);
  showResult(sheetTable(done.sheet));
  showCharts($('charts'), done.chart);
}

async function buildWheel(improve) {
  if (state.kind !== 'wheel') {
    state.kind = 'wheel';
    changed();
  }
  const p = plan();
  if (improve && !p.tickets.length) return say('请先生成缩水');
  const seed = improve ? (state.wheelSeed = (state.wheelSeed || 1) + 1) : (state.wheelSeed = 1);
  const done = await runTask('buildWheel', { plan: p, seed, improve });
  if (done === null) return say('缩水已取消');
  if (done.fault) return say(done.fault);
  state.wheel = done.plan;
  prefillPromise();
  showSlip();
  showResult(sheetTable(done.sheet));
  if (done.improvement) say(done.improvement);
}

// The ticket list on the slip (opened, pasted or built as a reduced bet), or null for a bet that
// has none.
function slipTickets() {
  if (state.tickets) return state.tickets;
  return state.kind === 'wheel' ? plan().tickets : null;
}

// The reduced bet's 中 and 保, as the promise its tickets are checked against.
function prefillPromise() {
  $('verifyIf').value = $('wheelIf').value;
  $('verifyHits').value = $('wheelHits').value;
}

// 中 and 保 as typed, or the fault named; the engine words a promise that cannot hold.
function typedPromise() {
  const read = (id, name, most) => {
    const value = $(id).validity.badInput ? NaN : Number($(id).value);
    return Number.isInteger(value) && value >= 1 && value <= most ? value : `${name}须为1到${most}之间的整数`;
  };
  const ifDrawn = read('verifyIf', '中', 20);
  const hits = read('verifyHits', '保', 10);
  const fault = [ifDrawn, hits].find((value) => typeof value === 'string');
  $('verifyMessage').textContent = fault || '';
  return fault ? null : { ifDrawn, hits };
}

// The engine's verify sheet as a verdict: its title, the verdict's line, then the failing cases.
function verdictView({ holds, sheet }) {
  const box = document.createElement('div');
  box.id = 'verdict';
  box.className = holds ? 'verdict holds' : 'verdict';
  box.appendChild(document.createElement('h3')).textContent = sheet.title;
  const [first, ...holes] = sheet.sections[0].rows.map(([cell]) => cell.text);
  box.appendChild(document.createElement('p')).textContent = first;
  if (holes.length) {
    const list = box.appendChild(document.createElement('ul'));
    for (const hole of holes) list.appendChild(document.createElement('li')).textContent = hole;
  }
  return box;
}

async function verifyWheel() {
  const tickets = slipTickets();
  const promise = typedPromise();
  if (!tickets || !promise) return;
  const done = await runTask('verifyWheel', { tickets, ...promise });
  if (done === null) return say('验证已取消');
  showResult(verdictView(done));
}

async function appendTickets(added) {
  if (isPacked(state.tickets)) await appendPacked(added);
  else if (state.tickets) state.tickets = state.tickets.concat(added);
  else state.wheel = { ...state.wheel, tickets: state.wheel.tickets.concat(added) };
  showSlip();
}

// Tickets added to a packed list; the worker sums it up again.
async function appendPacked(added) {
  const bytes = new Uint8Array(added.length * m.packedTicketBytes);
  added.forEach((ticket, i) => bytes.set(ticket, i * m.packedTicketBytes));
  const tickets = new Blob([state.tickets, bytes]);
  const summary = await runTask('summary', { plan: { kind: 'tickets', tickets } });
  if (!summary) return;
  state.listSummary = summary;
  state.tickets = tickets;
}

async function repairWheel() {
  const tickets = slipTickets();
  const promise = typedPromise();
  if (!tickets || !promise) return;
  const done = await runTask('repairWheel', { tickets, ...promise });
  if (done === null) return say('修补已取消');
  if (done.added.length) await appendTickets(done.added);
  const words = document.createElement('p');
  words.id = 'repairText';
  words.textContent = done.text;
  showResult(words);
}

// The filter panel's ranges: the label, the ids' stem and where the engine's filter takes it.
const kFilterRanges = [
  { label: '和值', id: 'Sum', field: 'sum' },
  { label: '奇数个数', id: 'Odd', field: 'odd' },
  { label: '大号个数', id: 'Big', field: 'big' },
  { label: 'AC值', id: 'Ac', field: 'ac' },
  { label: '01–20', id: 'Zone1', zone: 0 },
  { label: '21–40', id: 'Zone2', zone: 1 },
  { label: '41–60', id: 'Zone3', zone: 2 },
  { label: '61–80', id: 'Zone4', zone: 3 },
  { label: '最长连号', id: 'Run', field: 'longestRun' },
  { label: '尾数个数', id: 'Tails', field: 'tails' },
];

function buildFilterRanges() {
  for (const range of kFilterRanges) {
    const row = $('filterRanges').appendChild(document.createElement('div'));
    row.className = 'range';
    row.appendChild(document.createElement('span')).textContent = range.label;
    ['Low', 'High'].forEach((end, i) => {
      if (i) row.appendChild(document.createElement('span')).textContent = '–';
      const input = row.appendChild(document.createElement('input'));
      Object.assign(input, { id: `filter${range.id}${end}`, type: 'number', min: 0, max: 999, step: 1,
        inputMode: 'numeric', placeholder: '不限' });
      input.setAttribute('aria-label', `${range.label}${i ? '最多' : '最少'}`);
    });
  }
}

// One range as [low, high], null for an end left blank; or its fault, named.
function typedRange(range) {
  const ends = ['Low', 'High'].map((end) => {
    const input = $(`filter${range.id}${end}`);
    return input.validity.badInput ? NaN : input.value === '' ? null : Number(input.value);
  });
  const bad = ends.findIndex((v) => v !== null && !(Number.isInteger(v) && v >= 0 && v <= 999));
  if (bad >= 0) return { fault: `${range.label}的${bad ? '上限' : '下限'}须为0到999之间的整数` };
  if (ends[0] !== null && ends[1] !== null && ends[0] > ends[1]) return { fault: `${range.label}的下限大于上限` };
  return { span: ends };
}

function typedFilterNumbers(id, name) {
  const parsed = m.parseNumbers($(id).value);
  return parsed.fault ? { fault: `${name}：${parsed.fault}` } : { numbers: parsed.numbers };
}

// The slip's multiple bet with the filter as typed: {numbers, playType, filter}, or a fault.
function filterAsked() {
  if (state.kind !== 'fushi') return { fault: '条件过滤用于复式：请把投注改为复式' };
  const numbers = numbersWith('pick');
  const filter = { zones: [] };
  for (const range of kFilterRanges) {
    const typed = typedRange(range);
    if (typed.fault) return typed;
    if (range.field) filter[range.field] = typed.span;
    else filter.zones[range.zone] = typed.span;
  }
  const required = typedFilterNumbers('filterRequired', '必含');
  if (required.fault) return required;
  const excluded = typedFilterNumbers('filterExcluded', '排除');
  if (excluded.fault) return excluded;
  const outside = required.numbers.find((n) => !numbers.includes(n));
  if (outside) return { fault: `必含的“${two(outside)}”不在复式号码中` };
  const both = required.numbers.find((n) => excluded.numbers.includes(n));
  if (both) return { fault: `“${two(both)}”既是必含又是排除` };
  Object.assign(filter, { required: required.numbers, excluded: excluded.numbers });
  return { numbers, playType: state.playType, filter };
}

// The most tickets a filter puts on the slip: the page keeps the list in memory and in the
// browser's storage, and a list of millions would stall it.
const kMostFilteredTickets = 100000;
const tooManyKept = () => `剩余注数多于${grouped(kMostFilteredTickets)}注，不能放上选号单：请再加条件`;

// The live count of the tickets left: in the worker, a while after the last change; a newer count
// replaces one still running, and a count waits while the player's own work runs.
let countTimer = 0;
let countingRun = 0;
let countRuns = 0;
let countWaiting = false;

function countSoon() {
  countWaiting = false;
  clearTimeout(countTimer);
  countTimer = setTimeout(countFiltered, 250);
}

// Puts a count off until the player's own work is done.
function stopCounting() {
  if (countTimer) {
    clearTimeout(countTimer);
    countTimer = 0;
    countWaiting = true;
  }
  if (countingRun) {
    countingRun = 0;
    countWaiting = true;
    tasks.cancel();
  }
}

// The panel's fault or refusal, the count line, and 应用 only for a list it can put on the slip.
function showFilterState(fault, line = '', kept = 0) {
  $('filterMessage').textContent = fault;
  $('filterCount').textContent = line;
  $('btnFilterApply').disabled = Boolean(fault) || kept === 0;
}

async function countFiltered() {
  countTimer = 0;
  if ($('filterPanel').hidden) return;
  const asked = filterAsked();
  if (asked.fault) return showFilterState(asked.fault);
  if (tasks.busy()) {
    if (!countingRun) return void (countWaiting = true);
    tasks.cancel();
  }
  const run = (countingRun = ++countRuns);
  $('filterCount').textContent = '计算中…';
  $('btnFilterApply').disabled = true;
  let done;
  try {
    done = await tasks.run('filterCount', asked);
  } catch (error) {
    done = { fault: error.message };
  }
  if (run !== countingRun) return;
  countingRun = 0;
  if (done.fault) return showFilterState(done.fault);
  const total = m.summary({ kind: 'fushi', playType: asked.playType, numbers: asked.numbers }).count;
  showFilterState(done.count > kMostFilteredTickets ? tooManyKept() : '',
    `剩余${grouped(done.count)}注（复式${grouped(total)}注）`, done.count);
}

// A change of the filter or of the slip's bet: the count again, and the comparison no longer
// describes what is typed.
function filterChanged() {
  $('filterCost').replaceChildren();
  countSoon();
}

let filterPool = '';
function filterPoolChanged() {
  const pool = `${state.kind} ${state.playType} ${numbersWith('pick')}`;
  if (pool === filterPool) return;
  filterPool = pool;
  filterChanged();
}

function openFilter() {
  $('filterPanel').hidden = false;
  filterPool = '';
  filterPoolChanged();
  $('filterPanel').scrollIntoView({ block: 'nearest' });
}

function resetFilter() {
  for (const input of $('filterPanel').querySelectorAll('input')) input.value = '';
  filterChanged();
}

// Replaces the slip with the tickets the filter keeps, then compares them with the whole bet.
async function applyFilter() {
  const asked = filterAsked();
  if (asked.fault) return showFilterState(asked.fault);
  const kept = await runTask('filterTickets', { ...asked, most: kMostFilteredTickets });
  if (kept === null) return say('过滤已取消');
  if (kept.fault) return showFilterState(kept.fault);
  if (!kept.tickets) return say(tooManyKept());
  if (!kept.tickets.length) return say('没有一注满足条件，方案未改');
  state.tickets = kept.tickets;
  showSlip();
  say(`已过滤：剩余${grouped(kept.tickets.length)}注`);
  const cost = await runTask('filterCost', asked);
  if (cost === null) return say('过滤后的比较已取消');
  if (cost.fault) return say(cost.fault);
  $('filterCost').replaceChildren(sheetTable(cost.sheet));
}

async function checkHistory(bytes) {
  const p = completePlan();
  if (!p) return;
  const done = await runTask('checkHistory', { plan: p, bytes });
  if (done === null) return say('历史对奖已取消');
  if (done.fault) return say(done.fault);
  if (done.rejected.length) say(`${done.rejected.length}行无效，已略过：${done.rejected.slice(0, 3).join('；')}`);
  showResult(sheetTable(done.sheet));
}

// A packed list's plan file is written in the worker.
async function savePlan() {
  const p = completePlan();
  if (!p) return;
  const file = isPacked(p.tickets) ? await runTask('planFile', { plan: p }) : m.planFile(p);
  if (file === null) return say('保存方案已取消');
  if (file.fault) return say(file.fault);
  download(`${summaryOf(p).name}.json`, file.text, 'application/json');
}

// A plan file or a ticket list is read in the worker, with its progress and 取消: a list of
// millions of tickets comes back packed, and the page never holds an array a ticket of it.
async function openPlan(file) {
  let opened;
  try {
    opened = await runTask('openPlan', { file, most: kMostKeptTickets });
  } catch (error) {
    return say(`无法打开“${file.name}”：${error.message}`);
  }
  if (opened === null) return say('打开方案已取消');
  if (opened.fault) return say(`无法打开“${file.name}”：${opened.fault}`);
  const p = opened.plan;
  state.roles.fill('');
  state.tickets = null;
  state.wheel = null;
  if (p.kind === 'tickets' && p.promise) {
    state.kind = 'wheel';
    state.playType = p.playType;
    for (const n of p.numbers) state.roles[n] = 'pick';
    $('wheelIf').value = String(p.promise.ifDrawn);
    $('wheelHits').value = String(p.promise.hits);
    state.wheel = p;
    prefillPromise();
  } else if (p.kind === 'tickets') {
    state.tickets = isPacked(p.tickets) ? p.tickets : unpacked(p.tickets);
    state.listSummary = opened.summary;
  } else {
    state.kind = p.kind;
    state.playType = p.playType;
    for (const n of p.numbers) state.roles[n] = 'pick';
    for (const n of p.bankers) state.roles[n] = 'banker';
  }
  showSlip();
  say(`已打开方案：${file.name}${notKept ? `；${notKept}` : ''}`);
}

async function exportTickets() {
  const p = completePlan();
  if (!p) return;
  const text = await runTask('exportText', { plan: p });
  if (text === null) return say('导出已取消');
  download(`${summaryOf(p).name}-单式票.txt`, text, 'text/plain;charset=utf-8');
}

async function check() {
  const p = completePlan();
  if (!p) return;
  const parsed = m.parseDraw($('draw').value);
  $('drawMessage').textContent = parsed.fault || '';
  if (parsed.fault) return;
  const drawn = new Set(parsed.numbers);
  for (let n = 1; n <= 80; ++n) $('ball' + two(n)).classList.toggle('drawn', drawn.has(n));
  // A packed list is checked in the worker.
  const r = isPacked(p.tickets) ? await runTask('check', { plan: p, numbers: parsed.numbers }) : m.check(p, parsed.numbers);
  if (r === null) return say('对奖已取消');
  showResult(...r.sheets.map(sheetTable));
}

function seed() {
  const words = crypto.getRandomValues(new Uint32Array(2));
  return words[0] * 2 ** 21 + (words[1] >>> 11);
}

function fillRandomly() {
  const bankers = state.kind === 'dantuo' ? Math.max(1, Math.min(numbersWith('banker').length || 1, state.playType - 1)) : 0;
  const picks = Math.max(state.kind === 'dantuo' ? state.playType - bankers + 1 : state.playType, numbersWith('pick').length);
  const numbers = m.randomPick(seed(), bankers + picks);
  state.roles.fill('');
  numbers.forEach((n, i) => (state.roles[n] = i < bankers ? 'banker' : 'pick'));
  changed();
}

function build() {
  for (let p = 1; p <= 10; ++p) $('playType').add(new Option(`选${p}`, String(p)));
  for (let k = 1; k <= 20; ++k) $('wheelIf').add(new Option(String(k), String(k)));
  for (let k = 1; k <= 10; ++k) $('wheelHits').add(new Option(String(k), String(k)));
  const balls = $('balls');
  for (let n = 1; n <= 80; ++n) {
    const b = balls.appendChild(document.createElement('button'));
    b.id = 'ball' + two(n);
    b.className = 'ball';
    b.textContent = two(n);
    b.dataset.role = '';
    b.onclick = () => tapBall(n);
  }
  $('playType').onchange = () => { state.playType = Number($('playType').value); changed(); };
  $('betKind').onchange = () => {
    state.kind = $('betKind').value;
    if (state.kind !== 'dantuo') state.roles = state.roles.map((r) => (r === 'banker' ? 'pick' : r));
    if (state.kind === 'wheel') prefillPromise();
    changed();
  };
  $('numbers').oninput = () => typed($('numbers'), 'pick', 'numbersMessage');
  $('bankers').oninput = () => typed($('bankers'), 'banker', 'bankersMessage');
  $('btnClear').onclick = () => {
    state.roles.fill('');
    state.tickets = null;
    $('result').replaceChildren();
    clearCharts($('charts'));
    state.wheel = null;
    for (const id of ['numbersMessage', 'bankersMessage', 'drawMessage']) $(id).textContent = '';
    changed();
  };
  $('btnRandom').onclick = fillRandomly;
  $('btnTickets').onclick = () => showTickets(0);
  $('btnExport').onclick = exportTickets;
  $('btnCheck').onclick = check;
  $('draw').onkeydown = (e) => { if (e.key === 'Enter') check(); };
  $('btnRandomDraw').onclick = () => {
    $('draw').value = m.randomPick(seed(), 20).map(two).join(' ');
    check();
  };
  $('btnCancel').onclick = () => tasks.cancel();
  $('btnAnalyze').onclick = analyze;
  $('btnPrizeTable').onclick = () => showResult(sheetTable(m.prizeTable()));
  $('btnBuildWheel').onclick = () => buildWheel(false);
  $('btnImproveWheel').onclick = () => buildWheel(true);
  $('wheelIf').onchange = $('wheelHits').onchange = () => {
    prefillPromise();
    showSlip();
  };
  $('btnSave').onclick = savePlan;
  $('btnVerifyWheel').onclick = verifyWheel;
  $('btnRepairWheel').onclick = repairWheel;
  buildFilterRanges();
  $('btnFilter').onclick = openFilter;
  $('btnFilterClose').onclick = () => ($('filterPanel').hidden = true);
  $('btnFilterReset').onclick = resetFilter;
  $('btnFilterApply').onclick = applyFilter;
  $('filterPanel').oninput = filterChanged;
  $('planFile').onchange = async () => {
    const file = $('planFile').files[0];
    $('planFile').value = '';
    if (file) await openPlan(file);
  };
  $('btnHistory').onclick = async () => {
    const file = $('historyFile').files[0];
    if (file) {
      $('historyFile').value = '';
      await checkHistory(new Uint8Array(await file.arrayBuffer()));
    } else if ($('historyText').value.trim()) {
      await checkHistory($('historyText').value);
    } else {
      say('请粘贴开奖号码或选择文件');
    }
  };
  $('historyFile').onchange = () => $('btnHistory').click();
}

// What the browser tests reach that a player reaches by a file or a long list.
window.lorvikTest = {
  setTickets(tickets) {
    state.tickets = tickets;
    showSlip();
  },
  planFileText: () => m.planFileText(plan()),
  // One run of an engine benchmark case in the worker, in seconds.
  benchmark: (name) => tasks.run('benchmark', { name }),
};

engine().then(async (started) => {
  m = started;
  build();
  restore();
  showSlip();
  window.lorvikReadyAt = performance.now();
  // The slip answers at once; the page is ready once the draws are read from the store.
  await startDraws(m, { runTask, say, completePlan });
  document.body.dataset.ready = 'true';
});
