// The worker's side of the tasks: the engine's long work, with its progress. The engine's source
// comes in front of this script, so LorvikEngine is a global here.
/* global LorvikEngine */
let started = null;

function engine() {
  if (!started) started = LorvikEngine();
  return started;
}

function report(fraction) {
  postMessage({ progress: fraction });
}

const tasks = {
  // Every ticket of the plan, one a line.
  exportText(m, { plan }) {
    const count = m.summary(plan).count;
    const lines = [];
    const page = 50000;
    for (let from = 0; from < count; from += page) {
      lines.push(...m.ticketPage(plan, from, page));
      report(Math.min(1, (from + page) / count));
    }
    return lines.join('\n') + '\n';
  },
  analyze(m, { plan, draws }) {
    return m.analyze(plan, draws, report);
  },
  buildWheel(m, { plan, seed, improve }) {
    return m.buildWheel(plan, seed, improve, report);
  },
  benchmark(m, { name }) {
    return m.benchmark(name);
  },
  checkHistory(m, { plan, bytes }) {
    return m.checkHistory(plan, bytes, report);
  },
  verifyWheel(m, { tickets, ifDrawn, hits }) {
    return m.verifyWheel(tickets, ifDrawn, hits, report);
  },
  repairWheel(m, { tickets, ifDrawn, hits }) {
    return m.repairWheel(tickets, ifDrawn, hits, report);
  },
  filterCount(m, { numbers, playType, filter }) {
    return m.filterCount(numbers, playType, filter);
  },
  // The tickets kept, or only their count when there are more than `most`.
  filterTickets(m, { numbers, playType, filter, most }) {
    const counted = m.filterCount(numbers, playType, filter);
    if (counted.fault || counted.count > most) return counted;
    return m.filterTickets(numbers, playType, filter);
  },
  filterCost(m, { numbers, playType, filter }) {
    return m.filterCost(numbers, playType, filter, report);
  },
  readDraws(m, { bytes }) {
    return m.readDraws(bytes, report);
  },
  ledgerFigures(m, { plan }) {
    return m.ledgerFigures(plan, report);
  },
};

onmessage = async ({ data }) => {
  try {
    const m = await engine();
    postMessage({ result: tasks[data.task](m, data.args) });
  } catch (error) {
    postMessage({ error: String(error && error.message ? error.message : error) });
  }
};
