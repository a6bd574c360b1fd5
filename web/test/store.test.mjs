// The page's store and the kept slip in headless Chromium: records the engine refuses, a store of
// a newer page, a full storage, two tabs of one store, and ticket lists of hundreds of thousands.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../serve.mjs';

let server;
let browser;
let origin;

before(async () => {
  server = await serve(0);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Runs `work` in a browser context of its own, with an empty store, closed however it ends.
async function inContext(work) {
  const context = await browser.createBrowserContext();
  try {
    await work(context);
  } finally {
    await context.close();
  }
}

// Waits for `fn` to hold, looking every 50 ms: a tab behind another draws no frames to look in.
const until = (page, fn, ...args) => page.waitForFunction(fn, { polling: 50 }, ...args);
const present = (page, selector) => until(page, (s) => document.querySelector(s), selector);

async function open(context, viewport = { width: 360, height: 640 }) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => assert.fail(`page error: ${error.message}`));
  await page.goto(`${origin}/`);
  await present(page, 'body[data-ready="true"]');
  return page;
}

const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);
const two = (n) => String(n).padStart(2, '0');

// `count` draws from a small generator, oldest first, with issues from 2026001 and a day each.
function makeDraws(count, seed = 4711) {
  return Array.from({ length: count }, (_, i) => {
    const numbers = new Set();
    while (numbers.size < 20) numbers.add(1 + ((seed = (seed * 48271) % 2147483647) % 80));
    return { issue: String(2026001 + i), date: new Date(Date.UTC(2026, 0, 1 + i)).toISOString().slice(0, 10),
      numbers: [...numbers].sort((a, b) => a - b) };
  });
}

const drawLines = (draws) => draws.map((d) => [d.issue, d.date, ...d.numbers.map(two)].join(' ')).join('\n') + '\n';

async function pasteDraws(page, lines) {
  await page.$eval('#drawsText', (e, t) => (e.value = t), lines);
  await page.$eval('#drawsMessage', (e) => (e.textContent = ''));
  // Clicked as a script clicks it: a tab behind another is not scrolled to for a click.
  await page.$eval('#btnPasteDraws', (button) => button.click());
  await until(page, () => /^(?!正在)./.test(document.querySelector('#drawsMessage').textContent));
  return text(page, 'drawsMessage');
}

async function typeInto(page, id, value) {
  await page.$eval(`#${id}`, (e) => (e.value = ''));
  await page.type(`#${id}`, value);
}

// The store as the page keeps it (version 2: draws a thousand to a record in columns, the ledger
// an entry a record), written directly, from a page of the origin that is not the page itself.
// Answers with what it holds then.
async function writeStore(context, { draws = [], ledger = [], version = 2 }) {
  const page = await context.newPage();
  await page.goto(`${origin}/no-page-here`);
  await page.evaluate((draws, ledger, version) => new Promise((resolve, reject) => {
    const request = indexedDB.open('lorvik-draws', version);
    request.onupgradeneeded = () => {
      request.result.createObjectStore('chunks', { keyPath: 'id' });
      request.result.createObjectStore('ledger', { keyPath: 'id', autoIncrement: true });
    };
    request.onsuccess = () => {
      const tx = request.result.transaction(['chunks', 'ledger'], 'readwrite');
      if (draws.length) {
        tx.objectStore('chunks').put({ id: 0, issues: draws.map((d) => d.issue).join('\n'),
          dates: draws.map((d) => d.date).join('\n'), numbers: new Uint8Array(draws.flatMap((d) => d.numbers)) });
      }
      for (const entry of ledger) tx.objectStore('ledger').put(entry);
      tx.oncomplete = () => resolve(request.result.close());
      tx.onerror = () => reject(tx.error);
    };
    request.onerror = () => reject(request.error);
  }), draws, ledger, version);
  const written = await readStore(page);
  await page.close();
  return written;
}

// Everything the store holds, as plain values.
const readStore = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('lorvik-draws');
  request.onsuccess = () => {
    const db = request.result;
    const tx = db.transaction(['chunks', 'ledger'], 'readonly');
    const chunks = tx.objectStore('chunks').getAll();
    const ledger = tx.objectStore('ledger').getAll();
    tx.oncomplete = () => {
      db.close();
      resolve({ chunks: chunks.result.map((c) => ({ ...c, numbers: [...c.numbers] })), ledger: ledger.result });
    };
  };
  request.onerror = () => reject(request.error);
}));

