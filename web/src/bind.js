// Binds the core's C interface to JavaScript: strings in and out through
// buffers in the module's memory, statuses turned into QuenlithError. Every
// rule stays in the core; this only copies bytes. Shared by the ES module
// and the page's script.
function quenlithBind(core) {
  'use strict';

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const codes = ['ok', 'not-a-number', 'other-failure', 'out-of-range', 'not-capitals', 'no-room'];
  const styleBits = { unit: 1, whole: 2, prefix: 4, zeroYi: 8, zeroWan: 16, zeroUnits: 32,
    noWholeAfterJiao: 64 };

  // Room for any answer (the longest capital text or message), then the
  // out-parameters: written, position, style (4 bytes each) and fen (8).
  const answerBytes = 1024;
  const answer = core._malloc(answerBytes + 24);
  const written = answer + answerBytes;
  const position = written + 4;
  const style = written + 8;
  const fen = written + 16;
  let input = 0;
  let inputBytes = 0;

  // Copies `text` as UTF-8 into the input buffer; returns its length. A
  // UTF-16 unit takes at most three bytes, so the buffer grows to that.
  function put(value) {
    const text = String(value);
    if (text.length * 3 > inputBytes) {
      core._free(input);
      inputBytes = Math.max(text.length * 3, 256);
      input = core._malloc(inputBytes);
      if (!input) {
        inputBytes = 0;
        throw new RangeError('text too long');
      }
    }
    return encoder.encodeInto(text, core.HEAPU8.subarray(input, input + inputBytes)).written;
  }
  const u32 = (address) => core.HEAPU32[address >>> 2];
  const utf8 = (address, length) => decoder.decode(core.HEAPU8.subarray(address, address + length));
  const answerText = () => utf8(answer, u32(written));
  const text = (id) => core.UTF8ToString(core._quenlith_text(id));

  class QuenlithError extends Error {
    constructor(code, message, position) {
      super(message);
      this.name = 'QuenlithError';
      this.code = code;
      if (position !== undefined) this.position = position;
    }
  }

  // A style: { unit: '圆'|'元', whole: '整'|'正', prefix, allZeros,
  // wholeAfterJiao }, each optional, the window's style by default; instead
  // of allZeros, zeros: { yi, wan, units } picks single optional 零.
  function bitsOf(options) {
    const s = options || {};
    const choose = (value, plain, other, bit) => {
      if (value === undefined || value === plain) return 0;
      if (value === other) return bit;
      throw new RangeError(`unknown style value: ${value}`);
    };
    const zeros = s.allZeros ? { yi: true, wan: true, units: true } : s.zeros || {};
    return choose(s.unit, '圆', '元', styleBits.unit) |
      choose(s.whole, '整', '正', styleBits.whole) |
      (s.prefix ? styleBits.prefix : 0) |
      (zeros.yi ? styleBits.zeroYi : 0) |
      (zeros.wan ? styleBits.zeroWan : 0) |
      (zeros.units ? styleBits.zeroUnits : 0) |
      (s.wholeAfterJiao === false ? styleBits.noWholeAfterJiao : 0);
  }
  function styleOf(bits) {
    const zeros = {
      yi: Boolean(bits & styleBits.zeroYi),
      wan: Boolean(bits & styleBits.zeroWan),
      units: Boolean(bits & styleBits.zeroUnits),
    };
    return {
      unit: bits & styleBits.unit ? '元' : '圆',
      whole: bits & styleBits.whole ? '正' : '整',
      prefix: Boolean(bits & styleBits.prefix),
      allZeros: zeros.yi && zeros.wan && zeros.units,
      zeros,
      wholeAfterJiao: !(bits & styleBits.noWholeAfterJiao),
    };
  }

  // The capital text of the amount `amountText`, parsed as the window does
  // (blanks at both ends allowed, `separator` the decimal separator).
  // Throws QuenlithError: code 'not-a-number', 'other-failure' or
  // 'out-of-range', its message the window's text for it.
  // toCapitals('123.45') === '壹佰贰拾叁圆肆角伍分'
  function toCapitals(amountText, { separator = '.', style: options } = {}) {
    const length = put(amountText);
    const sep = String(separator);
    if (sep.length !== 1 || sep.charCodeAt(0) > 127) throw new RangeError('separator must be one ASCII character');
    const status = core._quenlith_to_capitals(input, length, sep.charCodeAt(0), bitsOf(options),
      answer, answerBytes, written);
    if (status !== 0) throw new QuenlithError(codes[status], answerText());
    return answerText();
  }

  // Reads a capital text back: { amount: '107000.53', fen: 10700053,
  // negative, style }. Throws QuenlithError 'not-capitals' with the
  // message and `position`, the character (from 1) that is wrong.
  function readCapitals(capitalText) {
    const length = put(capitalText);
    const status = core._quenlith_read_capitals(input, length, answer, answerBytes, written,
      fen, style, position);
    if (status !== 0) throw new QuenlithError(codes[status], answerText(), u32(position));
    const amount = answerText();
    return {
      amount,
      fen: core.HEAPF64[fen >>> 3],
      negative: amount.startsWith('-'),
      style: styleOf(u32(style)),
    };
  }

  // The decimal separator for a locale's separator text, by the window's
  // rule: decimalSeparatorFrom(',') === ',', decimalSeparatorFrom('٫') === '.'.
  function decimalSeparatorFrom(localeText) {
    const length = put(localeText);
    return String.fromCharCode(core._quenlith_decimal_separator_from(input, length));
  }

  // Calls fn(text, length, &begin, &end) and returns that part of `value`.
  function range(fn, value) {
    const length = put(value);
    fn(input, length, written, position);
    return utf8(input + u32(written), u32(position) - u32(written));
  }
  // The text without the bytes 0 to 32 at both ends.
  const trim = (value) => range(core._quenlith_trim, value);
  // What a paste inserts: its first line, trimmed.
  const pasteLine = (value) => range(core._quenlith_paste_line, value);

  const texts = Object.freeze({
    reminder: text(0),
    notANumber: text(1),
    otherFailure: text(2),
    copied: text(3),
    nothingToCopy: text(4),
    contactLine: text(5),
    pasteTooLong: text(6),
    rangeMessage: text(7),
  });

  return { toCapitals, readCapitals, decimalSeparatorFrom, trim, pasteLine, texts, QuenlithError };
}
