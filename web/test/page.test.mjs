// The real page in headless Chromium: the slip, its summary, a check and a reload keeping the plan.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

let server;
let browser;
let address;

before(async () => {
  server = await serve(0);
  address = `http://127.0.0.1:${server.address().port}/`;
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

async function open(viewport = { width: 360, height: 640 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => assert.fail(`page error: ${error.message}`));
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);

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

test('at 360 pixels the slip needs no horizontal scrolling', async () => {
  const page = await open();
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(width <= 360, `the page is ${width} pixels wide`);
  const outside = await page.$$eval('#slip *', (all) =>
    all.filter((e) => e.getClientRects().length && e.getBoundingClientRect().right > 360.5).map((e) => e.id || e.tagName));
  assert.deepEqual(outside, []);
  await page.close();
});
