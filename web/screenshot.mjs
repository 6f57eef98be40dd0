// Writes the README's picture of the page after converting 123.45, checking
// a text against it, and picking a date of issue.
// Usage: node web/screenshot.mjs [WASM_BUILD] [PNG]  (build/wasm, docs/web-screenshot.png)
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { chromiumOptions } from './tests/serve.mjs';

const [build = 'build/wasm', png = 'docs/web-screenshot.png'] = process.argv.slice(2);
const browser = await chromium.launch(chromiumOptions);
const context = await browser.newContext({
  viewport: { width: 640, height: 600 }, locale: 'zh-CN', permissions: ['clipboard-write'],
});
const page = await context.newPage();
await page.goto(pathToFileURL(resolve(build, 'web/site/index.html')).href);
await page.waitForSelector('html[data-ready]');
await page.fill('#EdtN', '123.45');
await page.press('#EdtN', 'Enter');
await page.waitForFunction(() => document.querySelector('#EdtC').value !== '');
await page.fill('#EdtRead', '壹佰贰拾叁圆肆角陆分');
await page.click('#BtnRead');
await page.fill('#EdtDate', '2026-01-15');
await page.waitForFunction(() => document.querySelector('#EdtDateC').value !== '');
await page.focus('#EdtC');
await page.$eval('#EdtC', (e) => e.select());
await page.screenshot({ path: png, fullPage: true });
await browser.close();
