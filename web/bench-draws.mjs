// The draw store in headless Chromium at a size: importing a CSV of `count` draws into an empty
// store, adding the next day's draw to it, opening the page again, and opening each view (best of
// three). Prints "name seconds" lines.
import puppeteer from 'puppeteer-core';
import { writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const count = Number(process.argv[2] || 100000);
const two = (n) => String(n).padStart(2, '0');

// Draws from a small generator, oldest first, 288 a day (one each five minutes) from 2026-01-01,
// with issues from 1000001.
function csvOfDraws(total, seed = 4242) {
  const lines = ['期号,日期,' + Array.from({ length: 20 }, (_, i) => `号码${i + 1}`).join(',')];
  for (let i = 0; i < total; ++i) {
    const numbers = new Set();
    while (numbers.size < 20) numbers.add(1 + ((seed = (seed * 48271) % 2147483647) % 80));
    const date = new Date(Date.UTC(2026, 0, 1 + Math.floor(i / 288))).toISOString().slice(0, 10);
    lines.push([1000001 + i, date, ...[...numbers].sort((a, b) => a - b).map(two)].join(','));
  }
  return lines.join('\n') + '\n';
}

const seconds = (start) => (performance.now() - start) / 1000;

// Runs `start` and waits for the import's last word, timed in the page's own clock from just
// before `start`. Answers "seconds  # words".
async function timedImport(page, start) {
  await page.evaluate(() => {
    const message = document.querySelector('#drawsMessage');
    message.textContent = '';
    const begun = performance.now();
    window.benchSaid = new Promise((resolve) => new MutationObserver((_, observer) => {
      if (!/^(?!正在)./.test(message.textContent)) return;
      observer.disconnect();
      resolve(`${(performance.now() - begun) / 1000}  # ${message.textContent}`);
    }).observe(message, { childList: true, characterData: true, subtree: true }));
  });
  await start();
  return page.evaluate(() => window.benchSaid);
}

// Clicks a tab and waits for the view's box to be laid out again, in the page's own clock.
const openView = (page, tab) => page.evaluate((id) => new Promise((resolve) => {
  const box = document.querySelector('#drawsView');
  const start = performance.now();
  new MutationObserver((_, observer) => {
    observer.disconnect();
    resolve((performance.now() - start) / 1000);
  }).observe(box, { childList: true });
  document.getElementById(id).click();
}), tab);

const server = await serve(0);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});
const file = join(tmpdir(), `lorvik-bench-draws-${process.pid}.csv`);
try {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport({ width: 1366, height: 768 });
  const address = `http://127.0.0.1:${server.address().port}/`;
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]');

  const all = csvOfDraws(count + 1).trimEnd().split('\n');
  writeFileSync(file, all.slice(0, -1).join('\n') + '\n');
  const input = await page.$('#btnImportDraws');
  console.log(`import-${count} ${await timedImport(page, () => input.uploadFile(file))}`);
  await page.$eval('#drawsText', (e, t) => (e.value = t), all.at(-1) + '\n');
  console.log(`add-one-to-${count} ${await timedImport(page, () => page.click('#btnPasteDraws'))}`);

  const start = performance.now();
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]', { timeout: 600000 });
  console.log(`reload-${count + 1} ${seconds(start)}`);

  await page.select('#comboStatsDraws', '0');
  for (const tab of ['tabDraws', 'tabStats', 'tabLedger']) {
    let best = Infinity;
    for (let run = 0; run < 3; ++run) {
      await openView(page, tab === 'tabDraws' ? 'tabLedger' : 'tabDraws');
      best = Math.min(best, await openView(page, tab));
    }
    console.log(`view-${tab.slice(3).toLowerCase()}-${count + 1} ${best}`);
  }
} finally {
  rmSync(file, { force: true });
  await browser.close();
  server.close();
}
