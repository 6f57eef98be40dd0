// The page's commands, as the window has them: convert, copy and clear, the
// status line and the information box; and the style row, the check panel
// and the cheque date. Every rule, number and text (parsing, writing,
// reading, trimming, the separator, the amount field, the messages) comes
// from the core through quenlith.js.
//
// The fields take input at once: while the core loads, what is typed goes
// in, and what needs the core (a paste, a command, anything typed after a
// paste) waits in `pending`, in order, for the core.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const EdtN = $('EdtN');
  const EdtC = $('EdtC');
  const StuBar = $('StuBar');
  const InfoBox = $('InfoBox');
  const styleKey = 'quenlith.style';
  let q = null; // the core, once loaded
  let styleBits = 0; // the style row's, as the core numbers it
  const pending = [];
  let lastAmountText = ''; // the amount field's last text that fit

  function withCore(fn) {
    if (q) return fn();
    pending.push(fn);
    return undefined;
  }

  // ---- Status line and information box ----

  function status(text) {
    if (StuBar.textContent !== text) StuBar.textContent = text;
  }

  function focusAndSelect(edit) {
    edit.focus();
    edit.select();
  }

  // Shows `message` modally; `then` runs when the box is closed. The box
  // closes inside the key or click that closes it and the command goes on
  // there, as after a modal box in the window: the dialog's own close event
  // comes a task later, and a key typed at once would land before it.
  let afterInformation = null;
  function showInformation(message, then) {
    $('InfoText').textContent = message;
    afterInformation = then;
    InfoBox.showModal();
    $('InfoOK').focus();
  }
  function closeInformation() {
    if (InfoBox.open) InfoBox.close();
    const then = afterInformation;
    afterInformation = null;
    if (then) then();
  }
  InfoBox.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' && e.key !== 'Escape') return;
    e.preventDefault();
    closeInformation();
  });
  $('InfoOK').addEventListener('click', (e) => {
    e.preventDefault();
    closeInformation();
  });
  // Any other way the box closes (the browser's own close request).
  InfoBox.addEventListener('close', () => {
    if (afterInformation) closeInformation();
  });

  // ---- Decimal separator: the browser's language, by the window's rule ----

  let separator = '.';
  // The language's own separator text, asked while the core compiles (the
  // browser's number formatting takes a while to start).
  function localeSeparator() {
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      return (parts.find((p) => p.type === 'decimal') || {}).value || '';
    } catch (e) {
      return '';
    }
  }
  let localeText = null;
  function readSeparator() {
    separator = q.decimalSeparatorFrom(localeText === null ? localeSeparator() : localeText);
    localeText = null;
    EdtN.placeholder = `${q.texts.example} 123${separator}45`;
  }

  // Printing shows the whole result, which the field may show only in part.
  const PrintOut = $('PrintOut');
  let shown = null; // { amount, result } of the conversion the field shows
  function setResult(text) {
    EdtC.value = text;
    PrintOut.textContent = text;
    if (text !== '' && !performance.getEntriesByName('quenlith-result').length)
      performance.mark('quenlith-result');
  }
  EdtC.addEventListener('input', () => {
    PrintOut.textContent = EdtC.value;
  });

  // ---- Clipboard ----

  // Puts `text` on the clipboard; the copy command of the document, on the
  // selected `edit`, is the fallback where the asynchronous clipboard is
  // refused.
  async function toClipboard(text, edit) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (e) {
      focusAndSelect(edit);
      try {
        return document.execCommand('copy');
      } catch (e2) {
        return false;
      }
    }
  }
  async function copied(text, edit) {
    if (await toClipboard(text, edit)) return true;
    showInformation(q.texts.cannotOpenClipboard, () => focusAndSelect(edit));
    return false;
  }

  // ---- The three commands ----

  // Writes the capitals of `amount`, shows them and copies them; a refused
  // amount leaves no result, no copied-notice and the clipboard as it was.
  async function writeResult(amount, focus) {
    let result;
    try {
      result = q.toCapitals(amount, { separator, style: styleBits });
    } catch (e) {
      if (!(e instanceof q.QuenlithError)) throw e;
      setResult('');
      shown = null;
      if (StuBar.textContent === q.texts.copied) status('');
      showInformation(e.message, () => focusAndSelect(EdtN));
      return;
    }
    setResult(result);
    shown = { amount, result };
    if (focus) focusAndSelect(EdtC);
    if (await copied(EdtC.value, EdtC)) status(q.texts.copied);
  }

  const BtnChangeClick = () => withCore(() => writeResult(EdtN.value, true));

  const BtnCopyClick = () => withCore(async () => {
    if (q.trim(EdtC.value) === '') {
      status(q.texts.nothingToCopy);
      return;
    }
    if (!(await copied(EdtC.value, EdtC))) return;
    focusAndSelect(EdtC);
    status('');
    status(q.texts.copied);
  });

  const BtnClearClick = () => withCore(() => {
    EdtN.value = '';
    setResult('');
    shown = null;
    lastAmountText = '';
    status('');
    status(q.texts.contactLine);
    EdtN.focus();
  });

  $('BtnChange').addEventListener('click', BtnChangeClick);
  $('BtnCopy').addEventListener('click', BtnCopyClick);
  $('BtnClear').addEventListener('click', BtnClearClick);

  // Enter acts at once; its default is prevented so that the keystroke does
  // not go on to press the button of a box that the command opens.
  function onEnter(edit, command) {
    edit.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' || e.isComposing || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      command();
    });
  }
  onEnter(EdtN, BtnChangeClick);
  onEnter(EdtC, BtnClearClick);

  // Alt with the underlined letter runs the command at once, in every
  // browser. The buttons' accesskey attributes serve the browsers' own
  // schemes (Alt+Shift, Ctrl+Option) and screen readers; where a browser
  // has already pressed the button for Alt alone, the keydown arrives with
  // its default prevented and is left alone, so a command never runs twice.
  const accessKeys = { KeyG: 'BtnChange', KeyC: 'BtnCopy', KeyR: 'BtnClear' };
  document.addEventListener('keydown', (e) => {
    const button = accessKeys[e.code];
    if (!button || e.defaultPrevented || !e.altKey || e.ctrlKey || e.metaKey || e.shiftKey ||
        InfoBox.open)
      return;
    e.preventDefault();
    $(button).click();
  });

  // ---- The amount field: the core's size, pastes by the window's rules ----

  // A browser's maxlength would cut a paste silently and so change the
  // amount; typing is stopped here, and a paste goes in whole or not at all.
  const fits = (insert) => q.amountField.fits(
    EdtN.value.length - (EdtN.selectionEnd - EdtN.selectionStart), insert.length);

  // A paste of any form the tool takes (1,234.56, ¥1,234.56, full-width
  // digits) goes in as its bare amount; typing keeps the field's grammar.
  function insertPasted(text) {
    let line;
    try {
      line = q.pasteAmount(text, { separator });
    } catch (e) {
      if (!(e instanceof q.QuenlithError)) throw e;
      line = q.pasteLine(text); // a paste too long for the core's answer
    }
    if (!fits(line)) {
      status(q.texts.pasteTooLong);
      return;
    }
    // insertText keeps the paste on the field's undo stack.
    if (!document.execCommand('insertText', false, line)) {
      EdtN.setRangeText(line, EdtN.selectionStart, EdtN.selectionEnd, 'end');
      lastAmountText = EdtN.value;
    }
  }
  // An edit typed while a paste waits for the core, replayed after it.
  function replayTyped(inputType, data) {
    EdtN.focus();
    if (inputType === 'insertText' && data) document.execCommand('insertText', false, data);
    else if (inputType === 'deleteContentBackward') document.execCommand('delete');
    else if (inputType === 'deleteContentForward') document.execCommand('forwardDelete');
  }
  EdtN.addEventListener('paste', (e) => {
    e.preventDefault();
    const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
    withCore(() => insertPasted(text));
  });
  EdtN.addEventListener('drop', (e) => {
    e.preventDefault();
    EdtN.focus();
    const text = e.dataTransfer ? e.dataTransfer.getData('text/plain') : '';
    withCore(() => insertPasted(text));
  });
  EdtN.addEventListener('beforeinput', (e) => {
    if (!q) {
      // Typing goes in at once, unless a paste before it still waits.
      if (pending.length > 0) {
        e.preventDefault();
        const { inputType, data } = e;
        pending.push(() => replayTyped(inputType, data));
      }
      return;
    }
    if (e.inputType.startsWith('insert') && typeof e.data === 'string' && !fits(e.data))
      e.preventDefault();
  });
  // What beforeinput cannot stop (an input method's composition) is undone.
  EdtN.addEventListener('input', () => {
    if (!q) return;
    if (!q.amountField.fits(0, EdtN.value.length)) {
      EdtN.value = lastAmountText;
    } else {
      lastAmountText = EdtN.value;
    }
  });

  // ---- Writing style: words of the core's grammar, remembered here ----

  let styleControls = [];
  function styleWords() {
    return styleControls.filter((c) => c.tagName === 'SELECT' || c.checked)
      .map((c) => c.value).join(' ');
  }
  function showStyle() {
    const text = q.styleText(styleBits);
    $('StyleText').textContent = text === '' ? '' : `${q.texts.styleLabel}${text}`;
    return text;
  }
  // Sets the controls to the bits of a style the row once made.
  function restoreStyle() {
    let bits = 0;
    try {
      bits = q.parseStyle(localStorage.getItem(styleKey) || '');
    } catch (e) {
      bits = 0; // storage refused, or an older page's style
    }
    const wordBits = (word) => q.parseStyle(word);
    const within = (word) => (bits & wordBits(word)) === wordBits(word);
    for (const control of styleControls) {
      if (control.tagName === 'SELECT') {
        for (const option of control.options) if (within(option.value)) control.value = option.value;
      } else {
        control.checked = wordBits(control.value) !== 0 && within(control.value);
      }
    }
    styleBits = q.parseStyle(styleWords());
    showStyle();
  }
  const styleRowChanged = () => withCore(() => {
    styleBits = q.parseStyle(styleWords());
    try {
      localStorage.setItem(styleKey, showStyle());
    } catch (e) {
      // Storage refused (private mode, file: pages in some browsers): the
      // style still holds until the page is closed.
    }
    // The result on show is written again in the new style, and copied.
    if (shown && EdtC.value === shown.result) writeResult(shown.amount, false);
  });

  // ---- The panels after the fields, once the page is parsed ----

  let writeDate = () => {}; // the date panel's, once it is there
  let showToday = () => {};
  let startCheque = () => {};
  function laterParts() {
    // Every control of the row is a word, so that a new word is one control
    // in the page and nothing here.
    styleControls = [...$('StyleRow').querySelectorAll('select, input')];
    $('StyleRow').addEventListener('change', styleRowChanged);

    // ---- The check panel: a capital text read back and held against the figures ----

    const EdtRead = $('EdtRead');
    const ReadResult = $('ReadResult');
    const BtnReadClick = () => withCore(() => {
      ReadResult.replaceChildren();
      const text = EdtRead.value;
      const line = document.createElement('p');
      try {
        const found = q.check(text, EdtN.value, { separator });
        line.className = found.verdict === 'differs' ? 'read-fault' : 'read-ok';
        line.dataset.verdict = found.verdict;
        line.textContent = found.line;
        ReadResult.append(line);
      } catch (e) {
        if (!(e instanceof q.QuenlithError)) throw e;
        line.className = 'read-fault';
        line.textContent = e.line;
        ReadResult.append(line);
        // An empty text has nothing to mark.
        if (text !== '') ReadResult.append(markedText(text, e.position, e.line));
      }
    });
    // The text with the character at `position` (from 1) marked, `title`
    // on the mark; a position past the end marks the place where something
    // is missing.
    function markedText(text, position, title) {
      const chars = Array.from(text);
      const shownText = document.createElement('p');
      shownText.className = 'read-text';
      const mark = document.createElement('mark');
      const at = Math.min(Math.max(position, 1), chars.length + 1) - 1;
      if (at < chars.length) {
        mark.textContent = chars[at];
      } else {
        mark.textContent = '\u00a0';
        mark.className = 'at-end';
      }
      mark.title = title;
      shownText.append(chars.slice(0, at).join(''), mark, chars.slice(at + 1).join(''));
      return shownText;
    }
    $('BtnRead').addEventListener('click', BtnReadClick);
    onEnter(EdtRead, BtnReadClick);

    // ---- The cheque's date of issue, today to begin with ----

    const EdtDate = $('EdtDate');
    const EdtDateC = $('EdtDateC');
    // Today, unless a date was picked already. Local time makes the browser
    // start its time zones, which takes a while: this waits for the core.
    showToday = () => {
      if (EdtDate.value !== '') return;
      const now = new Date();
      EdtDate.valueAsDate = new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()));
    };
    // Writes the picked date's capitals, and copies them when `copy`.
    writeDate = async (copy) => {
      const day = EdtDate.valueAsDate;
      let capitals = '';
      try {
        if (day) capitals = q.date(day.getUTCFullYear(), day.getUTCMonth() + 1, day.getUTCDate());
      } catch (e) {
        if (!(e instanceof q.QuenlithError)) throw e;
        EdtDateC.value = '';
        status(e.message);
        return;
      }
      EdtDateC.value = capitals;
      // A cleared picker is no failed copy: it empties the result quietly.
      if (capitals === '' && EdtDate.value === '') {
        status('');
        return;
      }
      if (!copy) return;
      if (capitals === '') {
        status(q.texts.nothingToCopy);
        return;
      }
      if (await copied(capitals, EdtDateC)) {
        status('');
        status(q.texts.copied);
      }
    };
    EdtDate.addEventListener('change', () => withCore(() => writeDate(true)));
    $('BtnDateCopy').addEventListener('click', () => withCore(() => writeDate(true)));
    onEnter(EdtDate, () => withCore(() => writeDate(true)));

    // ---- The cheque: the core's layout, drawn and printed in millimetres ----

    const ChqTemplate = $('ChqTemplate');
    const ChqDate = $('ChqDate');
    const ChqOffsetX = $('ChqOffsetX');
    const ChqOffsetY = $('ChqOffsetY');
    const ChequeSheet = $('ChequeSheet');
    const BtnChequePrint = $('BtnChequePrint');
    // The fields by the keys of the core's JSON, and where each refusal goes.
    const chequeFields = { date: 'ChqDate', payee: 'ChqPayee', amount: 'ChqAmount',
      purpose: 'ChqPurpose', account: 'ChqAccount', bank: 'ChqBank' };
    const offsetKey = (name) => `quenlith.cheque.offset.${name}`;
    const forms = new Map(); // name -> the form as the core reads it
    let laidOut = null;
    const mm = (value) => `${value}mm`;
    function placeAt(element, x, y, width, height) {
      element.style.left = mm(x);
      element.style.top = mm(y);
      if (width !== undefined) element.style.width = mm(width);
      if (height !== undefined) element.style.height = mm(height);
      return element;
    }
    // The bank's own print, shown on screen to fill the form by; never printed.
    function printedMark(mark) {
      const element = document.createElement('div');
      if (mark.kind === 'label') {
        element.className = 'art-label';
        element.textContent = mark.text;
        element.style.fontSize = `${mark.size_pt}pt`;
        return placeAt(element, mark.x_mm, mark.y_mm);
      }
      if (mark.kind === 'rect') {
        element.className = 'art-rect';
        return placeAt(element, mark.x_mm, mark.y_mm, mark.width_mm, mark.height_mm);
      }
      // A line from (x, y) by (width, height): a rotated rule of its length.
      element.className = 'art-line';
      const length = Math.hypot(mark.width_mm, mark.height_mm);
      element.style.transform = `rotate(${Math.atan2(mark.height_mm, mark.width_mm)}rad)`;
      return placeAt(element, mark.x_mm, mark.y_mm, length, 0);
    }
    // One of our texts, its em box where the core put it; condensed should
    // the browser's font run wider than the core reckoned.
    function placedText(placed) {
      const element = document.createElement('span');
      element.className = 'placed';
      element.textContent = placed.text;
      element.dataset.box = placed.box;
      element.style.fontSize = `${placed.size_pt}pt`;
      return placeAt(element, placed.x_mm, placed.y_mm, undefined, placed.height_mm);
    }
    function condense(element, widthMm) {
      const room = widthMm * 96 / 25.4; // CSS pixels, on screen and on paper
      if (element.offsetWidth > room && element.offsetWidth > 0)
        element.style.transform = `scaleX(${room / element.offsetWidth})`;
    }
    function chequeOffset() {
      return { offsetX: Number(ChqOffsetX.value) || 0, offsetY: Number(ChqOffsetY.value) || 0 };
    }
    // Lays the cheque out again and shows it: the sheet, and each refusal
    // beside its field; the print button waits for a cheque that prints.
    function drawCheque() {
      const name = ChqTemplate.value;
      if (!forms.has(name)) forms.set(name, q.chequeForm(name));
      const form = forms.get(name);
      const values = {};
      for (const [key, id] of Object.entries(chequeFields)) values[key] = $(id).value;
      const layout = q.chequeLayout(name, values, chequeOffset());
      laidOut = { form, layout };
      for (const id of Object.values(chequeFields)) $(`${id}Refusal`).textContent = '';
      for (const refusal of layout.refusals) {
        const output = $(`${chequeFields[refusal.field]}Refusal`);
        output.textContent = output.textContent ? `${output.textContent}\n${refusal.message}`
          : refusal.message;
      }
      BtnChequePrint.disabled = layout.refusals.length > 0;
      ChequeSheet.style.width = mm(form.width_mm);
      ChequeSheet.style.height = mm(form.height_mm);
      const texts = layout.texts.map(placedText);
      ChequeSheet.replaceChildren(...form.printed.map(printedMark), ...texts);
      texts.forEach((element, i) => condense(element, layout.texts[i].width_mm));
    }
    const chequeChanged = () => withCore(drawCheque);
    function restoreOffset() {
      let saved = null;
      try {
        saved = JSON.parse(localStorage.getItem(offsetKey(ChqTemplate.value)) || 'null');
      } catch (e) {
        saved = null; // storage refused: no offset kept
      }
      ChqOffsetX.value = saved ? saved.x : 0;
      ChqOffsetY.value = saved ? saved.y : 0;
    }
    const offsetChanged = () => withCore(() => {
      const { offsetX, offsetY } = chequeOffset();
      try {
        localStorage.setItem(offsetKey(ChqTemplate.value), JSON.stringify({ x: offsetX, y: offsetY }));
      } catch (e) {
        // Storage refused: the offset holds until the page is closed.
      }
      drawCheque();
    });
    // The page's paper is the form's while the cheque prints, and the
    // browser's own again after.
    const pageSize = new CSSStyleSheet();
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, pageSize];
    const BtnChequePrintClick = () => withCore(() => {
      drawCheque();
      if (laidOut.layout.refusals.length > 0) return;
      const { form } = laidOut;
      pageSize.replaceSync(`@page { size: ${mm(form.width_mm)} ${mm(form.height_mm)}; margin: 0; }`);
      document.documentElement.dataset.print = 'cheque';
      window.print();
    });
    window.addEventListener('afterprint', () => {
      if (document.documentElement.dataset.print !== 'cheque') return;
      delete document.documentElement.dataset.print;
      pageSize.replaceSync('');
    });
    ChqTemplate.addEventListener('change', () => withCore(() => {
      restoreOffset();
      drawCheque();
    }));
    for (const id of Object.values(chequeFields)) $(id).addEventListener('input', chequeChanged);
    ChqOffsetX.addEventListener('input', offsetChanged);
    ChqOffsetY.addEventListener('input', offsetChanged);
    BtnChequePrint.addEventListener('click', BtnChequePrintClick);
    // The forms and today's date once the core is there.
    startCheque = () => {
      for (const form of q.chequeForms()) ChqTemplate.add(new Option(form.name, form.name));
      if (ChqDate.value === '') ChqDate.value = EdtDate.value;
      restoreOffset();
      drawCheque();
    };
  }
  const parsed = new Promise((done) => {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', done);
    else done();
  }).then(laterParts);

  // ---- Start: the fields take input now; the rest when the core is there ----

  document.documentElement.dataset.input = 'true';
  performance.mark('quenlith-input');

  function start(core) {
    q = core;
    // Typing while the core loaded is held to the field's size, as it is after.
    if (!q.amountField.fits(0, EdtN.value.length))
      EdtN.value = EdtN.value.slice(0, q.amountField.maxChars);
    lastAmountText = EdtN.value;
    restoreStyle();
    readSeparator();
    window.addEventListener('languagechange', readSeparator);
    status(q.texts.reminder);
    // What the person asked for first; the date panel after it, in a task
    // of its own, so that keys already on their way come first.
    while (pending.length > 0) pending.shift()();
    performance.mark('quenlith-ready');
    setTimeout(() => {
      showToday();
      writeDate(false);
      startCheque();
      document.documentElement.dataset.ready = 'true';
    }, 0);
  }
  // The core's text, written in when the page is built: the core is what
  // could not be loaded.
  const loadFailed = '{{texts.loadFailed}}';
  function failed(e) {
    status(`${loadFailed}${e && e.message ? e.message : e}`);
  }
  // The core is asked for only now, so that it never holds up the fields.
  const coreScript = document.createElement('script');
  coreScript.src = 'quenlith.js';
  coreScript.addEventListener('load', () => {
    if (!window.quenlithReady) {
      failed(new Error('quenlith.js'));
      return;
    }
    Promise.all([window.quenlithReady, parsed]).then(([core]) => start(core), failed);
    // The browser's number formatting starts while the core compiles, away
    // from this thread; asked before, it held up the page's own start.
    localeText = localeSeparator();
  });
  coreScript.addEventListener('error', () => failed(new Error('quenlith.js')));
  document.head.append(coreScript);
})();
