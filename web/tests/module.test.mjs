// The ES module as JavaScript programs use it: the window's results and
// refusals, styles, reading back, the separator rule and the paste rule.
import assert from 'node:assert/strict';
import { test } from 'node:test';

const {
  toCapitals, readCapitals, decimalSeparatorFrom, trim, pasteLine, texts, QuenlithError,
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
    ['10000000000000', '.', 'out-of-range', texts.rangeMessage],
    ['9999999999999.996', '.', 'out-of-range', texts.rangeMessage],
  ];
  for (const [amount, separator, code, message] of cases) {
    const e = refusal(() => toCapitals(amount, { separator }));
    assert.equal(e.code, code, amount);
    assert.equal(e.message, message, amount);
  }
  for (const text of Object.values(texts)) assert.ok(text.length > 0);
});

test('writes every style the options make', () => {
  const cases = [
    ['107000.53', { unit: '元', prefix: true, allZeros: true }, '人民币壹拾万零柒仟元零伍角叁分'],
    ['1409.50', { wholeAfterJiao: false }, '壹仟肆佰零玖圆伍角'],
    ['1409', { whole: '正' }, '壹仟肆佰零玖圆正'],
    ['-5', { prefix: true }, '人民币负伍圆整'],
    ['1680.32', { zeros: { units: true } }, '壹仟陆佰捌拾圆零叁角贰分'],
    ['100001000', {}, '壹亿壹仟圆整'],
  ];
  for (const [amount, style, capitals] of cases)
    assert.equal(toCapitals(amount, { style }), capitals, `${amount} ${JSON.stringify(style)}`);
  assert.throws(() => toCapitals('1', { style: { unit: '块' } }), RangeError);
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
  assert.deepEqual(readCapitals('人民币壹拾万零柒仟元零伍角叁分').style,
    { unit: '元', whole: '整', prefix: true, allZeros: false,
      zeros: { yi: false, wan: true, units: true }, wholeAfterJiao: true });

  const refused = [
    ['壹仟肆佰玖元伍角', 5], // a 零 is missing before 玖
    ['', 1],
    ['壹圆整 ', 4], // a blank after the end
    ['壹佰贰拾叁圆肆角伍分整', 11],
    ['x'.repeat(1 << 20), 1], // a megabyte line
  ];
  for (const [text, position] of refused) {
    const e = refusal(() => readCapitals(text));
    assert.equal(e.code, 'not-capitals', text.slice(0, 20));
    assert.equal(e.position, position, text.slice(0, 20));
    assert.ok(e.message.length > 0);
  }
});

test('what is written reads back to the same amount in every style', () => {
  const styles = [{}, { unit: '元', whole: '正', prefix: true, allZeros: true },
    { wholeAfterJiao: false }];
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
