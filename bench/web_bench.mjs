// The page against a pure-JavaScript converter page, side by side in one
// headless Chromium, both opened from their folders (file:), alternating
// load by load: from navigation, when the amount field takes input, and
// when the first result shows after 123.45 is put in and Enter pressed the
// moment it does. The reference is one HTML file with nzh (npm, a development
// dependency of web/) inside and the same two fields, whose converter is
// ready when its field is; the page's is ready when its core has loaded.
// Then the module's conversions and readings per second in Node on the
// realistic amounts.
// Usage: node bench/web_bench.mjs [WASM_BUILD] [NATIVE_BUILD] [LOADS]
//   defaults build/wasm, build/ci (for make_amounts), 15 loads; medians.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [wasmBuild = 'build/wasm', nativeBuild = 'build/ci', loadsText = '15'] =
  process.argv.slice(2);
const loads = Number(loadsText);
const site = resolve(wasmBuild, 'web/site');
const here = new URL('.', import.meta.url);
const { chromium } = await import(new URL('../web/node_modules/playwright-core/index.mjs', here));
const { chromiumOptions } = await import(new URL('../web/tests/serve.mjs', here));
const { toCapitals, readCapitals } =
  await import(pathToFileURL(resolve(wasmBuild, 'web/module/quenlith.mjs')));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// ---- The reference page: nzh inside one file, marks as the page sets them ----

const nzh = readFileSync(new URL('../web/node_modules/nzh/dist/nzh.cn.min.js', here), 'utf8');
const folder = mkdtempSync(join(tmpdir(), 'quenlith-bench-'));
writeFileSync(join(folder, 'index.html'), `<!doctype html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>nzh</title><link rel="icon" href="data:,"></head>
<body><main><label>金额数字 <input id="EdtN" type="text" autofocus></label>
<label>转换结果 <input id="EdtC" type="text"></label></main>
<script>${nzh}</script>
<script>
const EdtN = document.getElementById('EdtN');
const EdtC = document.getElementById('EdtC');
EdtN.addEventListener('keydown', (e) => {
  if (e.key !== 'Enter') return;
  EdtC.value = Nzh.toMoney(EdtN.value, { outSymbol: false });
  if (!performance.getEntriesByName('quenlith-result').length) performance.mark('quenlith-result');
  EdtC.focus();
  EdtC.select();
});
document.documentElement.dataset.input = 'true';
performance.mark('quenlith-input');
performance.mark('quenlith-ready');
</script></body></html>`);

const pages = {
  quenlith: pathToFileURL(join(site, 'index.html')).href,
  nzh: pathToFileURL(join(folder, 'index.html')).href,
};

// One load: the driver types as soon as the field takes input. Times in
// the page's clock from the start of navigation, and the driver's.
async function load(browser, url) {
  const page = await browser.newPage();
  const start = performance.now();
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForSelector('html[data-input]');
  const input = performance.now() - start;
  await page.fill('#EdtN', '123.45');
  await page.press('#EdtN', 'Enter');
  await page.waitForFunction(() => document.querySelector('#EdtC').value !== '');
  const result = performance.now() - start;
  const marks = await page.evaluate(() => ({
    input: performance.getEntriesByName('quenlith-input')[0].startTime,
    ready: performance.getEntriesByName('quenlith-ready')[0].startTime,
    result: performance.getEntriesByName('quenlith-result')[0].startTime,
    shown: document.querySelector('#EdtC').value,
  }));
  await page.close();
  return { ...marks, driverInput: input, driverResult: result };
}

const browser = await chromium.launch(chromiumOptions);
const samples = { quenlith: [], nzh: [] };
try {
  for (const name of Object.keys(pages)) await load(browser, pages[name]); // warm the browser
  for (let k = 0; k < loads; ++k) {
    const order = k % 2 === 0 ? ['quenlith', 'nzh'] : ['nzh', 'quenlith'];
    for (const name of order) samples[name].push(await load(browser, pages[name]));
  }
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
for (const name of Object.keys(pages)) {
  const shown = new Set(samples[name].map((s) => s.shown));
  if (shown.size !== 1) throw new Error(`${name} showed ${[...shown]}`);
}
const m = (name, key) => median(samples[name].map((s) => s[key]));
const row = (label, key) => {
  const [ours, ref] = [m('quenlith', key), m('nzh', key)];
  console.log(`${label.padEnd(40)} ${ours.toFixed(1).padStart(7)} ms ${ref.toFixed(1).padStart(7)} ms ` +
    `${(ours / ref).toFixed(2).padStart(6)}×`);
};
console.log(`page from its folder, ${loads} loads each, alternating, medians; Chromium ` +
  `${browser.version()}`);
console.log(`${''.padEnd(40)} ${'page'.padStart(10)} ${'nzh page'.padStart(10)} ${'ratio'.padStart(7)}`);
row('navigation to field taking input', 'input');
row('navigation to converter ready', 'ready');
row('navigation to first result', 'result');
row('  the same, driver\'s clock: input', 'driverInput');
row('  the same, driver\'s clock: result', 'driverResult');

// ---- The module in Node ----

const lines = (args) => {
  const r = spawnSync(resolve(nativeBuild, 'bench/make_amounts'), args,
    { encoding: 'utf8', maxBuffer: 1 << 30 });
  if (r.status !== 0) throw new Error(`make_amounts: ${r.stderr || r.error}`);
  return r.stdout.replace(/\n$/, '').split('\n');
};
const amounts = lines(['100000']);
const capitals = lines(['100000', '--capitals']);
function rate(fn, inputs) {
  const rates = [];
  for (let k = 0; k < 5; ++k) {
    const t0 = process.hrtime.bigint();
    for (const x of inputs) {
      try {
        fn(x);
      } catch {
        // refused amounts count as work done
      }
    }
    rates.push(inputs.length / (Number(process.hrtime.bigint() - t0) / 1e9));
  }
  return median(rates);
}
const fmt = (x) => Math.round(x).toLocaleString('en');
console.log(`module in Node ${process.version}: ${fmt(rate(toCapitals, amounts))} conversions/s, ` +
  `${fmt(rate(readCapitals, capitals))} readings/s (${amounts.length} realistic amounts)`);
