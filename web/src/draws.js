// The draws kept in the browser and what the page shows of them: 导入开奖 and 粘贴开奖, 开奖历史,
// 号码走势 and 成绩单, and 记入成绩单 on the slip. The engine decides what an import adds, draws
// the 走势 and settles the 成绩单; this side keeps the store and lays out the tables.
import * as store from './drawstore.js';
import { showTrendChart } from './charts.js';
import { two, grouped, table } from './tables.js';

const $ = (id) => document.getElementById(id);
const kMostRows = 1000;

let m = null;
// The page's side: {runTask, say, completePlan}.
let page = null;
// The store, or null with the engine's words for why it is not used.
let db = null;
let storeFault = '';
// What the store held when last read, and the changes this page made to it since it started.
let mark = '';
let changes = 0;
// Tells the page's other tabs that this one changed the store.
const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('lorvik-store') : null;
// The stored draws, newest first, by issue, and their numbers in one flat array for the 走势.
let newest = [];
let byIssue = new Map();
let flatNumbers = new Uint8Array(0);
let shown = 'draws';
let renders = 0;
// The issue last put in ledgerIssue: replaced by the next one unless the player typed another.
let prefilled = '';

function note(text) {
  $('drawsMessage').textContent = text;
}

function keep(draws) {
  byIssue = new Map(draws.map((draw) => [draw.issue, draw]));
  const kept = [...byIssue.values()];
  const issues = kept.length
    ? m.newestFirst(kept.map((d) => d.issue).join('\n'), kept.map((d) => d.date).join('\n')).split('\n')
    : [];
  newest = issues.map((issue) => byIssue.get(issue));
  flatNumbers = new Uint8Array(newest.length * 20);
  newest.forEach((draw, i) => flatNumbers.set(draw.numbers, i * 20));
  if ($('ledgerIssue').value.trim() === prefilled) {
    prefilled = offeredIssue(newest.map((d) => d.issue).join('\n'), newest.map((d) => d.date).join('\n'));
    $('ledgerIssue').value = prefilled;
  }
}

// The issue 记入成绩单 offers: the one after the latest draw, its issues and dates a line each.
const offeredIssue = (issues, dates) => m.issueAfterLatest(issues, dates);

// The engine's words for a fault of the store met while doing `work`.
const wordsOf = (error, work) => error.words || m.storeFault(error.code || 'notSaved', work, error.detail);

// A store holding a record the engine refuses is not used, and nothing of it is shown.
function refuse(words) {
  db?.close();
  db = null;
  storeFault = words;
  keep([]);
  return render();
}

// Says what went wrong with the store; a store found refused is let go of.
async function storeFailed(error, work, say = note) {
  if (error.code === 'refused') await refuse(error.words);
  say(wordsOf(error, work));
}

// Reads the store again, for what another tab changed; a change this page makes meanwhile
// is newer than what this read finds.
async function reread() {
  if (!db) return;
  const before = changes;
  let read;
  try {
    read = await store.readStore(db);
  } catch (error) {
    return storeFailed(error, 'opening');
  }
  if (before !== changes) return;
  mark = read.mark;
  keep(read.draws);
  await render();
}

// A tab shown again, or focused, reads the store again if another tab changed it.
async function rereadIfChanged() {
  if (!db) return;
  const now = await store.readMark(db).catch(() => mark);
  if (now !== mark) await reread();
}

// After this page changed the store: its other tabs read it again, and this one knows its mark.
async function changedHere() {
  ++changes;
  channel?.postMessage('changed');
  mark = await store.readMark(db).catch(() => '');
}

const storedNumbers = (issue) => byIssue.get(issue)?.numbers;

function paragraph(id, text, className = 'note') {
  const p = document.createElement('p');
  if (id) p.id = id;
  p.className = className;
  p.textContent = text;
  return p;
}

// A row under the table's body; a single cell spans the table.
function footRow(t, cells) {
  const row = t.createTFoot().insertRow();
  for (const text of cells) row.insertCell().textContent = text;
  if (cells.length === 1) row.cells[0].colSpan = t.tHead.rows[0].cells.length;
  return row;
}


function drawsView() {
  const rows = newest.slice(0, kMostRows).map((draw) => [draw.issue, draw.date, Array.from(draw.numbers, two).join(' ')]);
  const t = table(`开奖历史：共${grouped(newest.length)}期`, ['期号', '日期', '开奖号码'], rows);
  t.id = 'drawTable';
  if (newest.length > kMostRows) footRow(t, [`只列出最新${grouped(kMostRows)}期`]);
  if (!newest.length) return [t, paragraph('', m.noDrawsYet())];
  // A long list scrolls in its own box, under its heads, and the page stays short.
  const box = document.createElement('div');
  box.className = 'scrollbox';
  box.appendChild(t);
  return [box];
}

const fixed = (value, decimals) => value.toFixed(decimals);
// A narrow screen breaks the heads where the zero-width spaces are, and nowhere else.
const kTrendHeads = ['号码', '开出\u200b次数', '期望\u200b次数', '95%\u200b随机范围', '当前\u200b遗漏', '最长\u200b遗漏'];

