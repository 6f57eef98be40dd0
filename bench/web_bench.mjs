// The WebAssembly build's speed: in headless Chromium, the time from
// navigation to the first converted result; in Node, the module's
// conversions and readings per second on the realistic amounts.
// Usage: node bench/web_bench.mjs [WASM_BUILD] [NATIVE_BUILD] [RUNS]
//   defaults build/wasm, build/ci (for make_amounts), 15 runs; medians.
import { spawnSync } from 'node:child_process';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [wasmBuild = 'build/wasm', nativeBuild = 'build/ci', runsText = '15'] =
  process.argv.slice(2);
const runs = Number(runsText);
const site = resolve(wasmBuild, 'web/site');
const here = new URL('.', import.meta.url);
const { chromium } = await import(new URL('../web/node_modules/playwright-core/index.mjs', here));
const { serve, chromiumOptions } = await import(new URL('../web/tests/serve.mjs', here));
const { toCapitals, readCapitals } =
  await import(pathToFileURL(resolve(wasmBuild, 'web/module/quenlith.mjs')));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const lines = (args) => {
  const r = spawnSync(resolve(nativeBuild, 'bench/make_amounts'), args,
    { encoding: 'utf8', maxBuffer: 1 << 30 });
  if (r.status !== 0) throw new Error(`make_amounts: ${r.stderr || r.error}`);
  return r.stdout.replace(/\n$/, '').split('\n');
};

// ---- The page: navigation to the first converted result ----

async function firstResult(browser, url) {
  const page = await browser.newPage();
  const start = Date.now();
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  await page.fill('#EdtN', '123.45');
  await page.press('#EdtN', 'Enter');
  await page.waitForFunction(() => document.querySelector('#EdtC').value !== '');
  const wall = Date.now() - start;
  // In the page's own clock, from the start of navigation: the core ready,
  // and one conversion through the page's command.
  const inPage = await page.evaluate(() => {
    const ready = performance.getEntriesByName('quenlith-ready')[0].startTime;
    const t0 = performance.now();
    document.querySelector('#BtnChange').click();
    return { ready, convert: performance.now() - t0 };
  });
  await page.close();
  return { wall, ...inPage };
}

const server = await serve(site);
const browser = await chromium.launch(chromiumOptions);
for (const [name, url] of [['http', `${server.origin}/`],
  ['file', pathToFileURL(resolve(site, 'index.html')).href]]) {
  await firstResult(browser, url); // warm the browser's own start
  const samples = [];
  for (let k = 0; k < runs; ++k) samples.push(await firstResult(browser, url));
  const m = (key) => median(samples.map((s) => s[key])).toFixed(1);
  console.log(`page over ${name}: navigation to core ready ${m('ready')} ms, ` +
    `one conversion ${m('convert')} ms, navigation to first result (driver's clock) ${m('wall')} ms`);
}
await browser.close();
await server.close();

// ---- The module in Node ----

const amounts = lines(['100000']);
const capitals = lines(['100000', '--capitals']);
function rate(fn, inputs) {
  const samples = [];
  for (let k = 0; k < Math.max(5, Math.floor(runs / 3)); ++k) {
    const t0 = process.hrtime.bigint();
    for (const x of inputs) {
      try {
        fn(x);
      } catch {
        // refused amounts count as work done
      }
    }
    samples.push(inputs.length / (Number(process.hrtime.bigint() - t0) / 1e9));
  }
  return median(samples);
}
const fmt = (x) => Math.round(x).toLocaleString('en');
console.log(`module in Node ${process.version}: ${fmt(rate(toCapitals, amounts))} conversions/s, ` +
  `${fmt(rate(readCapitals, capitals))} readings/s (${amounts.length} realistic amounts)`);
