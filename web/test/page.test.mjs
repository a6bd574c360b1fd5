// The real page in headless Chromium: the slip, its summary, a check and a reload keeping the plan.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../serve.mjs';
import {
  servePage, pageAddress, theBrowser, open, openEmpty, text, two, typePlan, waitForResult, typeInto, importSaid,
  pasteDraws, tableRows, showTab,
} from './helpers.mjs';

servePage();

test('ten numbers for 选5 复式 cost 252 tickets, 504 yuan; a typed fault is named', async () => {
  const page = await open();
  await page.click('#btnClear');
  await page.select('#playType', '5');
  for (let n = 1; n <= 10; ++n) await page.click(`#ball${String(n).padStart(2, '0')}`);
  assert.equal(await text(page, 'summary'), '选5 复式 10个号码：252注，504元');
  assert.equal(await page.$eval('#ball03', (e) => e.dataset.role), 'pick');

  await page.$eval('#numbers', (e) => (e.value = ''));
  // While the text is at fault the balls keep the last valid text's numbers.
  await page.type('#numbers', '01 02 81');
  assert.equal(await text(page, 'numbersMessage'), '“81”超出01–80');
  assert.equal(await text(page, 'summary'), '请先改正号码：“81”超出01–80');
  const picked = await page.$$eval('.ball[data-role="pick"]', (balls) => balls.map((b) => b.textContent));
  assert.deepEqual(picked, ['01', '02', '08']);
  await page.close();
});

test('对奖 against a known draw', async () => {
  const page = await open();
  await page.click('#btnClear');
  await page.select('#playType', '5');
  await page.type('#numbers', '01 02 03 04 05 06 07 08 09 10');
  const draw = [1, 2, 3, ...Array.from({ length: 17 }, (_, i) => 61 + i)].join(' ');
  await page.type('#draw', draw);
  await page.click('#btnCheck');
  const caption = await page.$eval('#result table caption', (e) => e.textContent);
  assert.equal(caption, '对奖：选5复式10码');
  const totals = await page.$$eval('#result table:last-of-type td', (cells) => cells.map((c) => c.textContent));
  assert.deepEqual(totals, ['21', '63', '504', '-441']);
  await page.close();
});

test('a reload keeps the plan', async () => {
  const page = await open();
  await page.click('#btnClear');
  await page.select('#betKind', 'dantuo');
  await page.select('#playType', '6');
  await page.type('#bankers', '01 80');
  await page.type('#numbers', '30 31 32 33 34 35 36 37');
  assert.equal(await text(page, 'summary'), '选6 胆拖 2胆8拖：70注，140元');
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await text(page, 'summary'), '选6 胆拖 2胆8拖：70注，140元');
  assert.equal(await page.$eval('#ball80', (e) => e.dataset.role), 'banker');
  await page.close();
});

test('at 360 pixels the slip and the open filter panel need no horizontal scrolling', async () => {
  const page = await open();
  await page.click('#btnClear');
  await page.select('#betKind', 'fushi');
  await page.type('#numbers', '01 02 03 04 05 06 07 08 09 10 11 12');
  await page.click('#btnFilter');
  await page.waitForFunction(() => document.querySelector('#filterCount').textContent.startsWith('剩余'));
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(width <= 360, `the page is ${width} pixels wide`);
  const outside = await page.$$eval('#slip *, #filterPanel *', (all) =>
    all.filter((e) => e.getClientRects().length && e.getBoundingClientRect().right > 360.5).map((e) => e.id || e.tagName));
  assert.deepEqual(outside, []);
  await page.close();
});

const vectors = JSON.parse(readFileSync(new URL('../../tests/vectors/vectors.json', import.meta.url), 'utf8'));

test('the shared vectors: summary, 对奖 and 分析 say what the desktop says', async () => {
  const page = await open({ width: 1366, height: 768 });
  for (const c of vectors.plans) {
    await typePlan(page, c.plan);
    assert.equal(await text(page, 'summary'), c.summary);
    await page.$eval('#draw', (e) => (e.value = ''));
    await page.type('#draw', vectors.draw.join(' '));
    await page.click('#btnCheck');
    const totals = await page.$$eval('#result table:last-of-type td', (cells) => cells.map((x) => x.textContent));
    assert.deepEqual(totals.slice(0, 2), [String(c.check.winningTickets), c.check.winnings]);
    assert.equal(totals[3], c.check.net);

    await page.$eval('#draws', (e, n) => (e.value = String(n)), c.draws);
    await page.click('#btnAnalyze');
    await waitForResult(page);
    const rows = await page.$$eval('#result tbody', (bodies) => bodies.map((b) =>
      [...b.rows].slice(1).map((r) => [...r.cells].map((x) => x.textContent))));
    for (const row of c.analysis) assert.ok(rows[0].some((r) => r[0] === row[0] && r[1] === row[1]), `${c.summary}: ${row}`);
    assert.deepEqual(rows[rows.length - 1][0], c.outlook);
    assert.equal(await page.$$eval('#charts .uplot', (charts) => charts.length), 2);
  }
  await page.close();
});

