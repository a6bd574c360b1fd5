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
  // Every ticket of the plan, one a line; a packed list a page of it at a time.
  exportText(m, { plan }) {
    const count = m.summary(plan).count;
    const lines = [];
    const page = 50000;
    const size = m.packedTicketBytes;
    for (let from = 0; from < count; from += page) {
      if (plan.tickets instanceof Uint8Array)
        lines.push(...m.ticketPage({ kind: 'tickets', tickets: plan.tickets.subarray(from * size, (from + page) * size) }, 0, page));
      else lines.push(...m.ticketPage(plan, from, page));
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
  // What a 成绩单 entry keeps of the plan: its text, and what one draw of it is expected to win.
  ledgerFigures(m, { plan }) {
    const entry = m.ledgerEntryText(plan);
    if (entry.fault) return entry;
    return { ...m.ledgerFigures(plan, report), plan: entry.text };
  },
  // A packed list's 对奖 and plan file: the page never holds it as tickets.
  check(m, { plan, numbers }) {
    return m.check(plan, numbers);
  },
  planFile(m, { plan }) {
    return m.planFile(plan);
  },
  summary(m, { plan }) {
    return m.summary(plan);
  },
  // A plan file or a ticket list, read and checked here however long it is. A list comes packed,
  // as a Blob when it has more than `most` tickets.
  async openPlan(m, { file, most }) {
    const fault = m.planFileFault(file.size, new Uint8Array(await file.slice(0, m.planHeadBytes).arrayBuffer()));
    if (fault) return { fault };
    const opened = m.openPlan(new Uint8Array(await file.arrayBuffer()), report);
    if (opened.summary && opened.summary.count > most) opened.plan.tickets = new Blob([opened.plan.tickets]);
    return opened;
  },
};

// A packed ticket list moves to the page rather than being copied.
const moved = (result) => (result?.plan?.tickets instanceof Uint8Array ? [result.plan.tickets.buffer] : []);

// A long list comes from the page as a Blob: its bytes, for the engine.
async function withBytes(args) {
  const bytes = async (tickets) => (tickets instanceof Blob ? new Uint8Array(await tickets.arrayBuffer()) : tickets);
  if (args.plan) args.plan.tickets = await bytes(args.plan.tickets);
  if (args.tickets) args.tickets = await bytes(args.tickets);
  return args;
}

onmessage = async ({ data }) => {
  try {
    const m = await engine();
    const result = await tasks[data.task](m, await withBytes(data.args));
    postMessage({ result }, moved(result));
  } catch (error) {
    postMessage({ error: String(error && error.message ? error.message : error) });
  }
};
