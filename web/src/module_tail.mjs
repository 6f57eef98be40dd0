// Node's fetch() cannot load a file: URL, so Node reads the wasm itself;
// browsers fetch it beside this module.
const quenlithOptions = {};
if (typeof process === 'object' && process.versions && process.versions.node) {
  const { readFile } = await import('node:fs/promises');
  quenlithOptions.wasmBinary = await readFile(new URL('quenlith_module.wasm', import.meta.url));
}
export const {
  toCapitals, readCapitals, check, parseStyle, styleText, date, readDate,
  decimalSeparatorFrom, trim, pasteLine, pasteAmount, amountField, texts, QuenlithError, version,
  chequeForms, chequeForm, chequeLayout,
} = quenlithBind(await createQuenlithCore(quenlithOptions), quenlithConstants, quenlithLayout);
