// Writes the page as one file: index.html with style.css and app.js inside,
// and the Content-Security-Policy allowing exactly those two by their
// SHA-256, so that the fields open after one file is read, not three.
// Usage: node inline.mjs PAGE_FOLDER OUTPUT_HTML
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [folder, output] = process.argv.slice(2);
const read = (name) => readFileSync(join(folder, name), 'utf8');
const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
// Comments and indentation are left out, which is safe here: no string or
// template literal of app.js spans lines, and no CSS string holds /*.
const css = read('style.css').replace(/\/\*[^]*?\*\//g, '').replace(/\n\s+/g, '\n')
  .replace(/\n+/g, '\n');
const js = read('app.js').split('\n').map((line) => line.trim())
  .filter((line) => line !== '' && !line.startsWith('//')).join('\n') + '\n';
let html = read('index.html').replace(/\s*<!--[^]*?-->/g, '');
const replace = (from, to) => {
  if (!html.includes(from)) throw new Error(`index.html lacks ${from}`);
  html = html.replace(from, () => to);
};
replace('<link rel="stylesheet" href="style.css">', `<style>\n${css}</style>`);
replace('<script src="app.js"></script>', `<script>\n${js}</script>`);
replace("script-src 'self'", `script-src 'self' ${hash(`\n${js}`)}`);
replace("style-src 'self'", `style-src ${hash(`\n${css}`)}`);
writeFileSync(output, html);
