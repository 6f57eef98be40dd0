// The ES module as JavaScript programs use it: the window's results and
// refusals, styles in the core's grammar, reading back, the check against
// figures, cheque dates, the separator rule and the amount field's rules.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const {
  toCapitals, readCapitals, check, parseStyle, styleText, date, readDate, decimalSeparatorFrom,
  trim, pasteLine, pasteAmount, amountField, texts, QuenlithError, version,
} = await import(process.env.QUENLITH_MODULE);

const refusal = (fn) => {
  try {
    fn();
  } catch (e) {
    assert.ok(e instanceof QuenlithError, String(e));
    return e;
  }
  assert.fail('no error');
};

test('converts as the window does, with the separator it is given', () => {
  const cases = [
    ['123.45', '.', '壹佰贰拾叁圆肆角伍分'],
    ['  123.45  ', '.', '壹佰贰拾叁圆肆角伍分'], // blanks around the amount
    ['.', '.', '零'],
    ['1E3', '.', '壹仟圆整'],
    ['-5.25', '.', '负伍圆贰角伍分'],
    ['2.675', '.', '贰圆陆角柒分'], // its double lies below the half
    ['9999999999999.99', '.', '玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分'],
    ['123,45', ',', '壹佰贰拾叁圆肆角伍分'],
  ];
  for (const [amount, separator, capitals] of cases)
    assert.equal(toCapitals(amount, { separator }), capitals, amount);
});

test('refuses with the window\'s texts', () => {
  const cases = [
    ['', '.', 'not-a-number', texts.notANumber],
    ['1,000', '.', 'not-a-number', texts.notANumber],
    ['1 000', '.', 'not-a-number', texts.notANumber],
    ['abc', '.', 'not-a-number', texts.notANumber],
    ['123.45', ',', 'not-a-number', texts.notANumber], // only the given separator
    ['１２３', '.', 'not-a-number', texts.notANumber], // full-width digits
    ['1E400', '.', 'other-failure', texts.otherFailure],
    ['10000000000000', '.', 'out-of-range', texts.range],
    ['9999999999999.996', '.', 'out-of-range', texts.range],
  ];
  for (const [amount, separator, code, message] of cases) {
    const e = refusal(() => toCapitals(amount, { separator }));
    assert.equal(e.code, code, amount);
    assert.equal(e.message, message, amount);
  }
  for (const text of Object.values(texts)) assert.ok(text.length > 0);
});

test('writes every style its words make', () => {
  const cases = [
    ['107000.53', '元 人民币 零', '人民币壹拾万零柒仟元零伍角叁分'],
    ['1409.50', '角无整', '壹仟肆佰零玖圆伍角'],
    ['1409', '正', '壹仟肆佰零玖圆正'],
    ['-5', '人民币', '人民币负伍圆整'],
    ['1680.32', '圆零', '壹仟陆佰捌拾圆零叁角贰分'],
    ['100001000', '', '壹亿壹仟圆整'],
    // Zero yuan below one yuan, in the unit the style writes.
    ['0', '零圆', '零圆整'],
    ['0.1', '零圆', '零圆壹角整'],
    ['0.01', '零圆', '零圆零壹分'],
    ['0.12', '零圆', '零圆壹角贰分'],
    ['0', '零圆 元 人民币', '人民币零元整'],
  ];
  for (const [amount, style, capitals] of cases) {
    assert.equal(toCapitals(amount, { style }), capitals, `${amount} ${style}`);
    // The same style as the core numbers it.
    assert.equal(toCapitals(amount, { style: parseStyle(style) }), capitals, `${amount} ${style}`);
  }
  assert.equal(styleText(parseStyle('人民币，元 零')), '元 人民币 零');
  assert.equal(styleText(parseStyle('')), '');
  const bad = refusal(() => toCapitals('1', { style: '圆 块' }));
  assert.equal(bad.code, 'bad-style');
  assert.equal(bad.position, 3);
  assert.match(bad.message, /块/);
  assert.throws(() => toCapitals('1', { separator: '，' }), RangeError);
});

test('reads capital texts back, and says where a text goes wrong', () => {
  const read = [
    ['人民币壹拾万零柒仟元伍角叁分', '107000.53', 10700053],
    ['人民币壹仟陆佰捌拾元零叁角贰分', '1680.32', 168032],
    ['负伍圆贰角伍分', '-5.25', 525],
    ['零', '0.00', 0],
    ['壹萬陸仟肆佰零玖圓零貳分', '16409.02', 1640902],
  ];
  for (const [text, amount, fen] of read) {
    const r = readCapitals(text);
    assert.equal(r.amount, amount, text);
    assert.equal(r.fen, fen, text);
    assert.equal(r.negative, amount.startsWith('-'), text);
  }
  assert.equal(readCapitals('人民币壹拾万零柒仟元零伍角叁分').style, '元 人民币 万零 圆零');
  assert.equal(readCapitals('零元伍角整').style, '元 零圆');

  const refused = [
    ['壹仟肆佰玖元伍角', 5], // a 零 is missing before 玖
    ['', 1],
    ['壹圆整贰', 4], // more after the end
    ['壹佰贰拾叁圆肆角伍分整', 11],
    ['壹圆', 3], // its end is missing
    ['x'.repeat(1 << 20), 1], // a megabyte line
  ];
  for (const [text, position] of refused) {
    const e = refusal(() => readCapitals(text));
    assert.equal(e.code, 'not-capitals', text.slice(0, 20));
    assert.equal(e.position, position, text.slice(0, 20));
    assert.ok(e.message.length > 0);
  }
  // The line the programs show, with the reason and the place.
  assert.equal(refusal(() => readCapitals('壹佰元')).line, '系统提示：第4个字：“元”后缺少“整”');
});

