// Writes the page core's WebAssembly as base64 text in a script, which the
// page decodes and hands to the core itself (wasmBinary): a page opened from
// its folder may not fetch a separate .wasm, and fetching it as a data:
// address costs a round through the browser's network process before the
// core can start compiling.
// Usage: node embed_wasm.mjs WASM OUTPUT_JS
import { readFileSync, writeFileSync } from 'node:fs';

const [wasm, output] = process.argv.slice(2);
writeFileSync(output, `var quenlithWasm = '${readFileSync(wasm).toString('base64')}';\n`);