test('缩水 14 numbers 选5 中3保3 gives 43 tickets or fewer, verified', async () => {
  const page = await open();
  await page.click('#btnClear');
  await page.select('#betKind', 'wheel');
  await page.select('#playType', '5');
  await page.type('#numbers', '01 02 03 04 05 06 07 08 09 10 11 12 13 14');
  await page.select('#wheelIf', '3');
  await page.select('#wheelHits', '3');
  await page.click('#btnBuildWheel');
  await waitForResult(page);
  const count = Number((await text(page, 'summary')).match(/：(\d+)注/)[1]);
  assert.ok(count <= 43, `${count} tickets`);
  const cells = await page.$$eval('#result td', (all) => all.map((x) => x.textContent));
  assert.ok(cells.includes('已逐一验证开出其中3个的全部364种情况，无一例外'));
  await page.close();
});

test('历史对奖 from pasted text, and a plan saved and opened again', async () => {
  const page = await open();
  await typePlan(page, vectors.plans[0].plan);
  await page.type('#historyText', `2026001 2026-01-01 ${vectors.draw.join(' ')}\n2026002 2026-01-02 01 02 03\n`);
  await page.click('#btnHistory');
  await waitForResult(page);
  const last = await page.$$eval('#result tr:last-child td', (cells) => cells.map((x) => x.textContent));
  assert.deepEqual(last, ['合计1期', '', '35', '105', '-315', '-315']);
  assert.match(await text(page, 'status'), /1行无效/);

  const saved = await page.evaluate(() => window.lorvikTest.planFileText());
  await page.click('#btnClear');
  const input = await page.$('#planFile');
  const file = join(tmpdir(), `lorvik-${process.pid}.json`);
  writeFileSync(file, saved);
  await input.uploadFile(file);
  await page.waitForFunction(() => document.querySelector('#status').textContent.startsWith('已打开方案'));
  assert.equal(await text(page, 'summary'), vectors.plans[0].summary);
  await page.close();
});

test('a long task can be cancelled, and the page answers at once', async () => {
  const page = await open();
  await page.click('#btnClear');
  await page.evaluate(() => window.lorvikTest.setTickets(
    Array.from({ length: 3000 }, (_, i) => [1 + (i % 60), 61 + (i % 19), 20 + (i % 7)])));
  await page.click('#btnAnalyze');
  await page.waitForFunction(() => !document.querySelector('#task').hidden);
  await page.click('#btnCancel');
  await page.waitForFunction(() => document.querySelector('#task').hidden);
  assert.equal(await text(page, 'status'), '分析已取消');
  await page.click('#btnTickets');
  assert.match(await page.$eval('#result caption', (e) => e.textContent), /单式票/);
  await page.close();
});

test('at 360 pixels an analysis with its charts needs no horizontal scrolling of the page', async () => {
  const page = await open();
  await page.click('#btnClear');
  await page.type('#numbers', '01 02 03 04 05 06 07 08 09 10');
  await page.click('#btnAnalyze');
  await waitForResult(page);
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(width <= 360, `the page is ${width} pixels wide`);
  await page.close();
});

test('中奖及其概率表: each play type with its prizes and exact chances', async () => {
  const page = await open();
  await page.click('#btnPrizeTable');
  const caption = await page.$eval('#result caption', (e) => e.textContent);
  assert.equal(caption, '中奖及其概率表');
  const first = await page.$$eval('#result tbody:first-of-type td', (cells) => cells.map((x) => x.textContent));
  assert.deepEqual(first, ['中1', '4.6', '25.00%（约 1/4）']);
  await page.close();
});

