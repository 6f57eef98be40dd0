// The page in the system's Chromium, used as a person would: keys, pastes,
// the clipboard, the box, the check panel, the style row, the cheque date,
// a German browser, and keys typed while the core still loads.
// QUENLITH_SITE is the built page's folder; QUENLITH_MODULE the ES module,
// whose texts the page must show.
import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { chromiumOptions, serve } from './serve.mjs';

const site = process.env.QUENLITH_SITE;
const { texts, date } = await import(process.env.QUENLITH_MODULE);
const ownFiles = ['/', '/quenlith.js'];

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

  test('a refused amount shows its box, empties the result and takes back the copied-notice',
    async () => {
      const cases = [['', texts.notANumber], ['1,000', texts.notANumber],
        ['abc', texts.notANumber], ['1E400', texts.otherFailure],
        ['10000000000000', texts.range]];
      for (const [amount, message] of cases) {
        // An earlier result beside the new amount, with its notice.
        await typeAmount(page, '500');
        await convert(page);
        assert.equal(await value(page, 'EdtC'), '伍佰圆整', amount);
        await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
          texts.copied);
        await setClipboard(page, 'kept');
        await typeAmount(page, amount);
        await convert(page);
        assert.equal(await boxText(page), message, amount);
        assert.equal(await focused(page), 'InfoOK', amount);
        assert.equal(await value(page, 'EdtC'), '', amount);
        assert.equal(await statusLine(page), '', amount);
        await page.keyboard.press('Enter');
        assert.equal(await boxText(page), null, amount);
        assert.equal(await focused(page), 'EdtN', amount);
        assert.deepEqual(await selection(page, 'EdtN'), [0, amount.length], amount);
        assert.equal(await clipboard(page), 'kept', amount);
      }
      // A notice other than the copied one stays.
      await page.keyboard.press('Alt+R');
      await typeAmount(page, 'abc');
      await convert(page);
      await page.keyboard.press('Enter');
      assert.equal(await statusLine(page), texts.contactLine);
      // The box also closes with Esc, and a good amount converts after it.
      await typeAmount(page, 'abc');
      await convert(page);
      await page.keyboard.press('Escape');
      assert.equal(await boxText(page), null);
      await page.keyboard.type('2');
      await convert(page);
      assert.equal(await value(page, 'EdtC'), '贰圆整');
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

  test('a paste of a form the tool takes inserts the plain amount; typing keeps the grammar',
    async () => {
      const cases = [['1,234.56', '1234.56', '壹仟贰佰叁拾肆圆伍角陆分'],
        ['¥1,234.56', '1234.56', '壹仟贰佰叁拾肆圆伍角陆分'],
        ['１２３４．５６\r\n', '1234.56', '壹仟贰佰叁拾肆圆伍角陆分'],
        ['(RMB 2.675)', '-2.675', '负贰圆陆角柒分'], // the field's own rounding
        ['1e3', '1e3', '壹仟圆整']];
      for (const [pasted, inserted, capitals] of cases) {
        await page.fill('#EdtN', '');
        await paste(page, pasted);
        assert.equal(await value(page, 'EdtN'), inserted, pasted);
        await convert(page);
        assert.equal(await value(page, 'EdtC'), capitals, pasted);
      }
      // Typed, the same text is no amount of the field's grammar.
      await typeAmount(page, '1,234.56');
      assert.equal(await value(page, 'EdtN'), '1,234.56');
      await convert(page);
      assert.equal(await boxText(page), texts.notANumber);
      await page.keyboard.press('Enter');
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

  test('the check panel holds a capital text against the amount field', async () => {
    const checkText = async (text) => {
      await page.fill('#EdtRead', text);
      await page.focus('#EdtRead');
      await page.keyboard.press('Enter');
      return page.textContent('#ReadResult');
    };
    // No figures: the reading alone.
    await page.fill('#EdtN', '');
    assert.equal(await checkText('人民币壹拾万零柒仟元伍角叁分'), '大写金额：107000.53');
    assert.equal(await page.$('#ReadResult mark'), null);
    // Figures that agree, and figures that do not: both amounts shown.
    await page.fill('#EdtN', '123.45');
    assert.equal(await checkText('壹佰贰拾叁圆肆角伍分'),
      '与金额数字相符：大写金额 123.45，金额数字 123.45');
    assert.equal(await page.getAttribute('#ReadResult p', 'data-verdict'), 'matches');
    assert.equal(await checkText('壹佰贰拾叁圆肆角陆分'),
      '与金额数字不符：大写金额 123.46，金额数字 123.45');
    assert.equal(await page.getAttribute('#ReadResult p', 'data-verdict'), 'differs');
    assert.equal(await page.getAttribute('#ReadResult p', 'class'), 'read-fault');
    // Figures that are no amount: the reading, and the window's reason.
    await page.fill('#EdtN', '1,000');
    assert.equal(await checkText('壹圆整'), `大写金额：1.00。${texts.notANumber}`);
  });

  test('the check panel shows only a difference or a refused text as a fault', async () => {
    // figures, text, verdict, class: no figures and figures that are no
    // amount say what the text reads, which is no fault of the text.
    const cases = [
      ['', '壹圆整', 'read-only', 'read-ok'],
      ['1,000', '壹圆整', 'figures-refused', 'read-ok'],
      ['1', '壹圆整', 'matches', 'read-ok'],
      ['-0.001', '零', 'matches', 'read-ok'],
      ['2', '壹圆整', 'differs', 'read-fault'],
    ];
    for (const [figures, text, verdict, className] of cases) {
      await page.fill('#EdtN', figures);
      await page.fill('#EdtRead', text);
      await page.click('#BtnRead');
      assert.equal(await page.getAttribute('#ReadResult p', 'data-verdict'), verdict, figures);
      assert.equal(await page.getAttribute('#ReadResult p', 'class'), className, figures);
    }
    await page.fill('#EdtRead', '壹佰元');
    await page.click('#BtnRead');
    assert.equal(await page.getAttribute('#ReadResult p', 'class'), 'read-fault');
    assert.equal(await page.getAttribute('#ReadResult p', 'data-verdict'), null);
  });

  test('the check panel gives the tool\'s line for every reason a text is refused', async () => {
    // One text for each reason, 1 to the last (QUENLITH_READ_ZERO_WITH_UNIT),
    // in the order quenlith_read_error numbers them.
    const reasons = [
      ['', '系统提示：空行，没有大写金额'],
      ['壹拾一圆整', '系统提示：第3个字：“一”不是大写数字或单位'],
      ['壹仟玖圆整', '系统提示：第3个字：缺少“零”'],
      ['壹拾零圆整', '系统提示：第3个字：多余的“零”'],
      ['伍分整', '系统提示：第3个字：“分”后不能有“整”'],
      ['壹佰元', '系统提示：第4个字：“元”后缺少“整”'],
      ['壹圆壹拾圆整', '系统提示：第4个字：单位“拾”顺序错误或重复'],
      ['拾圆整', '系统提示：第1个字：“拾”前缺少数字'],
      ['壹贰圆整', '系统提示：第2个字：“壹”后缺少单位'],
      ['壹佰', '系统提示：第3个字：缺少“圆”或“元”'],
      ['壹圆人民币整', '系统提示：第3个字：“人民币”只能写在最前面'],
      ['壹圆整壹圆整', '系统提示：第4个字：金额已结束，后面还有文字'],
      ['壹拾万亿圆整', '系统提示：第4个字：金额超出范围，须小于十万亿元'],
      ['负零圆整', '系统提示：第1个字：金额为零，不能写“负”'],
      ['壹负圆整', '系统提示：第2个字：“负”只能写在最前面或“人民币”之后'],
      ['壹圆　整', '系统提示：第3个字：大写金额中间不能留空白'],
      ['壹圆零角伍分', '系统提示：第4个字：“零”后不能写“角”'],
    ];
    for (const [text, line] of reasons) {
      await page.fill('#EdtRead', text);
      await page.click('#BtnRead');
      assert.equal(await page.textContent('#ReadResult .read-fault'), line, text);
    }
  });

  test('the check panel points at what is wrong, also a missing end', async () => {
    const cases = [
      // text, the marked character, its position
      ['壹仟肆佰玖元伍角', '玖', 5],
      ['壹圆', '\u00a0', 3], // 整 is missing after the last character
      ['壹佰贰拾叁圆肆角伍分整', '整', 11],
    ];
    for (const [text, marked, position] of cases) {
      await page.fill('#EdtRead', text);
      await page.click('#BtnRead');
      assert.equal(await page.textContent('#ReadResult mark'), marked, text);
      // The tool's line for it: the place, then the reason.
      const line = await page.textContent('#ReadResult .read-fault');
      assert.match(line, new RegExp(`^系统提示：第${position}个字：.`), text);
      assert.equal(await page.getAttribute('#ReadResult mark', 'title'), line, text);
      // The text is shown whole, with the mark in its place.
      const shown = await page.textContent('#ReadResult .read-text');
      assert.equal(shown.replace('\u00a0', ''), text, text);
      assert.equal(Array.from(shown).indexOf(marked), position - 1, text);
      const atEnd = await page.getAttribute('#ReadResult mark', 'class');
      assert.equal(atEnd === 'at-end', position > Array.from(text).length, text);
    }
    // An empty text: the line alone, as the tool words it.
    await page.fill('#EdtRead', '');
    await page.click('#BtnRead');
    assert.equal(await page.textContent('#ReadResult .read-fault'), '系统提示：空行，没有大写金额');
    assert.equal(await page.$('#ReadResult mark'), null);
  });

  test('the writing style is used and remembered after a reload', async () => {
    await page.selectOption('#StyleUnit', '元');
    await page.check('#StylePrefix');
    await page.check('#StyleNoWholeAfterJiao');
    assert.equal(await page.textContent('#StyleText'), '样式：元 人民币 角无整');
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.equal(await page.inputValue('#StyleUnit'), '元');
    assert.ok(await page.isChecked('#StylePrefix'));
    assert.ok(await page.isChecked('#StyleNoWholeAfterJiao'));
    assert.ok(!(await page.isChecked('#StyleAllZeros')));
    await typeAmount(page, '1409.5');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '人民币壹仟肆佰零玖元伍角');
  });

  test('a change of style writes the shown result again and copies it', async () => {
    await typeAmount(page, '107000.5');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '壹拾万柒仟圆伍角整');
    const steps = [
      [() => page.selectOption('#StyleUnit', '元'), '壹拾万柒仟元伍角整'],
      [() => page.check('#StylePrefix'), '人民币壹拾万柒仟元伍角整'],
      [() => page.check('#StyleAllZeros'), '人民币壹拾万零柒仟元零伍角整'],
      [() => page.selectOption('#StyleWhole', '正'), '人民币壹拾万零柒仟元零伍角正'],
      [() => page.check('#StyleNoWholeAfterJiao'), '人民币壹拾万零柒仟元零伍角'],
      [() => page.check('#StyleTraditional'), '人民幣壹拾萬零柒仟元零伍角'],
    ];
    for (const [step, result] of steps) {
      await setClipboard(page, 'kept');
      await page.evaluate(() => {
        document.querySelector('#StuBar').textContent = '';
      });
      await step();
      await page.waitForFunction((t) => document.querySelector('#EdtC').value === t, result);
      await page.waitForFunction(async (t) => await navigator.clipboard.readText() === t, result);
      await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
        texts.copied);
      assert.equal(await value(page, 'EdtN'), '107000.5', result);
    }
    // A result the person has edited is left alone.
    await page.fill('#EdtC', '我改过的');
    await setClipboard(page, 'kept');
    await page.uncheck('#StylePrefix');
    assert.equal(await value(page, 'EdtC'), '我改过的');
    assert.equal(await clipboard(page), 'kept');
  });

  test('the zero-yuan choice writes the yuan below one yuan', async () => {
    await page.check('#StyleZeroYuan');
    const cases = [['0', '零圆整'], ['0.1', '零圆壹角整'], ['0.01', '零圆零壹分'],
      ['0.12', '零圆壹角贰分'], ['5.5', '伍圆伍角整']];
    for (const [amount, result] of cases) {
      await typeAmount(page, amount);
      await convert(page);
      assert.equal(await value(page, 'EdtC'), result, amount);
    }
    await page.selectOption('#StyleUnit', '元');
    await page.check('#StylePrefix');
    await typeAmount(page, '0');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '人民币零元整');
    await page.uncheck('#StyleZeroYuan');
    await typeAmount(page, '0.1');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '人民币壹角整');
  });

  test('the date of issue: today at first, another day written and copied', async () => {
    const today = await page.evaluate(() => {
      const d = new Date();
      return [d.getFullYear(), d.getMonth() + 1, d.getDate()];
    });
    assert.equal(await value(page, 'EdtDate'),
      today.map((n, k) => String(n).padStart(k === 0 ? 4 : 2, '0')).join('-'));
    assert.equal(await value(page, 'EdtDateC'), date(...today));
    const cases = [['2026-01-15', '贰零贰陆年零壹月壹拾伍日'],
      ['2026-10-20', '贰零贰陆年零壹拾月零贰拾日'], ['2026-03-10', '贰零贰陆年叁月零壹拾日'],
      ['2024-02-29', '贰零贰肆年零贰月贰拾玖日']];
    for (const [day, capitals] of cases) {
      await setClipboard(page, 'kept');
      await page.fill('#EdtDate', day);
      await page.waitForFunction((t) => document.querySelector('#EdtDateC').value === t, capitals);
      await page.waitForFunction(async (t) => await navigator.clipboard.readText() === t, capitals);
      await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
        texts.copied);
    }
    // The button copies the date on show again; the amount's result is
    // not touched.
    await setClipboard(page, 'kept');
    await page.click('#BtnDateCopy');
    await page.waitForFunction(async (t) => await navigator.clipboard.readText() === t,
      '贰零贰肆年零贰月贰拾玖日');
    assert.equal(await value(page, 'EdtC'), '');
  });

  test('clearing the date empties its capitals and reports no failed copy', async () => {
    await page.fill('#EdtDate', '2026-01-15');
    await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
      texts.copied);
    await setClipboard(page, 'kept');
    await page.fill('#EdtDate', '');
    await page.waitForFunction(() => document.querySelector('#EdtDateC').value === '');
    await page.click('#BtnDateCopy');
    await page.waitForFunction(() => document.querySelector('#StuBar').textContent === '');
    assert.notEqual(await statusLine(page), texts.nothingToCopy);
    assert.equal(await clipboard(page), 'kept');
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
  test('keeps what is typed and pasted while the core loads, and converts when it is there',
    async () => {
      const context = await browser.newContext({
        locale: 'zh-CN', permissions: ['clipboard-read', 'clipboard-write'],
      });
      const page = await context.newPage();
      page.errors = [];
      page.on('pageerror', (e) => page.errors.push(e.message));
      let release;
      const held = new Promise((done) => {
        release = done;
      });
      await page.route('**/quenlith.js', async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(`${origin}/`, { waitUntil: 'commit' });
      await page.waitForSelector('html[data-input]');
      await page.focus('#EdtN');
      await page.keyboard.type('12');
      await setClipboard(page, ' 3.4\r\nsecond line');
      await page.keyboard.press('Control+V');
      await page.keyboard.type('5');
      await page.keyboard.press('Enter');
      assert.equal(await page.$('html[data-ready]'), null);
      assert.equal(await value(page, 'EdtC'), '');
      release();
      await page.waitForSelector('html[data-ready]');
      const result = '壹佰贰拾叁圆肆角伍分';
      await page.waitForFunction((t) => document.querySelector('#EdtC').value === t, result);
      assert.equal(await value(page, 'EdtN'), '123.45');
      await page.waitForFunction(async (t) => await navigator.clipboard.readText() === t, result);
      await page.waitForFunction((t) => document.querySelector('#StuBar').textContent === t,
        texts.copied);
      assert.deepEqual(page.errors, []);
      await context.close();
    });

  test('a German browser uses "," as the decimal separator', async () => {
    const page = await open({ locale: 'de-DE' });
    await typeAmount(page, '123,45');
    await convert(page);
    assert.equal(await value(page, 'EdtC'), '壹佰贰拾叁圆肆角伍分');
    assert.equal(await page.getAttribute('#EdtN', 'placeholder'), `${texts.example} 123,45`);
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
    assert.equal(await boxText(page), texts.cannotOpenClipboard);
    assert.equal(texts.cannotOpenClipboard, 'Cannot open clipboard.');
    assert.equal(await statusLine(page), '');
    await page.context().close();
  });
});
