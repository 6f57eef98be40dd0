// The page's core: a promise of the bound functions, which app.js awaits.
// Its bytes are handed over at once, decoded from quenlithWasm.
var quenlithReady = (() => {
  const text = atob(quenlithWasm);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return createQuenlithCore({ wasmBinary: bytes });
})().then((core) => quenlithBind(core, quenlithConstants, quenlithLayout));