test('once loaded, the installed page works with the server gone', async () => {
  const own = await serve(0);
  const page = await theBrowser().newPage();
  await page.setViewport({ width: 360, height: 640 });
  await page.goto(`http://127.0.0.1:${own.address().port}/`);
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.$eval('link[rel="manifest"]', (e) => e.getAttribute('href')), 'manifest.webmanifest');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  await new Promise((resolve) => own.close(resolve));
  own.closeAllConnections?.();
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await page.click('#ball07');
  assert.match(await text(page, 'summary'), /选5/);
  await page.close();
});

const slipTickets = async (page) => JSON.parse(await page.evaluate(() => window.lorvikTest.planFileText())).tickets;

async function verify(page, button) {
  await page.click(`#${button}`);
  await page.waitForFunction(() => document.querySelector('#task').hidden &&
    document.querySelector('#verdict, #repairText'));
  return page.$$eval('#verdict p, #verdict li, #repairText', (lines) => lines.map((x) => x.textContent));
}

test('验证缩水 lists the failing cases, 修补 adds what makes the promise hold', async () => {
  const page = await open();
  for (const v of vectors.verifications) {
    await page.click('#btnClear');
    await page.evaluate((tickets) => window.lorvikTest.setTickets(tickets), v.tickets);
    await typeInto(page, 'verifyIf', String(v.promise.ifDrawn));
    await typeInto(page, 'verifyHits', String(v.promise.hits));
    assert.deepEqual(await verify(page, 'btnVerifyWheel'), v.lines, v.about);
    assert.deepEqual(await verify(page, 'btnRepairWheel'), [v.repair], v.about);
    assert.match((await verify(page, 'btnVerifyWheel'))[0], /无一例外$/, v.about);
    // Every pair of the seven numbers on some ticket of the slip, counted here.
    const tickets = await slipTickets(page);
    const numbers = [...new Set(tickets.flat())];
    for (const a of numbers)
      for (const b of numbers)
        if (a < b) assert.ok(tickets.some((t) => t.includes(a) && t.includes(b)), `${a} ${b} uncovered`);
  }

  // A promise the engine refuses, and one that is no number.
  await typeInto(page, 'verifyHits', '3');
  assert.deepEqual(await verify(page, 'btnVerifyWheel'), ['保3不能大于中2']);
  await typeInto(page, 'verifyHits', '');
  await page.click('#btnVerifyWheel');
  assert.equal(await text(page, 'verifyMessage'), '保须为1到10之间的整数');
  await page.close();
});

function combinations(numbers, size) {
  if (size === 0) return [[]];
  return numbers.flatMap((n, i) => combinations(numbers.slice(i + 1), size - 1).map((rest) => [n, ...rest]));
}

// Waits for the element to say `expected`, failing with what it says instead.
async function shows(page, id, expected) {
  await page.waitForFunction((i, t) => document.getElementById(i).textContent === t, { timeout: 5000 }, id, expected)
    .catch(() => {});
  assert.equal(await text(page, id), expected);
}

test('条件过滤 by 和值 and 奇偶 keeps the tickets counted here, and puts them on the slip', async () => {
  const numbers = [3, 7, 11, 18, 22, 29, 34, 41, 47, 56, 63, 72];
  const kept = combinations(numbers, 5).filter((t) => {
    const sum = t.reduce((a, b) => a + b, 0);
    const odd = t.filter((n) => n % 2).length;
    return sum >= 120 && sum <= 200 && odd >= 2 && odd <= 3;
  });
  const page = await open({ width: 1366, height: 768 });
  await page.click('#btnClear');
  await page.select('#betKind', 'fushi');
  await page.select('#playType', '5');
  await page.type('#numbers', numbers.join(' '));
  await page.click('#btnFilter');
  await typeInto(page, 'filterSumLow', '120');
  await typeInto(page, 'filterSumHigh', '200');
  await typeInto(page, 'filterOddLow', '2');
  await typeInto(page, 'filterOddHigh', '3');
  await shows(page, 'filterCount', `剩余${kept.length}注（复式792注）`);

  await page.click('#btnFilterApply');
  await page.waitForSelector('#filterCost table');
  assert.equal(await text(page, 'summary'), `单式票 ${kept.length}注：${2 * kept.length}元`);
  assert.deepEqual(await slipTickets(page), kept);
  const first = await page.$$eval('#filterCost tbody tr:first-child td', (cells) => cells.map((x) => x.textContent));
  assert.deepEqual(first, ['注数', `${kept.length}注`, '792注']);
  await page.close();
});

