// What the slip's plan gives at once: its tickets a page at a time (拆分), 对奖 against a draw
// typed or simulated, 历史对奖 over pasted or chosen draws, and the prize table.
import { $, say, showResult, runTask, seed } from '../common/page.js';
import { two } from '../common/tables.js';
import { sheetTable } from '../common/sheet.js';
import { slip, completePlan, isPacked } from './slip.js';

let m = null;
let words = null;
const kPage = 100;

function showTickets(from) {
  if (!completePlan()) return;
  const count = slip().tickets;
  const first = Math.max(0, Math.min(from, Math.floor((count - 1) / kPage) * kPage));
  const nav = document.createElement('div');
  nav.className = 'buttons';
  for (const [label, to] of [['上一页', first - kPage], ['下一页', first + kPage]]) {
    const b = nav.appendChild(document.createElement('button'));
    b.textContent = label;
    b.disabled = to < 0 || to >= count;
    b.onclick = () => showTickets(to);
  }
  showResult(sheetTable(m.slipTicketSheet(first, kPage)), nav);
}

// A packed list is checked in the worker.
async function check() {
  const p = completePlan();
  if (!p) return;
  const parsed = m.parseDraw($('draw').value);
  $('drawMessage').textContent = parsed.fault || '';
  if (parsed.fault) return;
  const drawn = new Set(parsed.numbers);
  for (let n = 1; n <= 80; ++n) $('ball' + two(n)).classList.toggle('drawn', drawn.has(n));
  const r = isPacked() ? await runTask('check', { plan: p, numbers: parsed.numbers }) : m.check(p, parsed.numbers);
  if (r === null) return say('对奖已取消');
  showResult(...r.sheets.map(sheetTable));
}

async function checkHistory(bytes) {
  const p = completePlan();
  if (!p) return;
  const done = await runTask('checkHistory', { plan: p, bytes });
  if (done === null) return say(words.historyCheckCancelled);
  if (done.fault) return say(done.fault);
  if (done.rejected.length) say(`${done.rejected.length}行无效，已略过：${done.rejected.slice(0, 3).join('；')}`);
  showResult(sheetTable(done.sheet));
}

// 清空 takes the draw's fault and the last result with it.
export function clearResults() {
  $('result').replaceChildren();
  $('drawMessage').textContent = '';
}

export function startResults(engine) {
  m = engine;
  words = m.notes();
  $('btnTickets').onclick = () => showTickets(0);
  $('btnCheck').onclick = check;
  $('draw').onkeydown = (e) => {
    if (e.key === 'Enter') check();
  };
  $('btnRandomDraw').onclick = () => {
    $('draw').value = m.randomPick(seed(), 20).map(two).join(' ');
    check();
  };
  $('btnPrizeTable').onclick = () => showResult(sheetTable(m.prizeTable()));
  $('btnHistory').onclick = async () => {
    const file = $('historyFile').files[0];
    if (file) {
      $('historyFile').value = '';
      await checkHistory(new Uint8Array(await file.arrayBuffer()));
    } else if ($('historyText').value.trim()) {
      await checkHistory($('historyText').value);
    } else {
      say('请粘贴开奖号码或选择文件');
    }
  };
  $('historyFile').onchange = () => $('btnHistory').click();
}
