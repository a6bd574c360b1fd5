// 打开方案 of a long ticket list in headless Chromium: how long until the slip shows it, and the
// longest the page's main thread stopped answering meanwhile: its longest task, and the longest
// gap between animation frames. Prints "open-list-LINES seconds  # longest task ms, longest
// frame gap ms, MB  # what the page said".
// node bench-open-list.mjs [lines, 10000000 unless given]
import puppeteer from 'puppeteer-core';
import { createWriteStream, rmSync, statSync } from 'node:fs';
import { once } from 'node:events';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const lines = Number(process.argv[2] || 10000000);
const two = (n) => String(n).padStart(2, '0');

// Tickets of 2 to 10 numbers, one a line as 导出 writes them, a block of a thousand repeated.
async function writeList(file) {
  const block = [];
  for (let i = 0; i < 1000; ++i) {
    const numbers = Array.from({ length: 2 + (i % 9) }, (_, k) => 1 + ((i + k * 7) % 80));
    block.push(numbers.sort((a, b) => a - b).map(two).join(' '));
  }
  const text = block.join('\n') + '\n';
  const out = createWriteStream(file);
  for (let written = 0; written < lines; written += 1000) {
    const part = lines - written >= 1000 ? text : block.slice(0, lines - written).join('\n') + '\n';
    if (!out.write(part)) await once(out, 'drain');
  }
  out.end();
  await once(out, 'finish');
}

const server = await serve(0);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  protocolTimeout: 600000,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});
const file = join(tmpdir(), `lorvik-bench-list-${process.pid}.txt`);
try {
  await writeList(file);
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.evaluate(() => {
    window.benchTask = 0;
    window.benchGap = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.benchTask = Math.max(window.benchTask, entry.duration);
    }).observe({ type: 'longtask' });
    let last = performance.now();
    const frame = (now) => {
      window.benchGap = Math.max(window.benchGap, now - last);
      last = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    const status = document.querySelector('#status');
    status.textContent = '';
    window.benchSaid = new Promise((resolve) => new MutationObserver((_, observer) => {
      if (!status.textContent) return;
      observer.disconnect();
      resolve({ seconds: (performance.now() - window.benchStart) / 1000, said: status.textContent });
    }).observe(status, { childList: true, characterData: true, subtree: true }));
  });
  const input = await page.$('#planFile');
  await page.evaluate(() => (window.benchStart = performance.now()));
  await input.uploadFile(file);
  const { seconds, said } = await page.evaluate(() => window.benchSaid);
  // A few frames after, so that what the slip shows is drawn and counted.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
  const [task, gap] = await page.evaluate(() => [window.benchTask, window.benchGap]);
  const megabytes = (statSync(file).size / 1048576).toFixed(0);
  console.log(`open-list-${lines} ${seconds.toFixed(2)}  # longest task ${task.toFixed(0)} ms, longest frame gap ` +
    `${gap.toFixed(0)} ms, ${megabytes} MB  # ${said}`);
} finally {
  rmSync(file, { force: true });
  await browser.close();
  server.close();
}
