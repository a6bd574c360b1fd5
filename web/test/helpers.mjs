// What the page's tests share: the built page served on a free port, a headless Chromium, and
// the steps of a player on the page.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

let server;
let browser;
let address;

// Serves the page and starts the browser before the file's tests, and stops both after them.
export function servePage() {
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
}

export const pageAddress = () => address;
export const theBrowser = () => browser;

export async function open(viewport = { width: 360, height: 640 }, context = browser) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => assert.fail(`page error: ${error.message}`));
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

// The draw store's tests each start from an empty store: a browser context of their own.
export async function openEmpty(viewport) {
  return open(viewport, await browser.createBrowserContext());
}

export const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);

export const two = (n) => String(n).padStart(2, '0');

// Puts a plan of the shared vectors on the slip by typing it, as a player would.
export async function typePlan(page, plan) {
  await page.click('#btnClear');
  if (plan.kind === 'tickets') {
    await page.evaluate((tickets) => window.lorvikTest.setTickets(tickets), plan.tickets);
    return;
  }
  await page.select('#betKind', plan.kind);
  await page.select('#playType', String(plan.playType));
  if (plan.kind === 'dantuo') await page.type('#bankers', plan.bankers.join(' '));
  await page.type('#numbers', plan.numbers.join(' '));
}

export async function waitForResult(page) {
  await page.waitForFunction(() => document.querySelector('#task').hidden && document.querySelector('#result table'));
}

export async function typeInto(page, id, value) {
  await page.$eval(`#${id}`, (e) => (e.value = ''));
  await page.type(`#${id}`, value);
}

// What the import said in the end: neither nothing yet nor the 正在存入… on the way.
export async function importSaid(page) {
  await page.waitForFunction(() => /^(?!正在)./.test(document.querySelector('#drawsMessage').textContent));
  return text(page, 'drawsMessage');
}

export async function pasteDraws(page, lines) {
  await page.$eval('#drawsText', (e, t) => (e.value = t), lines);
  await page.$eval('#drawsMessage', (e) => (e.textContent = ''));
  await page.click('#btnPasteDraws');
  return importSaid(page);
}

// The cells' texts, without the buttons in them.
export const tableRows = (page, id) =>
  page.$$eval(`#${id} tbody tr, #${id} tfoot tr`, (rows) => rows.map((r) => [...r.cells].map((c) =>
    [...c.childNodes].filter((n) => n.nodeName !== 'BUTTON').map((n) => n.textContent).join(''))));

export async function showTab(page, tab, table) {
  await page.click(`#${tab}`);
  await page.waitForSelector(`#${table}`);
}
