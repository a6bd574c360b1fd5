// A year of draws tried in the page as a new player would, at 360×640 and at 1366×768: a
// spreadsheet's CSV of 105,118 draws imported, 号码走势 over all of them, two plans recorded for the
// next two issues, their draws imported and 成绩单 settled. Prints what the page said at each step
// and writes docs/web-stats-WIDTH.png and docs/web-ledger-WIDTH.png.
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const docs = join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '..', 'docs');
const two = (n) => String(n).padStart(2, '0');

// 288 draws a day (one each five minutes) through 2026, from a small generator, issues from 1000001.
function yearOfDraws() {
  let seed = 7;
  return Array.from({ length: 365 * 288 }, (_, i) => {
    const numbers = new Set();
    while (numbers.size < 20) numbers.add(1 + ((seed = (seed * 48271) % 2147483647) % 80));
    const date = new Date(Date.UTC(2026, 0, 1 + Math.floor(i / 288))).toISOString().slice(0, 10);
    return [1000001 + i, date, ...[...numbers].sort((a, b) => a - b).map(two)].join(',');
  });
}

const folder = mkdtempSync(join(tmpdir(), 'lorvik-draws-'));
const rows = yearOfDraws();
const head = '期号,日期,' + Array.from({ length: 20 }, (_, i) => `号码${i + 1}`).join(',');
const csv = (lines) => [head, ...lines].join('\r\n') + '\r\n';
writeFileSync(join(folder, 'year.csv'), csv(rows.slice(0, -2)));
writeFileSync(join(folder, 'next.csv'), csv(rows.slice(-2)));

const server = await serve(0);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});

async function said(page) {
  await page.waitForFunction(() => /^(?!正在)./.test(document.querySelector('#drawsMessage').textContent),
    { timeout: 600000 });
  return page.$eval('#drawsMessage', (e) => e.textContent);
}

async function importFile(page, name) {
  await page.$eval('#drawsMessage', (e) => (e.textContent = ''));
  const start = performance.now();
  await (await page.$('#btnImportDraws')).uploadFile(join(folder, name));
  const words = await said(page);
  console.log(`  ${name}: ${words} (${((performance.now() - start) / 1000).toFixed(2)} s)`);
}

async function record(page, playType, numbers, issue) {
  await page.click('#btnClear');
  await page.select('#betKind', 'fushi');
  await page.select('#playType', playType);
  await page.type('#numbers', numbers);
  if (issue) await page.$eval('#ledgerIssue', (e, value) => (e.value = value), issue);
  const rowsBefore = await page.$$eval('#ledgerTable tbody tr', (all) => all.length).catch(() => 0);
  await page.click('#btnLedger');
  await page.waitForFunction((n) => document.querySelectorAll('#ledgerTable tbody tr').length > n, {}, rowsBefore);
}

async function walk(width, height) {
  console.log(`${width}×${height}:`);
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport({ width, height });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector('body[data-ready="true"]');
  const picture = async (name) => {
    await (await page.$('#drawsPanel')).scrollIntoView();
    await page.screenshot({ path: join(docs, `web-${name}-${width}.png`) });
  };
  await importFile(page, 'year.csv');
  await page.select('#comboStatsDraws', '0');
  await page.click('#tabStats');
  await page.waitForSelector('#statsTable');
  console.log(`  号码走势: ${await page.$eval('#statsVerdict', (e) => e.textContent)}`);
  await picture('stats');
  const next = await page.$eval('#ledgerIssue', (e) => e.value);
  await record(page, '5', '03 11 25 38 47 59 72');
  await record(page, '2', '08 19 27 33 44 52 66 71', String(Number(next) + 1));
  await importFile(page, 'next.csv');
  const ledger = await page.$$eval('#ledgerTable tr', (all) => all.map((r) => [...r.cells].map((c) => c.textContent).join(' | ')));
  for (const line of ledger) console.log(`  ${line}`);
  console.log(`  ${await page.$eval('#ledgerVerdict', (e) => e.textContent)}`);
  await picture('ledger');
  await page.browserContext().close();
}

try {
  await walk(360, 640);
  await walk(1366, 768);
} finally {
  await browser.close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
