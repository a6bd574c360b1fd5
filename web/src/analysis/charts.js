// The analysis' two charts, drawn by uPlot (bundled): the chance of each amount one draw wins, and
// the chance to be ahead after each of the draws.
import uPlot from 'uplot';
import { engine } from '../common/engine.js';

// The engine's words for the charts, there before the first chart is shown.
let m = null;
let words = null;
engine().then((started) => {
  m = started;
  words = m.notes();
});

let plots = [];

export function clearCharts(box) {
  for (const plot of plots) plot.destroy();
  plots = [];
  box.replaceChildren();
}

function chartBox(box, title) {
  const figure = box.appendChild(document.createElement('figure'));
  figure.appendChild(document.createElement('figcaption')).textContent = title;
  return figure;
}

export function showCharts(box, chart) {
  clearCharts(box);
  // The box is empty, and hidden, until the first chart: the window's width sets the size.
  const room = Math.min(document.documentElement.clientWidth, box.parentElement.clientWidth || 900);
  const width = Math.max(240, Math.min(room, 900) - 48);
  const height = Math.round(width * 0.45);
  const bars = uPlot.paths.bars({ size: [0.9, 40] });
  plots.push(new uPlot({
    width, height,
    scales: { x: { time: false, distr: 3 }, y: { range: [0, 1] } },
    axes: [{ label: words.amountAxis }, { label: words.chance, values: (u, v) => v.map((x) => `${Math.round(x * 100)}%`) }],
    series: [{ label: words.amountAxis }, { label: words.chance, stroke: '#b3261e', fill: 'rgba(179,38,30,0.4)', paths: bars, points: { show: false } }],
  }, [chart.amounts.map((a) => Math.max(a, 0.1)), chart.chances], chartBox(box, chart.title)));
  const draws = chart.aheadByDraw.map((_, i) => i + 1);
  plots.push(new uPlot({
    width, height,
    scales: { x: { time: false }, y: { range: [0, 1] } },
    axes: [{ label: words.drawsAxis }, { label: words.aheadChance, values: (u, v) => v.map((x) => `${Math.round(x * 100)}%`) }],
    series: [{ label: words.drawsAxis }, { label: words.aheadChance, stroke: '#1d4ed8', width: 2 }],
  }, [draws, chart.aheadByDraw], chartBox(box, chart.aheadTitle)));
}

let trendPlot = null;

// 号码走势 as bars: each number's count against the count expected (the red line) and the range
// 95 % of random histories keep a count within (the grey band).
export function showTrendChart(figure, trend) {
  trendPlot?.destroy();
  figure.replaceChildren();
  figure.appendChild(document.createElement('figcaption')).textContent = m.trendTitle(trend.axisLow);
  const width = Math.max(240, Math.min(figure.clientWidth || 360, 900));
  const numbers = trend.numbers.map((n) => n.number);
  const level = (value) => numbers.map(() => value);
  trendPlot = new uPlot({
    width, height: Math.max(180, Math.round(width * 0.35)),
    legend: { show: false },
    cursor: { show: false },
    scales: { x: { time: false, range: [0.5, 80.5] }, y: { range: () => [trend.axisLow, trend.axisHigh] } },
    // Room for the longest count's digits left of the axis.
    axes: [{}, {
      size: 18 + 8 * trend.axisHigh.toLocaleString('en-US').length,
      // The engine's ticks, the same as the desktop's.
      splits: () => Array.from({ length: (trend.axisHigh - trend.axisLow) / trend.axisStep + 1 },
        (_, i) => trend.axisLow + i * trend.axisStep),
    }],
    series: [
      {},
      { stroke: '#1d4ed8', fill: 'rgba(29,78,216,0.55)', paths: uPlot.paths.bars({ size: [0.7, 12] }), points: { show: false },
        fillTo: trend.axisLow },
      { stroke: 'rgba(0,0,0,0.2)', points: { show: false } },
      { stroke: 'rgba(0,0,0,0.2)', points: { show: false } },
      { stroke: '#b3261e', width: 2, points: { show: false } },
    ],
    bands: [{ series: [2, 3], fill: 'rgba(0,0,0,0.1)' }],
  }, [numbers, trend.numbers.map((n) => n.drawn), level(trend.bandHigh), level(trend.bandLow), level(trend.expected)], figure);
}
