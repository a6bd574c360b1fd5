// The page's start: the engine started, each part wired to its elements, the kept slip shown,
// then the draws read from the browser's store.
import { engine } from './common/engine.js';
import * as tasks from './common/tasks.js';
import { $, runTask, say } from './common/page.js';
import { startSlip, clear, setPlan, plan, completePlan } from './slip/slip.js';
import { startResults, clearResults } from './slip/results.js';
import { startAnalysis, clearAnalysis } from './analysis/analysis.js';
import { startWheel } from './wheel/wheel.js';
import { startFilter } from './filter/filter.js';
import { startFiles } from './files/files.js';
import { startDraws } from './draws/draws.js';

// What the browser tests reach that a player reaches by a file or a long list.
function testHooks(m) {
  window.lorvikTest = {
    setTickets: (tickets) => setPlan({ kind: 'tickets', tickets }),
    planFileText: () => m.planFileText(plan()),
    // One run of an engine benchmark case in the worker, in seconds.
    benchmark: (name) => tasks.run('benchmark', { name }),
  };
}

engine().then(async (m) => {
  startFilter(m);
  startSlip(m);
  startResults(m);
  startAnalysis(m);
  startWheel(m);
  startFiles(m);
  $('btnClear').onclick = () => {
    clearResults();
    clearAnalysis();
    clear();
  };
  $('btnCancel').onclick = () => tasks.cancel();
  testHooks(m);
  window.lorvikReadyAt = performance.now();
  // The slip answers at once; the page is ready once the draws are read from the store.
  await startDraws(m, { runTask, say, completePlan });
  document.body.dataset.ready = 'true';
});