function statsView() {
  const last = Number($('comboStatsDraws').value);
  const trend = m.trend(last ? flatNumbers.subarray(0, last * 20) : flatNumbers, last);
  if (!trend.draws) return [paragraph('statsVerdict', trend.verdict, 'verdict'), paragraph('', m.noDrawsYet())];
  const band = `${trend.bandLow}–${trend.bandHigh}`;
  const counts = table(trend.title, kTrendHeads,
    trend.numbers.map((n) => [two(n.number), String(n.drawn), fixed(trend.expected, 2), band, String(n.currentGap),
      String(n.longestGap)]));
  counts.id = 'statsTable';
  for (const [i, n] of trend.numbers.entries())
    if (n.drawn < trend.bandLow || n.drawn > trend.bandHigh) counts.tBodies[0].rows[i].className = 'outside';
  const chi = `χ² = ${fixed(trend.chiSquare, 1)}（自由度79），p = ${fixed(trend.pValue, trend.pValue < 0.01 ? 3 : 2)}`;
  const gaps = table(trend.gapsHeading, ['遗漏期数', '实际次数', trend.expectedCount],
    trend.gaps.map((g) => [g.andLonger ? `${g.length}及以上` : String(g.length), String(g.seen), fixed(g.expected, 1)]));
  gaps.id = 'gapTable';
  const chart = document.createElement('figure');
  chart.id = 'statsChart';
  return [paragraph('statsVerdict', trend.verdict, 'verdict'), chart, counts, paragraph('', chi), gaps,
    paragraph('statsTruth', trend.truth, 'verdict holds'), () => showTrendChart(chart, trend)];
}

async function ledgerView() {
  const ledger = m.ledger(await store.readLedger(db), storedNumbers);
  const t = table('成绩单', ['期号', '方案', '投注额', '中奖', '净收益', '状态'], ledger.rows.map((row) =>
    [row.issue, row.name, row.cost, row.winnings, row.net, row.settled ? '已开奖' : '等待开奖']));
  t.id = 'ledgerTable';
  // From the last entry up, so that a line put under one leaves the rows above where they are.
  for (let i = ledger.rows.length - 1; i >= 0; --i) {
    const row = ledger.rows[i];
    const cells = t.tBodies[0].rows[i].cells;
    cells[1].title = row.bought;
    cells[5].appendChild(forgetButton(row));
    // What it won, level by level, on a line of its own: a narrow screen has no room for a column.
    if (!row.levels) continue;
    const levels = t.tBodies[0].insertRow(i + 1);
    levels.className = 'levels';
    Object.assign(levels.insertCell(), { colSpan: 6, textContent: row.levels });
  }
  const sums = ledger.totals;
  footRow(t, [`合计${sums.settled}期`, '', sums.cost, sums.winnings, sums.net, `${sums.open}条等待开奖`]);
  const parts = [t, paragraph('ledgerVerdict', ledger.verdict, 'verdict')];
  if (!ledger.rows.length) parts.push(paragraph('', '在选号单上选好方案，填上期号，点“记入成绩单”'));
  return parts;
}

// × beside an entry's state removes it, once the player confirms.
function forgetButton(row) {
  const button = document.createElement('button');
  button.className = 'forget';
  button.textContent = '×';
  button.title = '删除这条记录';
  button.setAttribute('aria-label', `删除第${row.issue}期的记录`);
  button.onclick = async () => {
    if (!confirm(`删除第${row.issue}期的记录“${row.name}”？`)) return;
    try {
      await store.removeEntry(db, row.id);
    } catch (error) {
      await storeFailed(error, 'removing');
      return render();
    }
    changedHere();
    await render();
    note(`已删除成绩单记录：第${row.issue}期 ${row.name}`);
  };
  return button;
}

const kViews = { draws: drawsView, stats: statsView, ledger: ledgerView };

// Lays out the view shown; a newer render replaces one still reading the store. A function among
// the parts runs once they are on the page (a chart measures its box).
async function render() {
  const run = ++renders;
  const box = $('drawsView');
  if (!db) return box.replaceChildren(paragraph('storeFault', storeFault, 'message'));
  let parts;
  try {
    parts = await kViews[shown]();
  } catch (error) {
    if (error.code === 'refused') return refuse(error.words);
    parts = [paragraph('', wordsOf(error, 'opening'))];
  }
  if (run !== renders) return;
  box.replaceChildren(...parts.filter((part) => typeof part !== 'function'));
  for (const part of parts) if (typeof part === 'function') part();
}

function show(view) {
  shown = view;
  for (const tab of document.querySelectorAll('#drawTabs [role="tab"]'))
    tab.setAttribute('aria-selected', String(tab.dataset.view === view));
  $('statsChoice').hidden = view !== 'stats';
  return render();
}

// Runs an engine task of the page; a fault of the worker is named, null when cancelled.
async function task(name, args) {
  try {
    return await page.runTask(name, args);
  } catch (error) {
    return { fault: error.message };
  }
}