test('条件过滤 names a typed fault and refuses more than 24 numbers, the slip kept', async () => {
  const page = await open();
  await page.click('#btnClear');
  await page.select('#betKind', 'fushi');
  await page.type('#numbers', Array.from({ length: 25 }, (_, i) => i + 1).join(' '));
  const summary = await text(page, 'summary');
  await page.click('#btnFilter');
  await shows(page, 'filterMessage', '过滤最多24个号码，现有25个');
  assert.ok(await page.$eval('#btnFilterApply', (b) => b.disabled));
  await page.type('#filterRequired', '05 81');
  await shows(page, 'filterMessage', '必含：“81”超出01–80');
  assert.equal(await text(page, 'summary'), summary);
  await page.close();
});

// `count` draws from a small generator, oldest first, with issues from 2026001 and a day each.
function makeDraws(count, seed = 12345) {
  return Array.from({ length: count }, (_, i) => {
    const numbers = new Set();
    while (numbers.size < 20) numbers.add(1 + ((seed = (seed * 48271) % 2147483647) % 80));
    return { issue: String(2026001 + i), date: new Date(Date.UTC(2026, 0, 1 + i)).toISOString().slice(0, 10),
      numbers: [...numbers].sort((a, b) => a - b) };
  });
}

const drawLines = (draws, separator = ' ') =>
  draws.map((d) => [d.issue, d.date, ...d.numbers.map(two)].join(separator)).join('\n') + '\n';

async function importFile(page, contents) {
  const file = join(tmpdir(), `lorvik-draws-${process.pid}.csv`);
  writeFileSync(file, contents);
  await page.$eval('#drawsMessage', (e) => (e.textContent = ''));
  await (await page.$('#btnImportDraws')).uploadFile(file);
  return importSaid(page);
}

test('导入开奖 adds only what is new, names an issue stored with other numbers, and keeps the store on a fault', async () => {
  const draws = makeDraws(6);
  const page = await openEmpty();
  assert.equal(await importFile(page, drawLines(draws.slice(0, 5), ',')), '新增5期；库中共5期');
  assert.equal(await importFile(page, drawLines(draws.slice(0, 5), ',')), '新增0期（文件中5期已在库中）；库中共5期');

  const other = Array.from({ length: 80 }, (_, i) => i + 1).find((n) => !draws[2].numbers.includes(n));
  const changed = { ...draws[2], numbers: [...draws[2].numbers.slice(1), other] };
  const summary = await pasteDraws(page, drawLines([changed, draws[5]]) + '2026099 01 02 03\n');
  assert.match(summary, /^新增1期；1期与已存号码不同，未导入：2026003；库中共6期；1行无法识别（第3行：/);
  const shown = await tableRows(page, 'drawTable');
  assert.deepEqual(shown.map((r) => r[0]), ['2026006', '2026005', '2026004', '2026003', '2026002', '2026001']);
  assert.deepEqual(shown[3], [draws[2].issue, draws[2].date, draws[2].numbers.map(two).join(' ')]);

  assert.match(await pasteDraws(page, 'no draws here\n'), /^无法读取粘贴的文字中的开奖号码：/);
  assert.equal((await tableRows(page, 'drawTable')).length, 6);
  await page.browserContext().close();
});

test('号码走势 counts and 遗漏 match a count over the same draws, for the last 30 and for all', async () => {
  const draws = makeDraws(40, 777);
  const page = await openEmpty({ width: 1366, height: 768 });
  await pasteDraws(page, drawLines(draws));
  await showTab(page, 'tabStats', 'statsTable');
  for (const [choice, last, title] of [['30', 30, '最近30期'], ['0', 40, '全部40期']]) {
    await page.select('#comboStatsDraws', choice);
    await page.waitForFunction((c) => document.querySelector('#statsTable caption').textContent === c, {},
      `号码走势：${title}`);
    const looked = draws.slice(-last).reverse();
    const expected = Array.from({ length: 80 }, (_, i) => {
      const drawn = looked.map((d) => d.numbers.includes(i + 1));
      const current = drawn.indexOf(true);
      let run = 0;
      let longest = 0;
      for (const hit of drawn) longest = Math.max(longest, (run = hit ? 0 : run + 1));
      return [two(i + 1), String(drawn.filter(Boolean).length), String(current < 0 ? last : current), String(longest)];
    });
    const rows = (await tableRows(page, 'statsTable')).map((r) => [r[0], r[1], r[4], r[5]]);
    assert.deepEqual(rows, expected, `最近${last}期`);
  }
  await page.browserContext().close();
});

// The published prizes of 选3: 3 yuan for 2 of its numbers drawn, 53 for all 3.
const kPrizes3 = [0, 0, 3, 53];

