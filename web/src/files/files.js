// 保存方案, 打开方案 and 导出: the slip's plan written as a plan file or as its tickets one a line,
// and a plan file or a ticket list put on the slip.
import { $, say, download, runTask } from '../common/page.js';
import { slip, completePlan, isPacked, setPlan, kMostKeptTickets, notKeptReason } from '../slip/slip.js';

let m = null;
let words = null;

// A packed list's plan file is written in the worker.
async function savePlan() {
  const plan = completePlan();
  if (!plan) return;
  const file = isPacked() ? await runTask('planFile', { plan }) : m.planFile(plan);
  if (file === null) return say('保存方案已取消');
  if (file.fault) return say(file.fault);
  download(`${slip().name}.json`, file.text, 'application/json');
}

// A plan file or a ticket list is read in the worker, with its progress and 取消: a list of
// millions of tickets comes back packed, and the page never holds an array a ticket of it.
async function openPlan(file) {
  let opened;
  try {
    opened = await runTask('openPlan', { file, most: kMostKeptTickets });
  } catch (error) {
    return say(m.cannotOpen(file.name, error.message));
  }
  if (opened === null) return say('打开方案已取消');
  if (opened.fault) return say(m.cannotOpen(file.name, opened.fault));
  await setPlan(opened.plan);
  const notKept = notKeptReason();
  say(`${m.planOpened(file.name)}${notKept ? `；${notKept}` : ''}`);
}

async function exportTickets() {
  const plan = completePlan();
  if (!plan) return;
  const text = await runTask('exportText', { plan });
  if (text === null) return say(words.exportCancelled);
  download(`${slip().name}${words.ticketsFileSuffix}.txt`, text, 'text/plain;charset=utf-8');
}

export function startFiles(engine) {
  m = engine;
  words = m.notes();
  $('btnSave').onclick = savePlan;
  $('btnExport').onclick = exportTickets;
  $('planFile').onchange = async () => {
    const file = $('planFile').files[0];
    $('planFile').value = '';
    if (file) await openPlan(file);
  };
}
