// The shared sheet vectors on the page: each of the page's views, driven as a player would, shows
// the texts of the case's sheet (tests/vectors/sheets.json, which the engine's suite and the
// desktop's check too).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  servePage, open, openEmpty, text, two, typePlan, waitForResult, typeInto, pasteDraws, showTab,
} from './helpers.mjs';

servePage();

const { cases } = JSON.parse(readFileSync(new URL('../../tests/vectors/sheets.json', import.meta.url), 'utf8'));
const casesOf = (view) => {
  const found = cases.filter((c) => c.view === view);
  assert.ok(found.length, `no case of ${view}`);
  return found;
};

const cellText = (cell) => (typeof cell === 'string' ? cell : cell.text);

// A sheet's rows as a face shows them: the title alone, then each section's heads and rows.
const shownRows = (title, sections) => [[title], ...sections.flatMap((s) => (s.heads.length ? [s.heads, ...s.rows] : s.rows))
  .map((row) => row.map(cellText))];

// A rendered table's caption, then every row's cells (head, bodies, foot), without buttons.
const readTable = (t) => [[t.caption.textContent], ...[...t.rows].map((r) => [...r.cells].map((c) =>
  [...c.childNodes].filter((n) => n.nodeName !== 'BUTTON').map((n) => n.textContent).join('')))];
const tableShows = (page, selector) => page.$eval(selector, readTable);

// Runs `act` on a cleared result area and waits for the table it shows.
async function resultOf(page, act) {
  await page.$eval('#result', (e) => e.replaceChildren());
  await act();
  await waitForResult(page);
}

const drawLines = (draws) => draws.map((d) => [d.issue, d.date, ...d.numbers.map(two)].join(' ')).join('\n') + '\n';

test('中奖及其概率表, 单式票 and 对奖 show their sheets', async () => {
  const page = await open({ width: 1366, height: 768 });
  const [prizes] = casesOf('prizeTable');
  await page.click('#btnPrizeTable');
  assert.deepEqual(await tableShows(page, '#result table'), shownRows(prizes.sheet.title, prizes.sheet.sections));

  for (const c of casesOf('ticketPage')) {
    await typePlan(page, c.input.plan);
    await resultOf(page, () => page.click('#btnTickets'));
    assert.deepEqual(await tableShows(page, '#result table'), shownRows(c.sheet.title, c.sheet.sections), c.name);
  }

  for (const c of casesOf('checkPage')) {
    await typePlan(page, c.input.plan);
    await typeInto(page, 'draw', c.input.draw.join(' '));
    await resultOf(page, () => page.click('#btnCheck'));
    const tables = await page.$$('#result table');
    assert.deepEqual(await tables[c.input.part].evaluate(readTable), shownRows(c.sheet.title, c.sheet.sections), c.name);
  }
  await page.close();
});

test('分析 and 历史对奖 show their sheets', async () => {
  const page = await open({ width: 1366, height: 768 });
  for (const c of casesOf('analysis')) {
    await typePlan(page, c.input.plan);
    await page.$eval('#draws', (e, n) => (e.value = String(n)), c.input.draws);
    await resultOf(page, () => page.click('#btnAnalyze'));
    assert.deepEqual(await tableShows(page, '#result table'), shownRows(c.sheet.title, c.sheet.sections), c.name);
  }
  for (const c of casesOf('history')) {
    await typePlan(page, c.input.plan);
    await page.$eval('#historyText', (e, t) => (e.value = t), c.input.text);
    await resultOf(page, () => page.click('#btnHistory'));
    assert.deepEqual(await tableShows(page, '#result table'), shownRows(c.sheet.title, c.sheet.sections), c.name);
  }
  await page.close();
});