test('记入成绩单 for the next issue waits for its draw, settles once imported, and a reload keeps it all', async () => {
  const draws = makeDraws(4, 99);
  const page = await openEmpty();
  await pasteDraws(page, drawLines(draws.slice(0, 3)));
  assert.equal(await page.$eval('#ledgerIssue', (e) => e.value), '2026004');
  await page.click('#btnClear');
  await page.select('#betKind', 'fushi');
  await page.select('#playType', '3');
  // Four of the five numbers are in draw 2026004, the fifth is not.
  const outside = Array.from({ length: 80 }, (_, i) => i + 1).find((n) => !draws[3].numbers.includes(n));
  const numbers = [...draws[3].numbers.slice(0, 4), outside].sort((a, b) => a - b);
  await page.type('#numbers', numbers.map(two).join(' '));

  await typeInto(page, 'ledgerIssue', '20260O4');
  await page.click('#btnLedger');
  assert.equal(await text(page, 'ledgerMessage'), '期号“20260O4”须为数字，例如2026001');
  // Leading zeros and 第…期 around it are the same issue, kept as 2026004.
  await typeInto(page, 'ledgerIssue', '第02026004期');
  await page.click('#btnLedger');
  await page.waitForSelector('#ledgerTable tbody tr');
  assert.deepEqual((await tableRows(page, 'ledgerTable'))[0], ['2026004', '选3复式5码', '20', '', '', '等待开奖']);
  assert.equal(await text(page, 'ledgerVerdict'), '还没有开奖的记录');

  const winnings = combinations(numbers, 3)
    .reduce((sum, t) => sum + kPrizes3[t.filter((n) => draws[3].numbers.includes(n)).length], 0);
  assert.equal(await pasteDraws(page, drawLines(draws.slice(3))), '新增1期；库中共4期；成绩单有1条已开奖');
  // Of the ten tickets, the four drawn numbers make 4 with all 3 and 6 with 2 of them.
  const settled = [['2026004', '选3复式5码', '20', String(winnings), String(winnings - 20), '已开奖'],
    ['中3个：4注，212元；中2个：6注，18元'], ['合计1期', '', '20', String(winnings), String(winnings - 20), '0条等待开奖']];
  assert.deepEqual(await tableRows(page, 'ledgerTable'), settled);
  assert.equal(await page.$eval('#ledgerTable tbody td:nth-child(2)', (e) => e.title), numbers.map(two).join(' '));
  // What a 选3 ticket returns: its prizes times their hypergeometric chances, over its 2 yuan.
  const choose = (n, k) => (k === 0 ? 1 : (choose(n - 1, k - 1) * n) / k);
  const expected = kPrizes3.reduce((sum, prize, h) => sum + prize * choose(20, h) * choose(60, 3 - h), 0) / choose(80, 3) / 2;
  assert.ok((await text(page, 'ledgerVerdict'))
    .startsWith(`实际返奖率${((100 * winnings) / 20).toFixed(1)}%，期望${(100 * expected).toFixed(1)}%`));

  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal((await tableRows(page, 'drawTable')).length, 4);
  await showTab(page, 'tabLedger', 'ledgerTable');
  assert.deepEqual(await tableRows(page, 'ledgerTable'), settled);
  assert.equal(await page.$eval('#ledgerIssue', (e) => e.value), '2026005');
  await page.browserContext().close();
});

// Puts `numbers` on a cleared slip and records them for the issue offered.
async function recordOnTheSlip(page, numbers) {
  const entries = await page.$$eval('#ledgerTable tbody tr', (rows) => rows.length);
  await page.click('#btnClear');
  await page.type('#numbers', numbers);
  await page.click('#btnLedger');
  await page.waitForFunction((n) => document.querySelectorAll('#ledgerTable tbody tr').length > n, {}, entries);
}