test('what is written reads back to the same amount in every style', () => {
  const styles = ['', '元 正 人民币 零', '角无整', '零圆'];
  for (const amount of ['0.5', '1.05', '10', '100010000', '1000100000000.5', '-0.01',
    '9999999999999.99', '1010000000'])
    for (const style of styles) {
      const text = toCapitals(amount, { style });
      assert.equal(readCapitals(text).amount, Number(amount).toFixed(2), text);
      assert.equal(toCapitals(readCapitals(text).amount, { style: readCapitals(text).style }), text);
    }
});

test('takes the decimal separator by the window\'s rule', () => {
  const cases = [[',', ','], ['.', '.'], ['٫', '.'], ['', '.'], ['0', '.'], [' ', '.'],
    ['e', '.'], ['-', '.'], [',,', '.'], ['\u00a0', '.']];
  for (const [locale, separator] of cases)
    assert.equal(decimalSeparatorFrom(locale), separator, JSON.stringify(locale));
});

test('a paste gives its first line, trimmed', () => {
  const cases = [
    ['123.45\n', '123.45'],
    ['123.45\r\n', '123.45'],
    [' 1234567890123.45', '1234567890123.45'],
    ['\t1 2\t\nsecond line', '1 2'],
    ['\n123', ''],
    ['\u3000123', '\u3000123'], // a multi-byte blank is not trimmed
  ];
  for (const [pasted, line] of cases) assert.equal(pasteLine(pasted), line, JSON.stringify(pasted));
  assert.equal(trim('\x00 壹圆整 \x1f'), '壹圆整');
  assert.equal(pasteLine(`${' '.repeat(1 << 21)}7\n`), '7'); // beyond the first buffer
});

test('pastes a form the tool takes as its plain amount, in the separator asked for', () => {
  const cases = [
    ['1,234.56\r\n', '.', '1234.56'],
    ['¥1,234.56', '.', '1234.56'],
    ['１２３４．５６', '.', '1234.56'],
    ['(RMB 2.675)', '.', '-2.675'],
    ['1 234.5-', '.', '-1234.5'],
    ['1,234.56', ',', '1234,56'],
    ['1e3', '.', '1e3'],
    ['1,23.4', '.', '1,23.4'],
  ];
  for (const [pasted, separator, inserted] of cases)
    assert.equal(pasteAmount(pasted, { separator }), inserted, JSON.stringify(pasted));
  assert.equal(refusal(() => pasteAmount('1', { separator: '5' })).code, 'bad-argument');
});

test('checks a capital text against the figures', () => {
  const cases = [
    ['壹佰贰拾叁圆肆角伍分', '123.45', '.', 'matches', '与金额数字相符：大写金额 123.45，金额数字 123.45'],
    ['壹佰贰拾叁圆肆角陆分', '123.45', '.', 'differs', '与金额数字不符：大写金额 123.46，金额数字 123.45'],
    ['壹佰贰拾叁圆肆角伍分', '123,45', ',', 'matches', '与金额数字相符：大写金额 123,45，金额数字 123,45'],
    ['壹佰贰拾叁圆肆角伍分', '', '.', 'read-only', '大写金额：123.45'],
    ['壹佰贰拾叁圆肆角伍分', 'abc', '.', 'figures-refused', `大写金额：123.45。${texts.notANumber}`],
  ];
  for (const [text, figures, separator, verdict, line] of cases) {
    const found = check(text, figures, { separator });
    assert.equal(found.verdict, verdict, `${text} ${figures}`);
    assert.equal(found.line, line, `${text} ${figures}`);
  }
  const e = refusal(() => check('壹圆', '1'));
  assert.equal(e.code, 'not-capitals');
  assert.equal(e.position, 3);
  assert.equal(e.line, `系统提示：第3个字：${e.message}`);
});

test('writes cheque dates and reads them back', () => {
  const cases = [
    [2026, 1, 15, '贰零贰陆年零壹月壹拾伍日'],
    [2026, 10, 20, '贰零贰陆年零壹拾月零贰拾日'],
    [2026, 3, 10, '贰零贰陆年叁月零壹拾日'],
    [2026, 12, 31, '贰零贰陆年壹拾贰月叁拾壹日'],
  ];
  for (const [year, month, day, capitals] of cases) {
    assert.equal(date(year, month, day), capitals);
    assert.deepEqual(readDate(capitals), {
      iso: `${year}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`,
      year, month, day, extraZeros: 0,
    });
  }
  // A 零 in front where the rule writes none is read and reported.
  assert.deepEqual(readDate('贰零贰陆年零叁月零壹拾伍日'),
    { iso: '2026-03-15', year: 2026, month: 3, day: 15, extraZeros: 3 });
  for (const [year, month, day] of [[2026, 2, 29], [2026, 13, 1], [10000, 1, 1], [2026, 0, 1]])
    assert.equal(refusal(() => date(year, month, day)).code, 'no-such-date');
  const e = refusal(() => readDate('贰零贰陆年壹月壹拾伍日'));
  assert.equal(e.code, 'not-capital-date');
  assert.equal(e.position, 6);
  assert.equal(e.line, '系统提示：第6个字：缺少“零”');
});

test('gives the amount field\'s size, the texts and the version of the core', () => {
  assert.equal(amountField.maxChars, 16);
  assert.ok(amountField.fits(10, 6));
  assert.ok(!amountField.fits(10, 7));
  assert.equal(texts.cannotOpenClipboard, 'Cannot open clipboard.');
  assert.equal(texts.copied, '转换结果已复制到剪贴板中，可直接按Ctrl+V使用');
  assert.match(version, /^\d+\.\d+\.\d+$/);
});
