// The page in the system's Chromium, used as a person would: keys, pastes,
// the clipboard, the box, the check panel, the style row, a German browser.
// QUENLITH_SITE is the built page's folder; QUENLITH_MODULE the ES module,
// whose texts the page must show.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { chromiumOptions, serve } from './serve.mjs';

const site = process.env.QUENLITH_SITE;
const { texts } = await import(process.env.QUENLITH_MODULE);
const ownFiles = ['/', '/style.css', '/quenlith.js', '/app.js'];

let browser;
let server;
let origin;
before(async () => {
  server = await serve(site);
  origin = server.origin;
  browser = await chromium.launch(chromiumOptions);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A new context (its own storage, clipboard permission) and the page in it.
async function open({ locale = 'zh-CN', url = `${origin}/`, viewport } = {}) {
  const context = await browser.newContext({
    locale,
    viewport: viewport || { width: 800, height: 700 },
    permissions: ['clipboard-read', 'clipboard-write'],
  });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(m.text());
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  return page;
}

// ---- What the person sees ----

const value = (page, id) => page.inputValue(`#${id}`);
const statusLine = (page) => page.textContent('#StuBar');
const focused = (page) => page.evaluate(() => document.activeElement.id);
const selection = (page, id) => page.$eval(`#${id}`, (e) => [e.selectionStart, e.selectionEnd]);
const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
const setClipboard = (page, text) => page.evaluate((t) => navigator.clipboard.writeText(t), text);
const boxText = async (page) => ((await page.$eval('#InfoBox', (d) => d.open))
  ? page.textContent('#InfoText') : null);

async function typeAmount(page, text) {
  await page.fill('#EdtN', '');
  await page.focus('#EdtN');
  await page.keyboard.type(text);
}

async function paste(page, text) {
  await setClipboard(page, text);
  await page.focus('#EdtN');
  await page.keyboard.press('Control+V');
}

// Enter in the amount field, then wait for the command to finish: a box
// opens, or the result has the focus and has reached the clipboard.
async function convert(page) {
  await page.keyboard.press('Enter');
  await page.waitForFunction(async () => document.querySelector('#InfoBox').open ||
    (document.activeElement.id === 'EdtC' &&
     await navigator.clipboard.readText() === document.querySelector('#EdtC').value));
}

describe('the page', () => {
  let page;
  beforeEach(async () => {
    await page?.context().close();
    page = await open();
  });
  after(() => page?.context().close());

  test('opens as the window does: empty fields, the reminder, focus in the amount field',
    async () => {
      assert.equal(await value(page, 'EdtN'), '');
      assert.equal(await value(page, 'EdtC'), '');
      assert.equal(await statusLine(page), texts.reminder);
      assert.equal(await focused(page), 'EdtN');
      assert.deepEqual(page.errors, []);
    });

  test('123.45 and Enter: the result selected, on the clipboard, the notice shown', async () => {
    await typeAmount(page, '123.45');
    await convert(page);
    const result = '壹佰贰拾叁圆肆角伍分';
    assert.equal(await value(page, 'EdtC'), result);
    assert.equal(await focused(page), 'EdtC');
    assert.deepEqual(await selection(page, 'EdtC'), [0, result.length]);
    await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
      texts.copied);
    assert.equal(await clipboard(page), result);
  });

  test('a text that is no amount, or too large a number, shows its box and changes nothing',
    async () => {
      await typeAmount(page, '1');
      await convert(page);
      await setClipboard(page, 'kept');
      await page.evaluate(() => {
        document.querySelector('#StuBar').textContent = 'status';
      });
      const cases = [['', texts.notANumber], ['1,000', texts.notANumber],
        ['abc', texts.notANumber], ['1E400', texts.otherFailure]];
      for (const [amount, message] of cases) {
        await typeAmount(page, amount);
        await convert(page);
        assert.equal(await boxText(page), message, amount);
        assert.equal(await focused(page), 'InfoOK', amount);
        await page.keyboard.press('Enter');
        assert.equal(await boxText(page), null, amount);
        assert.equal(await focused(page), 'EdtN', amount);
        assert.deepEqual(await selection(page, 'EdtN'), [0, amount.length], amount);
        assert.equal(await value(page, 'EdtC'), '壹圆整', amount);
        assert.equal(await statusLine(page), 'status', amount);
        assert.equal(await clipboard(page), 'kept', amount);
      }
      // The box also closes with Esc, and a good amount converts after it.
      await typeAmount(page, 'abc');
      await convert(page);
      await page.keyboard.press('Escape');
      assert.equal(await boxText(page), null);
      await page.keyboard.type('2');
      await convert(page);
      assert.equal(await value(page, 'EdtC'), '贰圆整');
    });

  test('ten trillion shows the range message and empties the result', async () => {
    await typeAmount(page, '1');
    await convert(page);
    await setClipboard(page, 'kept');
    await typeAmount(page, '10000000000000');
    await convert(page);
    assert.equal(await boxText(page), texts.rangeMessage);
    assert.equal(await value(page, 'EdtC'), '');
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'EdtN');
    assert.deepEqual(await selection(page, 'EdtN'), [0, 14]);
    assert.equal(await statusLine(page), texts.copied);
    assert.equal(await clipboard(page), 'kept');
  });

  test('the amount field stops typing at 16 characters', async () => {
    await typeAmount(page, '12345678901234567890');
    assert.equal(await value(page, 'EdtN'), '1234567890123456');
  });

  test('a paste inserts its first line, trimmed, or nothing when it does not fit', async () => {
    await paste(page, '123.45\r\n');
    assert.equal(await value(page, 'EdtN'), '123.45');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '壹佰贰拾叁圆肆角伍分');

    // Seventeen characters with the blank, sixteen without: it fits.
    await page.fill('#EdtN', '');
    await paste(page, ' 1234567890123.45\n');
    assert.equal(await value(page, 'EdtN'), '1234567890123.45');

    // Too long: nothing goes in, not even the part that would fit.
    for (const [before, pasted] of [['', '12345678901234567'], ['1234567890', '1234567']]) {
      await page.fill('#EdtN', before);
      await page.evaluate(() => {
        document.querySelector('#StuBar').textContent = '';
      });
      await paste(page, pasted);
      assert.equal(await value(page, 'EdtN'), before, pasted);
      assert.equal(await statusLine(page), texts.pasteTooLong, pasted);
    }
    // A paste over a selection counts what it replaces.
    await page.fill('#EdtN', '1234567890123456');
    await page.focus('#EdtN');
    await page.keyboard.press('Control+A');
    await paste(page, '7.5');
    assert.equal(await value(page, 'EdtN'), '7.5');
  });

  test('copy with an empty result says so and leaves the clipboard', async () => {
    await setClipboard(page, 'kept');
    for (const result of ['', '   ']) {
      await page.fill('#EdtC', result);
      await page.evaluate(() => {
        document.querySelector('#StuBar').textContent = '';
      });
      await page.keyboard.press('Alt+C');
      await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
        texts.nothingToCopy);
      assert.equal(await clipboard(page), 'kept');
    }
    // An edited result is copied as it stands, blanks and all.
    await page.fill('#EdtC', ' 壹圆整 ');
    await page.keyboard.press('Alt+C');
    await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
      texts.copied);
    assert.equal(await clipboard(page), ' 壹圆整 ');
  });

  test('Enter in the result field and Alt+R clear both fields', async () => {
    for (const clear of ['Enter', 'Alt+R']) {
      await typeAmount(page, '8');
      await convert(page);
      await setClipboard(page, 'kept');
      if (clear === 'Alt+R') await page.focus('#EdtN');
      await page.keyboard.press(clear);
      assert.equal(await value(page, 'EdtN'), '', clear);
      assert.equal(await value(page, 'EdtC'), '', clear);
      assert.equal(await statusLine(page), texts.contactLine, clear);
      assert.equal(await focused(page), 'EdtN', clear);
      assert.equal(await clipboard(page), 'kept', clear);
    }
  });

  test('works from the keyboard alone, Alt+G converting', async () => {
    await page.keyboard.type('20.07');
    await page.keyboard.press('Alt+G');
    await page.waitForFunction(() => document.activeElement.id === 'EdtC');
    assert.equal(await value(page, 'EdtC'), '贰拾圆零柒分');
    // Tab reaches every control in order; Space presses the focused button.
    const order = [];
    await page.focus('#EdtN');
    for (let i = 0; i < 6; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focused(page));
    }
    assert.deepEqual(order, ['EdtC', 'BtnChange', 'BtnCopy', 'BtnClear', 'EdtRead', 'BtnRead']);
    await page.focus('#BtnClear');
    await page.keyboard.press('Space');
    assert.equal(await value(page, 'EdtC'), '');
    for (const label of ['金额数字', '转换结果', '大写金额']) {
      assert.ok(await page.getByLabel(label, { exact: true }).isEditable(), label);
    }
  });

  test('the check panel reads a capital text, or points at what is wrong', async () => {
    await page.fill('#EdtRead', '人民币壹拾万零柒仟元伍角叁分');
    await page.focus('#EdtRead');
    await page.keyboard.press('Enter');
    assert.match(await page.textContent('#ReadResult'), /107000\.53/);
    assert.equal(await page.$('#ReadResult mark'), null);

    await page.fill('#EdtRead', '壹仟肆佰玖元伍角');
    await page.click('#BtnRead');
    assert.equal(await page.textContent('#ReadResult mark'), '玖');
    assert.match(await page.textContent('#ReadResult .read-fault'), /第 5 个字/);
    assert.equal(await page.textContent('#ReadResult .read-text'), '壹仟肆佰玖元伍角');
  });

  test('the writing style is used and remembered after a reload', async () => {
    await page.selectOption('#StyleUnit', '元');
    await page.check('#StylePrefix');
    await page.uncheck('#StyleWholeAfterJiao');
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.equal(await page.inputValue('#StyleUnit'), '元');
    assert.ok(await page.isChecked('#StylePrefix'));
    assert.ok(!(await page.isChecked('#StyleWholeAfterJiao')));
    await typeAmount(page, '1409.5');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '人民币壹仟肆佰零玖元伍角');
  });

  test('every text has a contrast of at least 4.5:1', async () => {
    await typeAmount(page, 'abc');
    await convert(page); // the box's texts too
    const low = await page.evaluate(() => {
      const rgb = (c) => c.match(/[\d.]+/g).map(Number);
      const luminance = ([r, g, b]) => {
        const lin = (v) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
      };
      const background = (e) => {
        for (; e; e = e.parentElement) {
          const c = rgb(getComputedStyle(e).backgroundColor);
          if (c.length < 4 || c[3] === 1) return c;
        }
        return [255, 255, 255];
      };
      const found = [];
      for (const e of document.querySelectorAll('body *')) {
        const own = [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
        if (!own && !(e.value && e.matches('input'))) continue;
        if (!e.getClientRects().length) continue;
        const [a, b] = [luminance(rgb(getComputedStyle(e).color)), luminance(background(e))];
        const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
        if (ratio < 4.5) found.push(`${e.tagName}#${e.id} ${ratio.toFixed(2)}`);
      }
      return found;
    });
    assert.deepEqual(low, []);
  });

  test('a successful conversion prints legibly', async () => {
    await typeAmount(page, '1234567890123.45');
    await convert(page);
    await page.emulateMedia({ media: 'print' });
    const printed = await page.$eval('#PrintOut', (e) => [e.textContent, e.getClientRects().length,
      getComputedStyle(e).fontSize]);
    assert.equal(printed[0], '壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁圆肆角伍分');
    assert.equal(printed[1] > 0, true);
    assert.ok(parseFloat(printed[2]) >= 16, printed[2]);
    assert.equal(await page.isVisible('#BtnChange'), false);
  });
});

