// The page's 支票 panel in the system's Chromium: a cheque filled in, printed
// as the browser prints it (Playwright's page.pdf, the page's own @page
// size) and read back with pdftotext -bbox-layout: the form's paper, every
// text inside its box within 0.3 mm after the offset, one figure a column,
// ¥ just before the highest digit, nothing of the bank's own print; the
// refusals beside their fields; the offset kept per form.
// QUENLITH_SITE is the built page's folder, QUENLITH_MODULE the ES module,
// whose layout the page's must be; PDFTOTEXT names poppler's pdftotext.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import { chromiumOptions, serve } from './serve.mjs';

const { chequeForm, chequeLayout, texts } = await import(process.env.QUENLITH_MODULE);
const pdftotext = process.env.PDFTOTEXT || 'pdftotext';
const mmPerPt = 25.4 / 72;
const tolerance = 0.3; // mm
const work = mkdtempSync(join(tmpdir(), 'quenlith-cheque-'));

let browser;
let server;
before(async () => {
  server = await serve(process.env.QUENLITH_SITE);
  browser = await chromium.launch(chromiumOptions);
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

async function open() {
  const context = await browser.newContext({ locale: 'zh-CN', viewport: { width: 1000, height: 900 } });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${server.origin}/`);
  await page.waitForSelector('html[data-ready]');
  return page;
}

// Every page of a PDF with its size and words, in millimetres from the
// page's top left corner.
function pagesOf(pdf) {
  const file = join(work, 'page.pdf');
  writeFileSync(file, pdf);
  const html = execFileSync(pdftotext, ['-bbox-layout', file, '-'], { encoding: 'utf8' });
  return html.split('<page ').slice(1).map((part) => {
    const [, width, height] = part.match(/^width="([0-9.]+)" height="([0-9.]+)"/);
    const words = [...part.matchAll(
      /<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)<\/word>/g)]
      .map(([, x0, y0, x1, y1, text]) => ({
        text: text.replace(/&amp;/g, '&'),
        x: x0 * mmPerPt, y: y0 * mmPerPt, width: (x1 - x0) * mmPerPt, height: (y1 - y0) * mmPerPt,
      }));
    return { width: width * mmPerPt, height: height * mmPerPt, words };
  });
}

// The words whose middle lies in `box`, joined, and the box around them.
function textIn(page, box) {
  const found = page.words.filter((w) => {
    const cx = w.x + w.width / 2;
    const cy = w.y + w.height / 2;
    return cx >= box.x && cx <= box.x + box.width && cy >= box.y && cy <= box.y + box.height;
  });
  const x = Math.min(...found.map((w) => w.x));
  const y = Math.min(...found.map((w) => w.y));
  return {
    text: found.map((w) => w.text).join(''),
    bounds: { x, y, width: Math.max(...found.map((w) => w.x + w.width)) - x,
      height: Math.max(...found.map((w) => w.y + w.height)) - y },
  };
}
const inside = (inner, outer) => inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
  inner.x + inner.width <= outer.x + outer.width + tolerance &&
  inner.y + inner.height <= outer.y + outer.height + tolerance;
const boxOf = (placed) => ({ x: placed.box_x_mm, y: placed.box_y_mm, width: placed.box_width_mm,
  height: placed.box_height_mm });

const fields = {
  date: '2026-01-15', payee: '北京市海淀区某某科技有限公司', amount: '1234.56', purpose: '货款',
  account: '110902345610401', bank: '招商银行北京分行',
};
const ids = { date: '#ChqDate', payee: '#ChqPayee', amount: '#ChqAmount', purpose: '#ChqPurpose',
  account: '#ChqAccount', bank: '#ChqBank' };
async function fill(page, values) {
  for (const [key, value] of Object.entries(values)) await page.fill(ids[key], value);
}
// The button, with the browser's dialog answered at once: whether it was
// asked for.
async function pressPrint(page) {
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => { window.printed += 1; };
  });
  await page.click('#BtnChequePrint');
  return page.evaluate(() => window.printed);
}

describe('the cheque panel', () => {
  test('prints every text inside its box on a page of the form\'s size', async () => {
    const page = await open();
    await page.selectOption('#ChqTemplate', '转账支票');
    await fill(page, fields);
    await page.fill('#ChqOffsetX', '1.5');
    await page.fill('#ChqOffsetY', '-0.7');
    assert.equal(await pressPrint(page), 1);
    const pages = pagesOf(await page.pdf({ preferCSSPageSize: true }));
    assert.equal(pages.length, 1);
    const [sheet] = pages;
    const form = chequeForm('转账支票');
    assert.ok(Math.abs(sheet.width - form.width_mm) < tolerance, `${sheet.width} mm wide`);
    assert.ok(Math.abs(sheet.height - form.height_mm) < tolerance, `${sheet.height} mm high`);

    // Each text of the core's layout, inside its box after the offset.
    const offset = { offsetX: 1.5, offsetY: -0.7 };
    const { texts, refusals } = chequeLayout('转账支票', fields, offset);
    assert.deepEqual(refusals, []);
    for (const placed of texts) {
      const { text, bounds } = textIn(sheet, boxOf(placed));
      assert.equal(text, placed.text, placed.box);
      assert.ok(inside(bounds, boxOf(placed)), `${placed.box} ${placed.text} at ${JSON.stringify(bounds)}`);
    }
    // Nothing else on the paper: the bank has printed its own lines and labels.
    const printed = texts.map((placed) => placed.text).join('');
    assert.equal(sheet.words.map((w) => w.text).join('').length, printed.length);

    // The figure boxes from the form itself: one a column from the right,
    // ¥ in the column before the highest digit, the columns before it empty.
    const boxes = form.boxes.find((box) => box.content === 'amount_boxes');
    const step = boxes.width_mm / boxes.columns.length;
    const figures = '¥123456';
    for (let i = 0; i < boxes.columns.length; ++i) {
      const column = { x: boxes.x_mm + offset.offsetX + step * i, y: boxes.y_mm + offset.offsetY,
        width: step, height: boxes.height_mm };
      const fromRight = boxes.columns.length - i;
      const want = fromRight <= figures.length ? figures[figures.length - fromRight] : '';
      const { text, bounds } = textIn(sheet, column);
      assert.equal(text, want, `column ${boxes.columns[i]} (${i})`);
      if (want) assert.ok(inside(bounds, column), `${want} at ${JSON.stringify(bounds)}`);
    }
    assert.equal(textIn(sheet, boxOf(texts.find((t) => t.content === 'amount_capitals'))).text,
      '壹仟贰佰叁拾肆圆伍角陆分');

    // After the dialog the page prints as itself again, on the browser's paper.
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    const plain = pagesOf(await page.pdf({ preferCSSPageSize: true }))[0];
    assert.ok(Math.abs(plain.width - form.width_mm) > 10, `${plain.width} mm wide`);
    assert.ok(!plain.words.some((w) => w.text.includes('壹仟贰佰')));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('says beside each field why the cheque cannot print, and prints nothing', async () => {
    const page = await open();
    await fill(page, fields);
    const refusal = (key) => page.textContent(`${ids[key]}Refusal`);
    const cases = [
      ['amount', '0'], ['amount', '-5'], ['amount', 'abc'], ['amount', '123456789012'],
      ['date', '1999-12-31'], ['payee', '北京市海淀区某某科技有限公司'.repeat(4)],
    ];
    for (const [key, bad] of cases) {
      await fill(page, { [key]: bad });
      const expected = chequeLayout('转账支票', { ...fields, [key]: bad }).refusals;
      assert.ok(expected.length > 0, bad);
      assert.equal(await refusal(key),
        expected.filter((r) => r.field === key).map((r) => r.message).join('\n'), bad);
      for (const other of Object.keys(ids))
        if (other !== key) assert.equal(await refusal(other), '', `${other} beside ${bad}`);
      assert.equal(await page.isDisabled('#BtnChequePrint'), true, bad);
      assert.equal(await page.$$eval('#ChequeSheet .placed', (e) => e.length), 0, bad);
      await fill(page, { [key]: fields[key] });
      assert.equal(await refusal(key), '', `${key} again`);
      assert.equal(await page.isDisabled('#BtnChequePrint'), false);
    }
    await fill(page, { amount: '0' });
    await page.evaluate(() => { window.printed = 0; window.print = () => { window.printed += 1; }; });
    await page.click('#BtnChequePrint', { force: true });
    assert.equal(await page.evaluate(() => window.printed), 0);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.print), undefined);
    await page.context().close();
  });

  test('names its fields as the core does, even when the core cannot be loaded', async () => {
    const context = await browser.newContext({ locale: 'zh-CN' });
    const page = await context.newPage();
    await page.route('**/quenlith.js', (route) => route.abort());
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => document.getElementById('StuBar').textContent !== '');
    assert.equal(await page.textContent('#StuBar'), `${texts.loadFailed}quenlith.js`);
    // A refusal names the field by the core's label, as the cheque window does.
    const empty = Object.fromEntries(Object.keys(ids).map((key) => [key, '']));
    const labels = Object.fromEntries(chequeLayout('转账支票', empty).refusals
      .map((r) => [r.field, r.label]));
    for (const [key, id] of Object.entries(ids)) {
      const shown = await page.textContent(`label[for="${id.slice(1)}"]`);
      assert.equal(shown, texts[`cheque${key[0].toUpperCase()}${key.slice(1)}`], key);
      if (labels[key] !== undefined) assert.equal(shown, labels[key], key);
    }
    assert.ok(Object.keys(labels).length > 0);
    assert.equal(await page.textContent('.offset legend'), texts.printOffsetMm);
    assert.equal((await page.textContent('label:has(#ChqOffsetX)')).trim(), texts.offsetRight);
    assert.equal((await page.textContent('label:has(#ChqOffsetY)')).trim(), texts.offsetDown);
    await context.close();
  });

  test('keeps each form\'s offset, also after the page is opened again', async () => {
    const page = await open();
    const forms = await page.$$eval('#ChqTemplate option', (o) => o.map((e) => e.value));
    assert.deepEqual(forms, ['转账支票', '现金支票']);
    await page.selectOption('#ChqTemplate', '转账支票');
    await page.fill('#ChqOffsetX', '2');
    await page.fill('#ChqOffsetY', '-1.2');
    await page.selectOption('#ChqTemplate', '现金支票');
    assert.equal(await page.inputValue('#ChqOffsetX'), '0');
    await page.fill('#ChqOffsetY', '0.8');
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    await page.selectOption('#ChqTemplate', '转账支票');
    assert.equal(await page.inputValue('#ChqOffsetX'), '2');
    assert.equal(await page.inputValue('#ChqOffsetY'), '-1.2');
    await page.selectOption('#ChqTemplate', '现金支票');
    assert.equal(await page.inputValue('#ChqOffsetY'), '0.8');
    // The sheet follows the form: 现金支票's size, in millimetres.
    const form = chequeForm('现金支票');
    const size = await page.$eval('#ChequeSheet', (e) => [e.style.width, e.style.height]);
    assert.deepEqual(size, [`${form.width_mm}mm`, `${form.height_mm}mm`]);
    await page.context().close();
  });
});
