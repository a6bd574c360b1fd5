// The page's figures in headless Chromium: how soon it answers after loading from the local
// server, its size compressed, and each engine benchmark case run in its worker (best of three),
// printed as "name seconds" lines like the native tool's.
import puppeteer from 'puppeteer-core';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const out = process.env.LORVIK_WEB_OUT || join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '..', 'build', 'web');
const zipped = (files) => files.reduce((sum, f) => sum + gzipSync(readFileSync(join(out, f)), { level: 9 }).length, 0);
console.log(`page-bytes-gzip ${zipped(['index.html', 'app.js', 'app.css', 'manifest.webmanifest', 'icon.svg', 'sw.js'])}`);
console.log(`one-file-bytes-gzip ${zipped(['lorvik.html'])}`);

const server = await serve(0);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 640 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector('body[data-ready="true"]');
  console.log(`interactive-seconds ${(await page.evaluate(() => window.lorvikReadyAt)) / 1000}`);
  for (const name of process.argv.slice(2)) {
    let best = Infinity;
    for (let run = 0; run < 3; ++run)
      best = Math.min(best, await page.evaluate((n) => window.lorvikTest.benchmark(n), name));
    console.log(`${name} ${best}`);
  }
} finally {
  await browser.close();
  server.close();
}