const kRefused = '开奖库已损坏：“浏览器中的开奖库”中';
const entry = (plan) => ({ id: 1, issue: '2026004', plan, expected: 1.2, standardDeviation: 3.4 });
const goodPlan = JSON.stringify({ format: 'lorvik-plan', version: 1, kind: 'fushi', playType: 3, numbers: [1, 2, 3] });

test('a store holding a record that is no draw or entry is refused: nothing of it shows, nothing is written to it', async () => {
  const draws = makeDraws(3);
  const withNumbers = (numbers) => [draws[0], { ...draws[1], numbers }, draws[2]];
  const cases = [
    ['an issue that is no number', { draws: [{ ...draws[0], issue: 'abc' }, ...draws.slice(1)] }, '有一期的期号“abc”不是数字'],
    ['a 0 among the numbers', { draws: withNumbers([0, ...draws[1].numbers.slice(1)]) }, '第2026002期的号码不是20个不同的01–80之间的数字'],
    ['an 81', { draws: withNumbers([...draws[1].numbers.slice(0, 19), 81]) }, '第2026002期的号码不是20个不同的01–80之间的数字'],
    ['a number twice', { draws: withNumbers([draws[1].numbers[1], ...draws[1].numbers.slice(1)]) },
      '第2026002期的号码不是20个不同的01–80之间的数字'],
    ['an issue kept twice, with other numbers', { draws: [draws[0], { ...draws[1], issue: '02026001' }, draws[2]] },
      '有一期的期号“02026001”不是数字'],
    ['a day that is none', { draws: [draws[0], { ...draws[1], date: '2026-02-30' }, draws[2]] }, '第2026002期的日期无效'],
    ['an entry whose plan is broken', { draws, ledger: [entry('{"format": "lorvik-plan", "kind": ')] }, '成绩单第1条记录无法读取'],
    ['an entry of an issue that is no number', { draws, ledger: [{ ...entry(goodPlan), issue: '２０２６' }] }, '成绩单第1条记录无法读取'],
  ];
  for (const [about, store, words] of cases) {
    await inContext(async (context) => {
      const before = await writeStore(context, store);
      const page = await open(context);
      const said = await text(page, 'drawsView');
      assert.ok(said.startsWith(`${kRefused}${words}，未打开，也未改动`), `${about}: ${said}`);
      // What to do is said for the browser: there is no file to move away.
      assert.ok(said.endsWith('请在浏览器的网站设置中清除本站的数据，再重新载入本页：开奖号码和成绩单将从空白开始'), said);
      for (const tab of ['tabDraws', 'tabStats', 'tabLedger']) {
        await page.click(`#${tab}`);
        assert.equal(await text(page, 'drawsView'), said, `${about}: ${tab}`);
        assert.equal(await page.$('#drawsView table'), null, `${about}: ${tab}`);
      }
      assert.equal(await page.$eval('#ledgerIssue', (e) => e.value), '', about);
      // An import and an entry are refused with the same words, and the store stays as it was.
      assert.equal(await pasteDraws(page, drawLines(makeDraws(5, 99).slice(3))), said, about);
      await page.type('#numbers', '01 02 03 04 05');
      await typeInto(page, 'ledgerIssue', '2026009');
      await page.click('#btnLedger');
      assert.equal(await text(page, 'status'), said, about);
      assert.deepEqual(await readStore(page), before, about);
    });
  }
});

test('two ways of numbering: the dates tell which draws are the newest and which issue comes next', () => inContext(async (context) => {
  const page = await open(context, { width: 1366, height: 768 });
  const numbered = (issue, date) => ({ ...makeDraws(1)[0], issue: String(issue), date });
  const seven = [numbered(2026034, '2026-02-03'), numbered(2026035, '2026-02-04')];
  const eight = [numbered(20241097, '2024-12-31'), numbered(20241098, '2024-12-31')];
  await pasteDraws(page, drawLines(seven));
  const said = await pasteDraws(page, drawLines(eight));
  assert.ok(said.includes('文件中的期号为8位，库中已有的为7位'), said);
  await page.click('#tabDraws');
  const issues = await page.$$eval('#drawTable tr', (rows) => rows.map((r) => r.cells[0]?.textContent));
  const shown = issues.filter((issue) => /^\d+$/.test(issue || ''));
  assert.deepEqual(shown, ['2026035', '2026034', '20241098', '20241097']);
  assert.equal(await page.$eval('#ledgerIssue', (e) => e.value), '2026036');
}));

