// The worker's side of the tasks: the engine's long work, with its progress.
import { engine } from './engine.js';

const tasks = {
  // Every ticket of the plan, one a line.
  async exportText(m, { plan }) {
    const count = m.summary(plan).count;
    const lines = [];
    const page = 50000;
    for (let from = 0; from < count; from += page) {
      lines.push(...m.ticketPage(plan, from, page));
      postMessage({ progress: Math.min(1, (from + page) / count) });
    }
    return lines.join('\n') + '\n';
  },
};

onmessage = async ({ data }) => {
  try {
    const m = await engine();
    postMessage({ result: await tasks[data.task](m, data.args) });
  } catch (error) {
    postMessage({ error: String(error && error.message ? error.message : error) });
  }
};
