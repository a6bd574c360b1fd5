// 分析: what the slip's plan is expected to win over the draws asked, its table and charts.
import { $, say, showResult, runTask } from '../common/page.js';
import { sheetTable } from '../common/sheet.js';
import { showCharts, clearCharts } from './charts.js';
import { completePlan } from '../slip/slip.js';

let words = null;

async function analyze() {
  const plan = completePlan();
  if (!plan) return;
  const draws = Math.max(1, Math.min(10000, Number($('draws').value) || 1));
  const done = await runTask('analyze', { plan, draws });
  if (done === null) return say(words.analysisCancelled);
  if (done.fault) return say(done.fault);
  showResult(sheetTable(done.sheet));
  showCharts($('charts'), done.chart);
}

export function clearAnalysis() {
  clearCharts($('charts'));
}

export function startAnalysis(m) {
  words = m.notes();
  $('btnAnalyze').onclick = analyze;
}
