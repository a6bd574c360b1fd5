// The draws kept in the browser and what the page shows of them: 导入开奖 and 粘贴开奖, 开奖历史,
// 号码走势 and 成绩单, and 记入成绩单 on the slip. The engine decides what an import adds, draws
// the 走势 and settles the 成绩单; this side keeps the store and lays out the tables.
import * as store from './drawstore.js';
import { showTrendChart } from '../analysis/charts.js';
import { grouped } from '../common/tables.js';
import { sheetTable } from '../common/sheet.js';

const $ = (id) => document.getElementById(id);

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
// Where draws come from, as the engine's drawsSource names them.
const kFrom = { file: 0, clipboard: 1, pasted: 2 };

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

// A table of the engine's sheet: `title` in its caption, the first section's heads over its body,
// and the rows of the sections after it (a note, the totals) at its foot.
function laidOut(title, sections, id) {
  const widthOf = (row) => row.reduce((sum, cell) => sum + (cell.span || 1), 0);
  const columns = Math.max(1, ...sections.flatMap((section) => [section.heads, ...section.rows].map(widthOf)));
  const t = sheetTable({ title, columns, sections });
  t.id = id;
  const [body, ...rest] = t.tBodies;
  if (sections[0].heads.length) t.createTHead().appendChild(body.rows[0]);
  if (rest.length) {
    const foot = t.createTFoot();
    for (const more of rest) {
      foot.append(...more.rows);
      more.remove();
    }
  }
  return t;
}

function drawsView() {
  const sheet = m.drawsSheet(newest);
  const t = laidOut(sheet.title, sheet.sections, 'drawTable');
  if (!newest.length) return [t, paragraph('', sheet.status[1])];
  // A long list scrolls in its own box, under its heads, and the page stays short.
  const box = document.createElement('div');
  box.className = 'scrollbox';
  box.appendChild(t);
  return [box];
}

// The heads of the counts keep their words whole (a narrow screen would break them anywhere):
// each may break after a figure that leads it (95%), or else between the two words of four
// characters (开出|次数).
function breakBetweenWords(head) {
  const text = head.textContent;
  const at = /^[\d%]+/.exec(text)?.[0].length ?? (text.length === 4 ? 2 : 0);
  if (at > 0 && at < text.length) head.replaceChildren(text.slice(0, at), document.createElement('wbr'), text.slice(at));
}

// 号码走势's sheet holds, after the choice of draws beside the verdict, the counts, the line of
// χ² over the heading of the gaps, the gaps, and the line under it; its status the verdict and
// that line. The page shows the choice above, and the verdicts as paragraphs of their own.
function statsView() {
  const last = Number($('comboStatsDraws').value);
  const trend = m.trend(last ? flatNumbers.subarray(0, last * 20) : flatNumbers, last);
  const [, verdict, truth] = trend.sheet.status;
  if (!trend.draws) return [paragraph('statsVerdict', verdict, 'verdict'), paragraph('', m.noDrawsYet())];
  const [, counts, notes, gapRows] = trend.sheet.sections;
  const table = laidOut(trend.sheet.title, [counts], 'statsTable');
  table.tHead.querySelectorAll('th').forEach(breakBetweenWords);
  for (const cell of table.querySelectorAll('td.r-outside')) cell.parentElement.className = 'outside';
  const [chi, gapsHeading] = notes.rows.map(([note]) => note.text);
  const gaps = laidOut(gapsHeading, [gapRows], 'gapTable');
  const chart = document.createElement('figure');
  chart.id = 'statsChart';
  return [paragraph('statsVerdict', verdict, 'verdict'), chart, table, paragraph('', chi), gaps,
    paragraph('statsTruth', truth, 'verdict holds'), () => showTrendChart(chart, trend)];
}

// 成绩单's sheet holds the entries, each followed by what it won by level when it won, then the
// totals, then the verdict, which the page shows under the table (the status's third line).
async function ledgerView() {
  const { sheet, entries } = m.ledger(await store.readLedger(db), storedNumbers);
  const t = laidOut(sheet.title, sheet.sections.slice(0, 2), 'ledgerTable');
  const listed = entries.values();
  for (const row of t.tBodies[0].rows) {
    if (row.cells.length === 1) row.className = 'levels';
    else row.cells[5].appendChild(forgetButton(listed.next().value));
  }
  const parts = [t, paragraph('ledgerVerdict', sheet.status[2], 'verdict')];
  if (!entries.length) parts.push(paragraph('', m.ledgerHowTo()));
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
    if (!confirm(m.forgetQuestion(row.issue, row.name))) return;
    try {
      await store.removeEntry(db, row.id);
    } catch (error) {
      await storeFailed(error, 'removing');
      return render();
    }
    changedHere();
    await render();
    note(m.entryRemoved(row.issue, row.name));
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
  if (read.fault) return note(m.drawsNotRead(source, read.fault));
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
  const source = m.drawsSource(kFrom.file, file.name);
  let bytes;
  try {
    const fault = m.historyFileFault(file.size, new Uint8Array(await file.slice(0, 4).arrayBuffer()));
    if (fault) return note(m.drawsNotRead(source, fault));
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return note(m.cannotRead(source, error.message));
  }
  await importHistory(bytes, source);
}

// The text in the box, or else what the clipboard holds when the browser lets the page read it.
async function pasteDraws() {
  if ($('drawsText').value.trim()) return importHistory($('drawsText').value, m.drawsSource(kFrom.pasted, ''));
  const clipboard = await navigator.clipboard?.readText().catch(() => '');
  if (!clipboard?.trim()) return note(m.notes().pastedNoDraws);
  await importHistory(clipboard, m.drawsSource(kFrom.clipboard, ''));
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
  page.say(m.entryRecorded(issue));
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