test('issues kept with leading zeros are carried over without them, and a draw kept twice so once', () => inContext(async (context) => {
  const draws = makeDraws(3);
  const zeros = (draw) => ({ ...draw, issue: `00${draw.issue}` });
  await writeStore(context, { draws: [zeros(draws[0]), draws[0], zeros(draws[1]), draws[2]],
    ledger: [{ ...entry(goodPlan), issue: '02026002' }] });
  const page = await open(context);
  const rows = await page.$$eval('#drawTable tbody tr', (all) => all.map((r) => [...r.cells].map((c) => c.textContent)));
  assert.deepEqual(rows, draws.reverse().map((d) => [d.issue, d.date, d.numbers.map(two).join(' ')]));
  await page.click('#tabLedger');
  await present(page, '#ledgerTable tbody tr');
  const entryRow = await page.$$eval('#ledgerTable tbody tr:first-child td', (cells) => cells.map((c) => c.firstChild.textContent));
  assert.deepEqual([entryRow[0], entryRow[5]], ['2026002', '已开奖']);
}));

test('a store made by a newer page is left as it is, and says so', () => inContext(async (context) => {
  await writeStore(context, { version: 7 });
  const page = await open(context);
  assert.equal(await text(page, 'drawsView'),
    '开奖库“浏览器中的开奖库”由更新的程序建立（版本7），未打开，也未改动：请用新版程序打开');
}));

test('a full storage says what was not written and what to do, and the store stays as it was', () => inContext(async (context) => {
  // Chromium takes the quota as it is at the first write: set before anything is written.
  const blank = await context.newPage();
  await blank.goto(`${origin}/no-page-here`);
  const session = await blank.createCDPSession();
  await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 300000 });
  const draws = makeDraws(20000);
  await writeStore(context, { draws: draws.slice(0, 2) });
  const page = await open(context);
  assert.equal(await pasteDraws(page, drawLines(draws.slice(2))), '浏览器存储空间已满，开奖号码没有存入，开奖库未变：' +
    '请删除本站以外不用的网站数据，或在浏览器设置中允许本页使用更多空间');
  assert.equal(await page.$$eval('#drawTable tbody tr', (rows) => rows.length), 2);
  const stored = await readStore(page);
  assert.deepEqual(stored.chunks.map((c) => c.issues), ['2026001\n2026002']);
  await session.detach();
}));

test('a slip the browser\'s storage refuses says it was not kept, and a reload does not bring back an older one', () => inContext(async (context) => {
  const page = await open(context);
  await page.click('#btnClear');
  await page.type('#numbers', '01 02 03 04 05');
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
    };
  });
  await page.click('#ball06');
  assert.equal(await text(page, 'status'),
    '浏览器存储空间已满，选号单没有保存：重新载入本页后不会恢复，请用“保存方案”或“导出”存为文件');
  await page.reload();
  await present(page, 'body[data-ready="true"]');
  assert.equal(await text(page, 'summary'), '选5至少要选5个号码');
}));

test('a second tab shows what the first stored, by its message or once it is shown again', () => inContext(async (context) => {
  // A browser without BroadcastChannel reads the store again when the tab is shown again.
  const behind = await context.newPage();
  await behind.evaluateOnNewDocument(() => delete window.BroadcastChannel);
  await behind.goto(`${origin}/`);
  await present(behind, 'body[data-ready="true"]');
  const first = await open(context);
  const second = await open(context);

  await pasteDraws(first, drawLines(makeDraws(3)));
  const issues = (page) => page.$$eval('#drawTable tbody tr', (rows) => rows.map((r) => r.cells[0].textContent));
  await until(second, () => document.querySelectorAll('#drawTable tbody tr').length === 3);
  assert.deepEqual(await issues(second), ['2026003', '2026002', '2026001']);
  assert.equal(await second.$eval('#ledgerIssue', (e) => e.value), '2026004');
  assert.deepEqual(await issues(behind), []);
  await behind.bringToFront();
  await until(behind, () => document.querySelectorAll('#drawTable tbody tr').length === 3);
}));

