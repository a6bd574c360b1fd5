// 缩水, 验证缩水 and 修补: a reduced bet built from the slip's numbers, and the slip's tickets
// checked against the promise 中/保, with what makes it hold added.
import { $, say, showResult, runTask } from '../common/page.js';
import { sheetTable } from '../common/sheet.js';
import { slip, plan, setPlan, addTickets } from '../slip/slip.js';

let words = null;
// Each 继续优化 searches from a seed of its own.
let wheelSeed = 1;

async function buildWheel(improve) {
  if (improve && !slip().hasBuiltWheel) return say(words.buildWheelFirst);
  if (!slip().buildsWheel) return;
  wheelSeed = improve ? wheelSeed + 1 : 1;
  const done = await runTask('buildWheel', { plan: plan(), seed: wheelSeed, improve });
  if (done === null) return say(words.wheelCancelled);
  if (done.fault) return say(done.fault);
  await setPlan(done.plan);
  showResult(sheetTable(done.sheet));
  if (done.improvement) say(done.improvement);
}

// 中 and 保 as typed, or the fault named; the engine words a promise that cannot hold.
function typedPromise() {
  const read = (id, name, most) => {
    const value = $(id).validity.badInput ? NaN : Number($(id).value);
    return Number.isInteger(value) && value >= 1 && value <= most ? value : `${name}须为1到${most}之间的整数`;
  };
  const ifDrawn = read('verifyIf', '中', 20);
  const hits = read('verifyHits', '保', 10);
  const fault = [ifDrawn, hits].find((value) => typeof value === 'string');
  $('verifyMessage').textContent = fault || '';
  return fault ? null : { ifDrawn, hits };
}

// The engine's verify sheet as a verdict: its title, the verdict's line, then the failing cases.
function verdictView({ holds, sheet }) {
  const box = document.createElement('div');
  box.id = 'verdict';
  box.className = holds ? 'verdict holds' : 'verdict';
  box.appendChild(document.createElement('h3')).textContent = sheet.title;
  const [first, ...holes] = sheet.sections[0].rows.map(([cell]) => cell.text);
  box.appendChild(document.createElement('p')).textContent = first;
  if (holes.length) {
    const list = box.appendChild(document.createElement('ul'));
    for (const hole of holes) list.appendChild(document.createElement('li')).textContent = hole;
  }
  return box;
}

// The slip's tickets with the promise typed, or nothing with the fault shown.
function asked() {
  const promise = typedPromise();
  if (!promise) return null;
  return slip().hasTicketList && { tickets: plan().tickets, ...promise };
}

async function verifyWheel() {
  const args = asked();
  if (!args) return;
  const done = await runTask('verifyWheel', args);
  if (done === null) return say(words.verifyCancelled);
  showResult(verdictView(done));
}

async function repairWheel() {
  const args = asked();
  if (!args) return;
  const done = await runTask('repairWheel', args);
  if (done === null) return say(words.repairCancelled);
  if (done.added.length) await addTickets(done.added);
  const text = document.createElement('p');
  text.id = 'repairText';
  text.textContent = done.text;
  showResult(text);
}

export function startWheel(m) {
  words = m.notes();
  $('btnBuildWheel').onclick = () => buildWheel(false);
  $('btnImproveWheel').onclick = () => buildWheel(true);
  $('btnVerifyWheel').onclick = verifyWheel;
  $('btnRepairWheel').onclick = repairWheel;
}