test('× removes an entry recorded by mistake, once confirmed, and a reload keeps it removed', async () => {
  const page = await openEmpty();
  await pasteDraws(page, drawLines(makeDraws(3)));
  await recordOnTheSlip(page, '01 02 03 04 05');
  await recordOnTheSlip(page, '01 02 03 04 05 06');
  const [first, second] = await tableRows(page, 'ledgerTable');
  assert.notEqual(first[1], second[1]);

  const asked = [];
  const answer = (accept) => page.once('dialog', (dialog) => {
    asked.push(dialog.message());
    return accept ? dialog.accept() : dialog.dismiss();
  });
  answer(false);
  await page.click('#ledgerTable tbody tr:first-child button.forget');
  assert.equal((await tableRows(page, 'ledgerTable')).length, 3);
  answer(true);
  await page.click('#ledgerTable tbody tr:first-child button.forget');
  await page.waitForFunction(() => document.querySelectorAll('#ledgerTable tbody tr').length === 1);
  assert.deepEqual(asked, [`删除第${first[0]}期的记录“${first[1]}”？`, `删除第${first[0]}期的记录“${first[1]}”？`]);
  assert.equal(await text(page, 'drawsMessage'), `已删除成绩单记录：第${first[0]}期 ${first[1]}`);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await showTab(page, 'tabLedger', 'ledgerTable');
  assert.deepEqual((await tableRows(page, 'ledgerTable'))[0], second);
  await page.browserContext().close();
});

// The earlier page kept one draw to a record; this one keeps a thousand, and carries them over.
test('a store of the earlier layout is carried over, and imports across a thousand-draw record keep every draw', async () => {
  const draws = makeDraws(1005, 31);
  const context = await theBrowser().createBrowserContext();
  const before = await context.newPage();
  await before.goto(`${pageAddress()}no-page-here`);
  await before.evaluate((kept) => new Promise((resolve, reject) => {
    const request = indexedDB.open('lorvik-draws', 1);
    request.onupgradeneeded = () => {
      request.result.createObjectStore('draws', { keyPath: 'issue' });
      request.result.createObjectStore('ledger', { keyPath: 'id', autoIncrement: true });
    };
    request.onsuccess = () => {
      const tx = request.result.transaction('draws', 'readwrite');
      for (const draw of kept) tx.objectStore('draws').add(draw);
      tx.oncomplete = () => resolve(request.result.close());
      tx.onerror = () => reject(tx.error);
    };
  }), draws.slice(0, 1000));
  await before.close();

  const page = await open(undefined, context);
  assert.equal((await tableRows(page, 'drawTable')).length, 1000);
  // The first record is full: the next draws start another, and then fill it up.
  assert.equal(await pasteDraws(page, drawLines(draws.slice(998, 1003))), '新增3期（文件中2期已在库中）；库中共1003期');
  assert.equal(await pasteDraws(page, drawLines(draws.slice(1003))), '新增2期；库中共1005期');
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  const shown = draws.slice(5).reverse().map((d) => [d.issue, d.date, d.numbers.map(two).join(' ')]);
  assert.deepEqual(await tableRows(page, 'drawTable'), [...shown, ['只列出最新1,000期']]);
  await page.select('#comboStatsDraws', '0');
  await showTab(page, 'tabStats', 'statsTable');
  const counts = (await tableRows(page, 'statsTable')).map((row) => Number(row[1]));
  const drawn = Array.from({ length: 80 }, (_, i) => draws.filter((d) => d.numbers.includes(i + 1)).length);
  assert.deepEqual(counts, drawn);
  await context.close();
});

test('at 360 pixels 开奖历史, 号码走势 and 成绩单 need no horizontal scrolling', async () => {
  const page = await openEmpty();
  await pasteDraws(page, drawLines(makeDraws(40)));
  await recordOnTheSlip(page, '01 02 03 04 05 06 07 08 09 10');
  for (const [tab, table] of [['tabDraws', 'drawTable'], ['tabStats', 'statsTable'], ['tabLedger', 'ledgerTable']]) {
    await showTab(page, tab, table);
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 360, `${tab}: the page is ${width} pixels wide`);
    const outside = await page.$$eval('#slip *, #drawsPanel *', (all) =>
      all.filter((e) => e.getClientRects().length && e.getBoundingClientRect().right > 360.5).map((e) => e.id || e.tagName));
    assert.deepEqual(outside, [], tab);
  }
  // Settled with a win at several levels: the line of them wraps, and the table keeps within its box.
  const drawn = [1, 2, 3, 4, 5, 6, 7, 8, ...Array.from({ length: 12 }, (_, i) => 61 + i)];
  await pasteDraws(page, `2026041 2026-02-10 ${drawn.map(two).join(' ')}\n`);
  await page.waitForSelector('#ledgerTable tr.levels');
  const box = await page.$eval('#drawsView', (e) => [e.scrollWidth, e.clientWidth]);
  assert.ok(box[0] <= box[1], `the 成绩单 is ${box[0]} pixels wide in a box of ${box[1]}`);
  await page.browserContext().close();
});