test('缩水, 验证 and 条件过滤 show their sheets', async () => {
  const page = await open({ width: 1366, height: 768 });
  for (const c of casesOf('wheel')) {
    await page.click('#btnClear');
    await page.select('#betKind', 'wheel');
    await page.select('#playType', String(c.input.playType));
    await page.type('#numbers', c.input.numbers.join(' '));
    await page.select('#wheelIf', String(c.input.ifDrawn));
    await page.select('#wheelHits', String(c.input.hits));
    await resultOf(page, () => page.click('#btnBuildWheel'));
    assert.deepEqual(await tableShows(page, '#result table'), shownRows(c.sheet.title, c.sheet.sections), c.name);
  }

  // The page shows the verdict as a heading, its line and a list of the failing cases.
  for (const c of casesOf('verify')) {
    await page.click('#btnClear');
    await page.evaluate((tickets) => window.lorvikTest.setTickets(tickets), c.input.tickets);
    await typeInto(page, 'verifyIf', String(c.input.ifDrawn));
    await typeInto(page, 'verifyHits', String(c.input.hits));
    await page.$eval('#result', (e) => e.replaceChildren());
    await page.click('#btnVerifyWheel');
    await page.waitForFunction(() => document.querySelector('#task').hidden && document.querySelector('#verdict'));
    const shown = await page.$$eval('#verdict h3, #verdict p, #verdict li', (lines) => lines.map((x) => [x.textContent]));
    assert.deepEqual(shown, shownRows(c.sheet.title, c.sheet.sections), c.name);
  }

  // The page shows the conditions in the panel beside the sheet, not in it.
  for (const c of casesOf('filterCost').filter((x) => !x.input.conditions)) {
    await page.click('#btnClear');
    await page.select('#betKind', 'fushi');
    await page.select('#playType', String(c.input.playType));
    await page.type('#numbers', c.input.numbers.join(' '));
    await page.click('#btnFilter');
    await page.click('#btnFilterReset');
    for (const [field, id] of [['sum', 'Sum'], ['odd', 'Odd'], ['big', 'Big']]) {
      const span = c.input.filter[field];
      if (!span) continue;
      await typeInto(page, `filter${id}Low`, String(span[0]));
      await typeInto(page, `filter${id}High`, String(span[1]));
    }
    await page.waitForFunction(() => document.querySelector('#filterCount').textContent.startsWith('剩余'));
    await page.$eval('#filterCost', (e) => e.replaceChildren());
    await page.click('#btnFilterApply');
    await page.waitForSelector('#filterCost table');
    assert.deepEqual(await tableShows(page, '#filterCost table'), shownRows(c.sheet.title, c.sheet.sections), c.name);
    await page.click('#btnFilterClose');
  }
  await page.close();
});

test('开奖历史, 号码走势 and 成绩单 show their sheets', async () => {
  for (const c of casesOf('draws')) {
    const page = await openEmpty({ width: 1366, height: 768 });
    if (c.input.draws.length) await pasteDraws(page, drawLines(c.input.draws));
    await page.waitForFunction((n) => document.querySelectorAll('#drawTable tbody tr').length === n, {}, c.input.draws.length);
    assert.deepEqual(await tableShows(page, '#drawTable'), shownRows(c.sheet.title, c.sheet.sections), c.name);
    await page.browserContext().close();
  }

  // 走势 shows its counts and its gaps as tables of their own, its verdicts and notes as lines.
  for (const c of casesOf('trend')) {
    const page = await openEmpty({ width: 1366, height: 768 });
    await pasteDraws(page, drawLines(c.input.draws));
    await page.select('#comboStatsDraws', String(c.input.last));
    await showTab(page, 'tabStats', 'statsTable');
    await page.waitForFunction((t) => document.querySelector('#statsTable caption').textContent === t, {}, c.sheet.title);
    const [, counts, notes, gaps] = c.sheet.sections;
    const [chi, gapsHeading] = notes.rows.map(([note]) => cellText(note));
    assert.deepEqual(await tableShows(page, '#statsTable'), shownRows(c.sheet.title, [counts]), c.name);
    assert.deepEqual(await tableShows(page, '#gapTable'), shownRows(gapsHeading, [gaps]), c.name);
    assert.equal(await text(page, 'statsVerdict'), c.sheet.status[1], c.name);
    assert.equal(await text(page, 'statsTruth'), c.sheet.status[2], c.name);
    assert.ok(await page.$$eval('#drawsView p', (ps, t) => ps.some((p) => p.textContent === t), chi), c.name);
    await page.browserContext().close();
  }

  // 成绩单 shows its entries and totals as a table, the verdict under it.
  for (const c of casesOf('ledger')) {
    const page = await openEmpty({ width: 1366, height: 768 });
    if (c.input.draws.length) await pasteDraws(page, drawLines(c.input.draws));
    for (const entry of c.input.entries) {
      await typePlan(page, entry.plan);
      await typeInto(page, 'ledgerIssue', entry.issue);
      await page.click('#btnLedger');
      await page.waitForFunction((issue) => [...document.querySelectorAll('#ledgerTable tbody td:first-child')]
        .some((td) => td.textContent === issue), {}, entry.issue);
    }
    await showTab(page, 'tabLedger', 'ledgerTable');
    assert.deepEqual(await tableShows(page, '#ledgerTable'), shownRows(c.sheet.title, c.sheet.sections.slice(0, 2)), c.name);
    assert.equal(await text(page, 'ledgerVerdict'), c.sheet.status[2], c.name);
    await page.browserContext().close();
  }
});
