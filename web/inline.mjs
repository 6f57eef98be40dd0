// Writes the page as one file: index.html with style.css and app.js inside,
// and the Content-Security-Policy allowing exactly those two by their
// SHA-256, so that the fields open after one file is read, not three.
// {{texts.NAME}} in index.html and app.js becomes the core's text of that
// name (the module's `texts`, from quenlith_text): what the page shows
// before the core is loaded, or when it cannot be, is the core's too.
// Usage: node inline.mjs PAGE_FOLDER OUTPUT_HTML MODULE
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [folder, output, module] = process.argv.slice(2);
const { texts } = await import(pathToFileURL(resolve(module)).href);
// Each text goes in as the place it stands in needs it written.
const fill = (source, escape) => source.replace(/\{\{texts\.(\w+)\}\}/g, (_, name) => {
  if (typeof texts[name] !== 'string') throw new Error(`the core has no text ${name}`);
  return escape(texts[name]);
});
const inHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const inString = (text) => {
  if (/['\\\n]/.test(text)) throw new Error(`${text} cannot go in a quoted string as it is`);
  return text;
};
const read = (name) => readFileSync(join(folder, name), 'utf8');
const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
// Comments and indentation are left out, which is safe here: no string or
// template literal of app.js spans lines, and no CSS string holds /*.
const css = read('style.css').replace(/\/\*[^]*?\*\//g, '').replace(/\n\s+/g, '\n')
  .replace(/\n+/g, '\n');
const js = fill(read('app.js').split('\n').map((line) => line.trim())
  .filter((line) => line !== '' && !line.startsWith('//')).join('\n') + '\n', inString);
let html = fill(read('index.html').replace(/\s*<!--[^]*?-->/g, ''), inHtml);
const replace = (from, to) => {
  if (!html.includes(from)) throw new Error(`index.html lacks ${from}`);
  html = html.replace(from, () => to);
};
replace('<link rel="stylesheet" href="style.css">', `<style>\n${css}</style>`);
replace('<script src="app.js"></script>', `<script>\n${js}</script>`);
replace("script-src 'self'", `script-src 'self' ${hash(`\n${js}`)}`);
replace("style-src 'self'", `style-src ${hash(`\n${css}`)}`);
writeFileSync(output, html);
