// The page's commands, as the window has them: convert, copy and clear, the
// status line and the information box; and the check panel and the style
// row. Every rule (parsing, writing, reading, trimming, the separator)
// comes from the core through quenlith.js.
'use strict';

quenlithReady.then((q) => {
  const $ = (id) => document.getElementById(id);
  const EdtN = $('EdtN');
  const EdtC = $('EdtC');
  const StuBar = $('StuBar');
  const InfoBox = $('InfoBox');
  const maxAmountLength = 16;
  const styleKey = 'quenlith.style';
  let lastAmountText = ''; // the amount field's last text within 16 characters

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
  function readSeparator() {
    let text = '';
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      text = (parts.find((p) => p.type === 'decimal') || {}).value || '';
    } catch (e) {
      text = '';
    }
    separator = q.decimalSeparatorFrom(text);
    EdtN.placeholder = `例如 123${separator}45`;
  }

  // ---- Writing style, remembered in this browser ----

  const styleControls = {
    unit: $('StyleUnit'),
    whole: $('StyleWhole'),
    prefix: $('StylePrefix'),
    allZeros: $('StyleAllZeros'),
    wholeAfterJiao: $('StyleWholeAfterJiao'),
  };
  function currentStyle() {
    return {
      unit: styleControls.unit.value,
      whole: styleControls.whole.value,
      prefix: styleControls.prefix.checked,
      allZeros: styleControls.allZeros.checked,
      wholeAfterJiao: styleControls.wholeAfterJiao.checked,
    };
  }
  function restoreStyle() {
    let saved = {};
    try {
      saved = JSON.parse(localStorage.getItem(styleKey)) || {};
    } catch (e) {
      saved = {};
    }
    if (saved.unit === '元') styleControls.unit.value = '元';
    if (saved.whole === '正') styleControls.whole.value = '正';
    styleControls.prefix.checked = saved.prefix === true;
    styleControls.allZeros.checked = saved.allZeros === true;
    styleControls.wholeAfterJiao.checked = saved.wholeAfterJiao !== false;
  }
  $('StyleRow').addEventListener('change', () => {
    try {
      localStorage.setItem(styleKey, JSON.stringify(currentStyle()));
    } catch (e) {
      // Storage refused (private mode, file: pages in some browsers): the
      // style still holds until the page is closed.
    }
  });

  // Printing shows the whole result, which the field may show only in part.
  const PrintOut = $('PrintOut');
  function setResult(text) {
    EdtC.value = text;
    PrintOut.textContent = text;
  }
  EdtC.addEventListener('input', () => {
    PrintOut.textContent = EdtC.value;
  });

  // ---- Clipboard ----

  // Puts the selected result on the clipboard; the copy command of the
  // document is the fallback where the asynchronous clipboard is refused.
  async function toClipboard(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (e) {
      focusAndSelect(EdtC);
      try {
        return document.execCommand('copy');
      } catch (e2) {
        return false;
      }
    }
  }
  function clipboardFailed() {
    showInformation('Cannot open clipboard.', () => focusAndSelect(EdtC));
  }

  // ---- The three commands ----

  async function BtnChangeClick() {
    let result;
    try {
      result = q.toCapitals(EdtN.value, { separator, style: currentStyle() });
    } catch (e) {
      if (!(e instanceof q.QuenlithError)) throw e;
      // A refused amount empties the result; a text that is no amount
      // leaves it as it was.
      if (e.code === 'out-of-range') setResult('');
      showInformation(e.message, () => focusAndSelect(EdtN));
      return;
    }
    setResult(result);
    focusAndSelect(EdtC);
    if (!(await toClipboard(EdtC.value))) {
      clipboardFailed();
      return;
    }
    status(q.texts.copied);
  }

  async function BtnCopyClick() {
    if (q.trim(EdtC.value) === '') {
      status(q.texts.nothingToCopy);
      return;
    }
    if (!(await toClipboard(EdtC.value))) {
      clipboardFailed();
      return;
    }
    focusAndSelect(EdtC);
    status('');
    status(q.texts.copied);
  }

  function BtnClearClick() {
    EdtN.value = '';
    setResult('');
    lastAmountText = '';
    status('');
    status(q.texts.contactLine);
    EdtN.focus();
  }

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

  // ---- The amount field: 16 characters, pastes by the window's rules ----

  // A browser's maxlength would cut a paste silently and so change the
  // amount; typing is stopped here, and a paste goes in whole or not at all.
  const fits = (edit, insert) =>
    edit.value.length - (edit.selectionEnd - edit.selectionStart) + insert.length <=
    maxAmountLength;

  function insertPasted(text) {
    const line = q.pasteLine(text);
    if (!fits(EdtN, line)) {
      status(q.texts.pasteTooLong);
      return;
    }
    // insertText keeps the paste on the field's undo stack.
    if (!document.execCommand('insertText', false, line)) {
      EdtN.setRangeText(line, EdtN.selectionStart, EdtN.selectionEnd, 'end');
      lastAmountText = EdtN.value;
    }
  }
  EdtN.addEventListener('paste', (e) => {
    e.preventDefault();
    insertPasted(e.clipboardData ? e.clipboardData.getData('text/plain') : '');
  });
  EdtN.addEventListener('drop', (e) => {
    e.preventDefault();
    EdtN.focus();
    insertPasted(e.dataTransfer ? e.dataTransfer.getData('text/plain') : '');
  });
  EdtN.addEventListener('beforeinput', (e) => {
    if (e.inputType.startsWith('insert') && typeof e.data === 'string' && !fits(EdtN, e.data))
      e.preventDefault();
  });
  // What beforeinput cannot stop (an input method's composition) is undone.
  EdtN.addEventListener('input', () => {
    if (EdtN.value.length > maxAmountLength) {
      EdtN.value = lastAmountText;
    } else {
      lastAmountText = EdtN.value;
    }
  });

  // ---- The check panel: a capital text read back ----

  const EdtRead = $('EdtRead');
  const ReadResult = $('ReadResult');
  function BtnReadClick() {
    ReadResult.replaceChildren();
    const text = EdtRead.value;
    const line = document.createElement('p');
    try {
      const read = q.readCapitals(text);
      line.className = 'read-ok';
      line.textContent = `金额：${read.amount}`;
      ReadResult.append(line);
      return;
    } catch (e) {
      if (!(e instanceof q.QuenlithError)) throw e;
      line.className = 'read-fault';
      line.textContent = `${e.message}（第 ${e.position} 个字）`;
      ReadResult.append(line, markedText(text, e.position));
    }
  }
  // The text with the character at `position` (from 1) marked; a position
  // past the end marks the place where something is missing.
  function markedText(text, position) {
    const chars = Array.from(text);
    const shown = document.createElement('p');
    shown.className = 'read-text';
    const mark = document.createElement('mark');
    const at = Math.min(Math.max(position, 1), chars.length + 1) - 1;
    if (at < chars.length) {
      mark.textContent = chars[at];
    } else {
      mark.textContent = '\u00a0';
      mark.className = 'at-end';
    }
    mark.title = `第 ${position} 个字`;
    shown.append(chars.slice(0, at).join(''), mark, chars.slice(at + 1).join(''));
    return shown;
  }
  $('BtnRead').addEventListener('click', BtnReadClick);
  onEnter(EdtRead, BtnReadClick);

  // ---- Start ----

  restoreStyle();
  readSeparator();
  window.addEventListener('languagechange', readSeparator);
  for (const control of document.querySelectorAll('[disabled]')) control.disabled = false;
  status(q.texts.reminder);
  EdtN.focus();
  document.documentElement.dataset.ready = 'true';
  performance.mark('quenlith-ready');
}).catch((e) => {
  document.getElementById('StuBar').textContent = `载入失败：${e && e.message ? e.message : e}`;
});
