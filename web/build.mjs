// Builds the page into build/web/: index.html with its script, style, manifest and service
// worker, and lorvik.html, the same page in one file that works when opened from disk.
import * as esbuild from 'esbuild';
import { mkdirSync, readFileSync, writeFileSync, copyFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createHash } from 'node:crypto';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..');
const engineFile = process.env.LORVIK_ENGINE || join(root, 'build/webengine/web/engine.js');
const out = process.env.LORVIK_WEB_OUT || join(root, 'build/web');
mkdirSync(out, { recursive: true });

// The engine's glue as text, bundled once and started from it by the page and by the worker.
const engineAlias = {
  name: 'engine',
  setup(build) {
    build.onResolve({ filter: /^lorvik-engine-source$/ }, () => ({ path: engineFile, namespace: 'engine' }));
    build.onLoad({ filter: /.*/, namespace: 'engine' }, () => ({ contents: readFileSync(engineFile, 'utf8'), loader: 'text' }));
  },
};

const common = { bundle: true, minify: true, target: ['es2020'], logLevel: 'warning', legalComments: 'none' };
// Node's modules the glue names but never calls in a browser.
const browserOnly = { ...common, platform: 'browser', external: ['fs', 'path', 'crypto', 'url', 'module'], plugins: [engineAlias] };

const worker = await esbuild.build({ ...browserOnly, entryPoints: [join(here, 'src/common/worker.js')], format: 'iife', write: false });
const workerSource = worker.outputFiles[0].text;
const workerAlias = {
  name: 'worker',
  setup(build) {
    build.onResolve({ filter: /^lorvik-worker$/ }, () => ({ path: 'worker', namespace: 'worker' }));
    build.onLoad({ filter: /.*/, namespace: 'worker' }, () => ({ contents: workerSource, loader: 'text' }));
  },
};
const app = await esbuild.build({ ...browserOnly, plugins: [engineAlias, workerAlias], entryPoints: [join(here, 'src/main.js')], format: 'iife', write: false });
const script = app.outputFiles[0].text;
const style = readFileSync(join(here, 'node_modules/uplot/dist/uPlot.min.css'), 'utf8') + '\n' +
  readFileSync(join(here, 'src/style.css'), 'utf8');
const page = readFileSync(join(here, 'src/index.html'), 'utf8');

// Served: separate files, the manifest and a service worker that keeps them for offline use.
const version = createHash('sha256').update(script + style + page).digest('hex').slice(0, 12);
writeFileSync(join(out, 'app.js'), script);
writeFileSync(join(out, 'app.css'), style);
copyFileSync(join(here, 'src/icon.svg'), join(out, 'icon.svg'));
writeFileSync(join(out, 'manifest.webmanifest'), readFileSync(join(here, 'src/manifest.webmanifest')));
writeFileSync(join(out, 'sw.js'), readFileSync(join(here, 'src/sw.js'), 'utf8').replace('__VERSION__', version));
const registration = "<script>if('serviceWorker' in navigator&&location.protocol.startsWith('http'))navigator.serviceWorker.register('sw.js')</script>";
writeFileSync(join(out, 'index.html'), page
  .replace('<!--head-->', '<link rel="manifest" href="manifest.webmanifest"><link rel="icon" href="icon.svg"><link rel="stylesheet" href="app.css">')
  .replace('<!--body-->', `<script src="app.js"></script>${registration}`));

// One file: everything inline.
const inlineScript = script.replace(/<\/script/gi, '<\\/script');
writeFileSync(join(out, 'lorvik.html'), page
  .replace('<!--head-->', () => `<style>${style}</style>`)
  .replace('<!--body-->', () => `<script>${inlineScript}</script>`));
console.log(`built ${out} (version ${version})`);