// Reads the draws in the worker, then adds what is new in one transaction; says what happened.
async function importHistory(bytes, source) {
  if (!db) return note(storeFault);
  const read = await task('readDraws', { bytes });
  if (read === null) return note(m.storeFault('cancelled', 'adding', null));
  if (read.fault) return note(`无法读取${source}中的开奖号码：${read.fault}`);
  note(`正在存入${grouped(read.draws.numbers.length / 20)}期…`);
  let done;
  try {
    done = await store.importDraws(db, (stored) => {
      // The engine needs only the stored draws of the issues read, how many are stored, and one
      // stored issue of each number of digits (to name another way of numbering).
      const issues = new Set(read.draws.issues.split('\n'));
      const byDigits = new Map();
      for (const draw of stored) if (!byDigits.has(draw.issue.length)) byDigits.set(draw.issue.length, draw.issue);
      const planned = m.planImport(read.draws, store.columnsOf(stored.filter((draw) => issues.has(draw.issue))),
        stored.length, [...byDigits.values()].join('\n'));
      return { ...planned, added: store.drawsOf(planned.added) };
    });
  } catch (error) {
    return storeFailed(error, 'adding');
  }
  changedHere();
  keep(done.draws);
  let summary = done.summary + read.rejectedNote;
  // The draws that came in settle 成绩单 entries: the ledger shows them at once.
  const added = new Set(done.added.map((draw) => draw.issue));
  let settled = 0;
  try {
    if (added.size) settled = (await store.readLedger(db)).filter((entry) => added.has(entry.issue)).length;
  } catch (error) {
    return storeFailed(error, 'opening');
  }
  if (settled) summary += `；${m.settledByImport(settled)}`;
  await (settled ? show('ledger') : render());
  note(summary);
}

async function importFile() {
  const input = $('btnImportDraws');
  const file = input.files[0];
  input.value = '';
  if (!file) return;
  const source = `“${file.name}”`;
  let bytes;
  try {
    const fault = m.historyFileFault(file.size, new Uint8Array(await file.slice(0, 4).arrayBuffer()));
    if (fault) return note(`无法读取${source}中的开奖号码：${fault}`);
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return note(`无法读取${source}：${error.message}`);
  }
  await importHistory(bytes, source);
}

// The text in the box, or else what the clipboard holds when the browser lets the page read it.
async function pasteDraws() {
  if ($('drawsText').value.trim()) return importHistory($('drawsText').value, '粘贴的文字');
  const clipboard = await navigator.clipboard?.readText().catch(() => '');
  if (!clipboard?.trim()) return note('剪贴板中没有开奖号码：请把开奖号码粘贴到框中');
  await importHistory(clipboard, '剪贴板');
}

// Records the slip's plan as bought for the issue typed, with what one draw of it is expected
// to win, for the 成绩单's verdict. The issue offered is the one after the latest draw stored when
// the entry is written, whatever another tab stored meanwhile.
async function recordPlan() {
  const plan = page.completePlan();
  if (!plan) return;
  const typed = $('ledgerIssue').value.trim();
  const offered = typed !== '' && typed === prefilled;
  const read = m.typedIssue(typed);
  $('ledgerMessage').textContent = read.fault || '';
  if (read.fault) return;
  if (!db) return page.say(storeFault);
  const figures = await task('ledgerFigures', { plan });
  if (figures === null) return page.say(m.storeFault('cancelled', 'recording', null));
  if (figures.fault) return page.say(figures.fault);
  const { expected, standardDeviation } = figures;
  let issue;
  try {
    issue = await store.addEntry(db, (issues, dates) => (offered && offeredIssue(issues, dates)) || read.issue,
      { plan: figures.plan, expected, standardDeviation });
  } catch (error) {
    return storeFailed(error, 'recording', page.say);
  }
  changedHere();
  if (offered) $('ledgerIssue').value = prefilled = issue;
  page.say(`已记入成绩单：第${issue}期`);
  await show('ledger');
  $('drawsPanel').scrollIntoView({ block: 'nearest' });
}

export async function startDraws(engine, context) {
  m = engine;
  page = context;
  for (const tab of document.querySelectorAll('#drawTabs [role="tab"]')) tab.onclick = () => show(tab.dataset.view);
  $('comboStatsDraws').onchange = render;
  $('btnImportDraws').onchange = importFile;
  $('btnPasteDraws').onclick = pasteDraws;
  $('btnLedger').onclick = recordPlan;
  $('ledgerIssue').oninput = () => ($('ledgerMessage').textContent = '');
  try {
    db = await store.openStore({ draws: m.storedDrawsFault, ledger: m.storedEntriesFault,
      issue: (text) => m.typedIssue(text).issue });
    const read = await store.readStore(db);
    mark = read.mark;
    keep(read.draws);
  } catch (error) {
    db?.close();
    db = null;
    storeFault = wordsOf(error, 'opening');
  }
  if (channel) channel.onmessage = reread;
  document.addEventListener('visibilitychange', () => document.visibilityState === 'visible' && rereadIfChanged());
  window.addEventListener('focus', rereadIfChanged);
  await show('draws');
}