test('an entry another tab removed is not removed twice, and the issue offered follows what another tab stored', () => inContext(async (context) => {
  const draws = makeDraws(4);
  const first = await open(context);
  // A tab that hears nothing of the other, in front all along: what it offers and removes is read
  // as it writes.
  const second = await context.newPage();
  await second.evaluateOnNewDocument(() => delete window.BroadcastChannel);
  await second.goto(`${origin}/`);
  await present(second, 'body[data-ready="true"]');
  await pasteDraws(second, drawLines(draws.slice(0, 3)));
  assert.equal(await second.$eval('#ledgerIssue', (e) => e.value), '2026004');
  await pasteDraws(first, drawLines(draws.slice(3)));
  assert.equal(await second.$eval('#ledgerIssue', (e) => e.value), '2026004');
  await second.click('#btnClear');
  await second.type('#numbers', '01 02 03 04 05');
  await second.click('#btnLedger');
  await present(second, '#ledgerTable tbody tr');
  assert.equal(await second.$eval('#ledgerTable tbody td', (e) => e.textContent), '2026005');
  assert.equal(await text(second, 'status'), '已记入成绩单：第2026005期');
  assert.equal(await second.$eval('#ledgerIssue', (e) => e.value), '2026005');

  for (const page of [first, second]) page.on('dialog', (dialog) => dialog.accept());
  await first.$eval('#tabLedger', (tab) => tab.click());
  await present(first, '#ledgerTable tbody button.forget');
  await first.$eval('#ledgerTable tbody button.forget', (button) => button.click());
  await until(first, () => document.querySelector('#drawsMessage').textContent.startsWith('已删除'));
  await second.click('#ledgerTable tbody button.forget');
  await until(second, () => !document.querySelector('#ledgerTable tbody tr'));
  assert.equal(await text(second, 'drawsMessage'), '这条记录已不在成绩单中（也许已在另一个窗口删除），没有删除任何记录');
}));

// `count` tickets of 2 to 10 numbers, the numbers of ticket i from its index.
function ticketList(count) {
  const lines = [];
  for (let i = 0; i < count; ++i) {
    const size = 2 + (i % 9);
    const numbers = Array.from({ length: size }, (_, k) => 1 + ((i + k * 7) % 80));
    lines.push([...new Set(numbers)].sort((a, b) => a - b).map(two).join(' '));
  }
  return lines;
}

// The page reads the file as it opens it: it stays until the tests end.
const listFile = join(tmpdir(), `lorvik-list-${process.pid}.txt`);
after(() => rmSync(listFile, { force: true }));

async function openPlanFile(page, contents) {
  writeFileSync(listFile, contents);
  await page.$eval('#status', (e) => (e.textContent = ''));
  await (await page.$('#planFile')).uploadFile(listFile);
}

test('a list longer than the page keeps is read in the worker, shown a page at a time, and said not kept', () => inContext(async (context) => {
  const page = await open(context);
  await page.click('#btnClear');
  await page.type('#numbers', '01 02 03 04 05');
  const lines = ticketList(150000);
  await openPlanFile(page, '# 注单\n' + lines.join('\n') + '\n');
  await until(page, () => document.querySelector('#status').textContent.startsWith('已打开方案'));
  assert.equal(await text(page, 'status'), `已打开方案：lorvik-list-${process.pid}.txt；` +
    '方案有150,000注，浏览器中最多保存100,000注的选号单，这个方案没有保存：重新载入本页后不会恢复，请用“保存方案”或“导出”存为文件');
  assert.match(await text(page, 'summary'), /^单式票 150,000注：300,000元/);
  // 拆分 and 下一页 twice: the tickets as the file has them, a hundred at a time.
  const showing = (from, button) => Promise.all([page.click(button),
    until(page, (c) => document.querySelector('#result caption')?.textContent.includes(c), `第${from + 1}–${from + 100}注`)]);
  await showing(0, '#btnTickets');
  for (const from of [100, 200]) await showing(from, '#result .buttons button:last-child');
  const shown = await page.$$eval('#result tbody tr', (rows) => rows.map((r) => r.cells[1].textContent));
  assert.deepEqual(shown, lines.slice(200, 300));
  // Neither the list nor the slip before it comes back.
  await page.reload();
  await present(page, 'body[data-ready="true"]');
  assert.equal(await text(page, 'summary'), '选5至少要选5个号码');
}));

test('opening a list shows its progress, and 取消 leaves the slip as it was', () => inContext(async (context) => {
  const page = await open(context);
  await page.click('#btnClear');
  await page.type('#numbers', '01 02 03 04 05');
  const summary = await text(page, 'summary');
  await openPlanFile(page, Array(3000).fill(ticketList(1000).join('\n')).join('\n'));
  await until(page, () => document.querySelector('#progress').value > 0);
  await page.click('#btnCancel');
  await until(page, () => document.querySelector('#task').hidden);
  assert.equal(await text(page, 'status'), '打开方案已取消');
  assert.equal(await text(page, 'summary'), summary);
}));
