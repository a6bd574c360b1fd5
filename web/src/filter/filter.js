// 条件过滤: the tickets of the slip's multiple bet that meet the conditions typed, counted live
// in the worker, put on the slip as a list and compared with the whole bet.
import { $, say, runTask, aroundTasks } from '../common/page.js';
import * as tasks from '../common/tasks.js';
import { grouped, two } from '../common/tables.js';
import { sheetTable } from '../common/sheet.js';
import { slip, setPlan, watchSlip } from '../slip/slip.js';

let m = null;
let words = null;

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
  if (!slip().filters) return { fault: words.filterNeedsMultiple };
  const numbers = slip().numbers;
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
  return { numbers, playType: slip().playType, filter };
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
  showFilterState(done.count > kMostFilteredTickets ? tooManyKept() : '', m.filterLeft(done.count, total), done.count);
}

// A change of the filter or of the slip's bet: the count again, and the comparison no longer
// describes what is typed.
function filterChanged() {
  $('filterCost').replaceChildren();
  countSoon();
}

let filterPool = '';
function filterPoolChanged() {
  if ($('filterPanel').hidden) return;
  const pool = `${slip().filters} ${slip().playType} ${slip().numbers}`;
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
  if (kept === null) return say(words.filterCancelled);
  if (kept.fault) return showFilterState(kept.fault);
  if (!kept.tickets) return say(tooManyKept());
  if (!kept.tickets.length) return say(words.nothingFiltered);
  await setPlan({ kind: 'tickets', tickets: kept.tickets });
  say(`已过滤：剩余${grouped(kept.tickets.length)}注`);
  const cost = await runTask('filterCost', asked);
  if (cost === null) return say('过滤后的比较已取消');
  if (cost.fault) return say(cost.fault);
  $('filterCost').replaceChildren(sheetTable(cost.sheet));
}

export function startFilter(engine) {
  m = engine;
  words = m.notes();
  buildFilterRanges();
  $('btnFilter').onclick = openFilter;
  $('btnFilterClose').onclick = () => ($('filterPanel').hidden = true);
  $('btnFilterReset').onclick = resetFilter;
  $('btnFilterApply').onclick = applyFilter;
  $('filterPanel').oninput = filterChanged;
  watchSlip(filterPoolChanged);
  aroundTasks({ before: stopCounting, after: () => countWaiting && countSoon() });
}