describe('the page elsewhere', () => {
  test('a German browser uses "," as the decimal separator', async () => {
    const page = await open({ locale: 'de-DE' });
    await typeAmount(page, '123,45');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '壹佰贰拾叁圆肆角伍分');
    assert.match(await page.getAttribute('#EdtN', 'placeholder'), /123,45/);
    await typeAmount(page, '123.45'); // the point is no separator there
    await convert(page);
    assert.equal(await boxText(page), texts.notANumber);
    await page.context().close();
  });

  test('works opened from its folder, and asks for nothing but its own files', async () => {
    server.served.length = 0;
    const onServer = await open();
    assert.deepEqual([...new Set(server.served)].sort(), [...ownFiles].sort());
    await onServer.context().close();

    const page = await open({ url: pathToFileURL(join(site, 'index.html')).href });
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await typeAmount(page, '0.5');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '伍角整');
    assert.deepEqual(requests, []);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('the ES module loads in a browser as well as in Node', async () => {
    const moduleServer = await serve(dirname(process.env.QUENLITH_MODULE));
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      // The browser asks for a favicon on its own; anything else must load.
      const problems = [];
      page.on('response', (r) => r.status() >= 400 && !r.url().endsWith('/favicon.ico') &&
        problems.push(`${r.status()} ${r.url()}`));
      page.on('console', (m) => m.type() === 'error' && !m.text().startsWith('Failed to load') &&
        problems.push(m.text()));
      await page.goto(`${moduleServer.origin}/quenlith.mjs`);
      const result = await page.evaluate(async () => {
        const q = await import('/quenlith.mjs');
        return [q.toCapitals('123.45'), q.readCapitals('壹佰贰拾叁圆肆角伍分').amount];
      });
      assert.deepEqual(result, ['壹佰贰拾叁圆肆角伍分', '123.45']);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await moduleServer.close();
    }
  });

  test('holds its layout on a 360-pixel phone screen', async () => {
    const page = await open({ viewport: { width: 360, height: 740 } });
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(overflow <= 360, `page is ${overflow} px wide`);
    for (const id of ['EdtN', 'EdtC', 'BtnChange', 'BtnCopy', 'BtnClear']) {
      const box = await page.locator(`#${id}`).boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= 360, id);
    }
    await page.context().close();
  });

  test('copies through the fallback where the clipboard API is refused', async () => {
    const page = await open();
    await page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused'));
    });
    await typeAmount(page, '1.5');
    await convert(page);
    await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
      texts.copied);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '壹圆伍角整');

    // Where no way to the clipboard is left, the box says so and the
    // notice is not written.
    await page.evaluate(() => {
      document.execCommand = () => false;
      document.querySelector('#StuBar').textContent = '';
    });
    await typeAmount(page, '2');
    await convert(page);
    assert.equal(await boxText(page), 'Cannot open clipboard.');
    assert.equal(await statusLine(page), '');
    await page.context().close();
  });
});
