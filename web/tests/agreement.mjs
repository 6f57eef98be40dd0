// The module and quenlith-cli of the same tree agree line for line on the
// benchmark's realistic amounts, both ways: writing the amounts, and
// reading back capital texts in mixed styles.
// Usage: node agreement.mjs MODULE MAKE_AMOUNTS QUENLITH_CLI [COUNT]
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';

const [modulePath, makeAmounts, cli, countText = '100000'] = process.argv.slice(2);
for (const program of [makeAmounts, cli]) {
  if (!existsSync(program)) {
    console.error(`no ${program}: build the ci preset first`);
    process.exit(1);
  }
}
const { toCapitals, readCapitals } = await import(modulePath);

function run(command, args, input) {
  const r = spawnSync(command, args, { input, maxBuffer: 1 << 30, encoding: 'utf8' });
  if (r.error) throw r.error;
  if (r.status !== 0 && r.status !== 1) throw new Error(`${command} ${args}: status ${r.status}`);
  return r.stdout;
}
const lines = (text) => text.replace(/\n$/, '').split('\n');

const amounts = lines(run(makeAmounts, [countText]));
const styled = lines(run(makeAmounts, [countText, '--capitals']));
const cliWritten = lines(run(cli, [], amounts.join('\n') + '\n'));
const cliRead = lines(run(cli, ['--read'], styled.join('\n') + '\n'));

let failures = 0;
const differ = (what, k, ours, theirs) => {
  if (ours === theirs) return;
  if (++failures <= 10) console.error(`${what} line ${k + 1}: module ${ours}, quenlith-cli ${theirs}`);
};
const written = amounts.map((a) => {
  try {
    return toCapitals(a);
  } catch {
    return '';
  }
});
const readAmount = (text) => {
  try {
    return readCapitals(text).amount;
  } catch {
    return '';
  }
};
for (let k = 0; k < amounts.length; ++k) {
  differ('writing', k, written[k], cliWritten[k]);
  differ('reading', k, readAmount(styled[k]), cliRead[k]);
  // The text in the window's style and the one in a random style are the
  // same amount.
  differ('round trip', k, readAmount(written[k]), cliRead[k]);
}
if (cliWritten.length !== amounts.length || cliRead.length !== styled.length) {
  console.error('quenlith-cli gave a different number of lines');
  ++failures;
}
const distinct = new Set(amounts).size;
console.log(`${amounts.length} amounts (${distinct} distinct): written and read back ` +
  `${failures === 0 ? 'alike' : `with ${failures} differences`}`);
process.exit(failures === 0 ? 0 : 1);
