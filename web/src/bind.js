// Binds the core's C interface (<quenlith/quenlith.h>) to JavaScript:
// texts in and out through buffers in the module's memory, statuses turned
// into QuenlithError. Every rule, number and message is the core's; this
// only copies bytes. `C` is quenlithConstants, the header's enums, and `L`
// quenlithLayout, where the compiler put the fields of its structs. Shared
// by the ES module and the page's script.
function quenlithBind(core, C, L) {
  'use strict';

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const status = C.quenlith_status;
  // 'not-a-number' for QUENLITH_NOT_A_NUMBER: the header's names, spelt
  // as JavaScript programs expect error codes.
  const codes = {};
  for (const [name, number] of Object.entries(status))
    codes[number] = name.toLowerCase().replace(/_/g, '-');

  // Room for every answer, then the out-parameters (size_t and unsigned
  // or int, four bytes each on wasm32), then the two structs of the
  // interface on 8-byte boundaries (their uint64_t fields).
  const R = L.quenlith_reading;
  const D = L.quenlith_date_reading;
  const answerBytes = 1024;
  const scratch = core._malloc(answerBytes + 32 + R.size + D.size);
  const answer = scratch;
  const written = scratch + answerBytes;
  const begin = written + L.size_t;
  const end = begin + L.size_t;
  const word = end + L.size_t; // an unsigned or int out-parameter
  const word2 = word + 4;
  const reading = written + 32;
  const dateReading = reading + R.size;
  // Two input buffers, for the calls that take two texts.
  const inputs = [{ at: 0, bytes: 0 }, { at: 0, bytes: 0 }];

  // Copies `value` as UTF-8 into input buffer `slot`; returns its address
  // and length. A UTF-16 unit takes at most three bytes.
  function put(value, slot = 0) {
    const text = String(value);
    const input = inputs[slot];
    if (text.length * 3 > input.bytes) {
      core._free(input.at);
      input.bytes = Math.max(text.length * 3, 256);
      input.at = core._malloc(input.bytes);
      if (!input.at) {
        input.bytes = 0;
        throw new RangeError('text too long');
      }
    }
    const length = encoder.encodeInto(text, core.HEAPU8.subarray(input.at, input.at + input.bytes))
      .written;
    return [input.at, length];
  }
  // A size_t is read as u32: wasm32's is four bytes.
  const u32 = (address) => core.HEAPU32[address >>> 2];
  const i32 = (address) => core.HEAP32[address >>> 2];
  // A uint64_t that the interface keeps below 2^53 (fen, positions).
  const u64 = (address) => u32(address) + u32(address + 4) * 2 ** 32;
  const utf8 = (address, length) => decoder.decode(core.HEAPU8.subarray(address, address + length));
  const answerText = () => utf8(answer, u32(written));
  const cText = (address) => core.UTF8ToString(address);

  class QuenlithError extends Error {
    constructor(number, message, position) {
      super(message);
      this.name = 'QuenlithError';
      this.status = number;
      this.code = codes[number] || String(number);
      if (position !== undefined) this.position = position;
    }
  }
  // The answer of a call that returned `number`, or its QuenlithError.
  function checked(number, position) {
    if (number !== status.OK) throw new QuenlithError(number, answerText(), position);
    return answerText();
  }
  // As checked, for a reading: a refused text's error also carries `line`,
  // the programs' line for it ('系统提示：第4个字：“元”后缺少“整”'), which the
  // call `refusal` writes.
  function checkedReading(number, position, refusal) {
    if (number === status.OK) return answerText();
    const error = new QuenlithError(number, answerText(), position);
    if (refusal() === status.OK) error.line = answerText();
    throw error;
  }
  const readRefusal = (at, length) => () =>
    core._quenlith_read_refusal(reading, at, length, answer, answerBytes, written);
  const dateRefusal = () => core._quenlith_date_refusal(dateReading, answer, answerBytes, written);

  // A style as the core's grammar writes it ('元 正 人民币', '' for the
  // window's), or its bits as quenlith.h numbers them.
  function parseStyle(text) {
    const [at, length] = put(text);
    const number = core._quenlith_parse_style(at, length, word, word2, answer, answerBytes, written);
    checked(number, u32(word2));
    return u32(word);
  }
  const styleBits = (style) => (typeof style === 'number' ? style : parseStyle(style || ''));
  // The words of a style's bits, in the grammar's own order.
  function styleText(bits) {
    return checked(core._quenlith_style_text(bits, answer, answerBytes, written));
  }

  function separatorByte(separator) {
    const sep = String(separator);
    if (sep.length !== 1 || sep.charCodeAt(0) > 127) throw new RangeError('separator must be one ASCII character');
    return sep.charCodeAt(0);
  }

  // The capital text of the amount `amountText`, parsed as the window does.
  // Throws QuenlithError: code 'not-a-number', 'other-failure' or
  // 'out-of-range', its message the window's text for it.
  // toCapitals('123.45') === '壹佰贰拾叁圆肆角伍分'
  function toCapitals(amountText, { separator = '.', style = '' } = {}) {
    const bits = styleBits(style);
    const [at, length] = put(amountText);
    return checked(core._quenlith_capitals(at, length, separatorByte(separator), bits, answer,
      answerBytes, written));
  }

  function readingOf(address, amount) {
    return {
      amount,
      fen: u64(address + R.fen),
      negative: i32(address + R.negative) !== 0,
      style: styleText(u32(address + R.style)),
      styleBits: u32(address + R.style),
    };
  }

  // Reads a capital text back: { amount: '107000.53', fen: 10700053,
  // negative, style: '元 人民币 万零' }. Throws QuenlithError 'not-capitals'
  // with the reason, `position`, the character (from 1) that is wrong, and
  // `line`, both as the programs show them.
  function readCapitals(capitalText) {
    const [at, length] = put(capitalText);
    const number = core._quenlith_read(at, length, reading, answer, answerBytes, written);
    return readingOf(reading,
      checkedReading(number, u64(reading + R.position), readRefusal(at, length)));
  }

  const verdicts = {};
  for (const [name, number] of Object.entries(C.quenlith_check_verdict))
    verdicts[number] = name.replace(/^CHECK_/, '').toLowerCase().replace(/_/g, '-');
  // Checks a capital text against an amount in figures: { line, verdict:
  // 'matches' | 'differs' | 'read-only' | 'figures-refused', reading }.
  // A refused text throws as readCapitals does.
  function check(capitalText, figures, { separator = '.' } = {}) {
    const [at, length] = put(capitalText, 0);
    const [figuresAt, figuresLength] = put(figures, 1);
    const number = core._quenlith_check(at, length, figuresAt, figuresLength,
      separatorByte(separator), reading, word, answer, answerBytes, written);
    const line = checkedReading(number, u64(reading + R.position), readRefusal(at, length));
    return { line, verdict: verdicts[i32(word)], reading: readingOf(reading, '') };
  }

  // The capitals of a cheque's date of issue: date(2026, 1, 15) ===
  // '贰零贰陆年零壹月壹拾伍日'. Throws QuenlithError 'no-such-date'.
  function date(year, month, day) {
    return checked(core._quenlith_date(year, month, day, answer, answerBytes, written));
  }
  // Reads a capital date: { iso: '2026-01-15', year, month, day }.
  function readDate(text) {
    const [at, length] = put(text);
    const number = core._quenlith_read_date(at, length, dateReading, answer, answerBytes, written);
    const iso = checkedReading(number, u64(dateReading + D.position), dateRefusal);
    return {
      iso, year: i32(dateReading + D.year), month: i32(dateReading + D.month),
      day: i32(dateReading + D.day), extraZeros: u32(dateReading + D.extra_zeros),
    };
  }

  // The decimal separator for a locale's separator text, by the window's
  // rule: decimalSeparatorFrom(',') === ',', decimalSeparatorFrom('٫') === '.'.
  function decimalSeparatorFrom(localeText) {
    const [at, length] = put(localeText);
    return String.fromCharCode(core._quenlith_decimal_separator_from(at, length));
  }

  // Calls fn(text, length, &begin, &end) and returns that part of `value`.
  function range(fn, value) {
    const [at, length] = put(value);
    fn(at, length, begin, end);
    return utf8(at + u32(begin), u32(end) - u32(begin));
  }
  // The text without the bytes 0 to 32 at both ends.
  const trim = (value) => range(core._quenlith_trim, value);
  // What a paste puts into the amount field: its first line, trimmed.
  const pasteLine = (value) => range(core._quenlith_paste_line, value);
  // The same, and the bare number of a form the tool takes:
  // pasteAmount('¥1,234.56') === '1234.56'.
  function pasteAmount(value, { separator = '.' } = {}) {
    const [at, length] = put(value);
    return checked(core._quenlith_paste_amount(at, length, separatorByte(separator), answer,
      answerBytes, written));
  }

  // The amount field's size, and whether an insertion fits it.
  const amountField = Object.freeze({
    maxChars: core._quenlith_amount_field_max_chars(),
    fits: (kept, inserted) => core._quenlith_amount_field_fits(kept, inserted) !== 0,
  });

  // ---- Cheques: answers in JSON, of no fixed size ----

  // Calls fn(out, capacity, written) with room enough: the core says how
  // much a longer answer needs, and the room grows to it once.
  let room = { at: answer, bytes: answerBytes };
  function sized(fn) {
    for (;;) {
      const number = fn(room.at, room.bytes, written);
      if (number !== status.NO_ROOM) return [number, utf8(room.at, u32(written))];
      const bytes = u32(written);
      const at = core._malloc(bytes);
      if (!at) throw new RangeError('answer too long');
      if (room.at !== answer) core._free(room.at);
      room = { at, bytes };
    }
  }
  // The answer's JSON, or the QuenlithError of a template that is not one
  // ('bad-template', its message the core's reason) or of bad arguments.
  function chequeAnswer([number, text], ...accepted) {
    if (number !== status.OK && !accepted.includes(number)) throw new QuenlithError(number, text);
    return JSON.parse(text);
  }
  const finite = (value) => (Number.isFinite(Number(value)) ? Number(value) : NaN);

  // The built-in forms as templates: [{ name: '转账支票', width_mm, … }, …].
  const chequeForms = () => chequeAnswer(sized((out, capacity, at) =>
    core._quenlith_cheque_forms(out, capacity, at)));
  // A form by its name or as a template's JSON, read and checked: { name,
  // width_mm, height_mm, boxes, printed, marks }, the marks (the test
  // print's crosses) moved by the offset in mm.
  function chequeForm(form, { offsetX = 0, offsetY = 0 } = {}) {
    const [at, length] = put(form);
    return chequeAnswer(sized((out, capacity, w) => core._quenlith_cheque_form(at, length,
      finite(offsetX), finite(offsetY), out, capacity, w)));
  }
  // A cheque laid out on `form`: { texts: [{ text, box, field, x_mm, y_mm,
  // width_mm, height_mm, box_x_mm, …, size_pt }], refusals: [] }, or, when
  // it cannot print, { texts: [], refusals: [{ field, label, box, message }] }.
  // `fields` holds date, payee, amount, purpose, account and bank as texts.
  function chequeLayout(form, fields, { offsetX = 0, offsetY = 0 } = {}) {
    const [formAt, formLength] = put(form, 0);
    const [fieldsAt, fieldsLength] = put(JSON.stringify(fields), 1);
    const laid = chequeAnswer(sized((out, capacity, w) => core._quenlith_cheque_layout(formAt,
      formLength, fieldsAt, fieldsLength, finite(offsetX), finite(offsetY), out, capacity, w)),
    status.CHEQUE_REFUSED);
    return { texts: laid.texts || [], refusals: laid.refusals || [] };
  }

  // The core's texts, by the names of quenlith_text_id: texts.copied for
  // QUENLITH_TEXT_COPIED.
  const texts = {};
  for (const [name, id] of Object.entries(C.quenlith_text_id)) {
    const key = name.replace(/^TEXT_/, '').toLowerCase().replace(/_([a-z])/g, (_, c) => c.toUpperCase());
    texts[key] = cText(core._quenlith_text(id));
  }
  Object.freeze(texts);

  return {
    toCapitals, readCapitals, check, parseStyle, styleText, date, readDate,
    decimalSeparatorFrom, trim, pasteLine, pasteAmount, amountField, texts, QuenlithError,
    chequeForms, chequeForm, chequeLayout,
    version: cText(core._quenlith_version()),
  };
}
