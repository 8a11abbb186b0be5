// Checks the lists against decisions.txt, the family decisions the build must
// keep: which forms share a family, which stay apart, and which list a form
// is in. Returns the broken ones.
'use strict';

const fs = require('fs');

function checkDecisions(lists, file) {
  const where = new Map();  // FORM -> { list, family, whether it heads the family }
  lists.forEach((families, l) => families.forEach((family, f) => {
    family.forEach((form, i) => where.set(form.toUpperCase(), { list: l + 1, family: `${l + 1}:${f}`, head: i === 0 }));
  }));
  const failures = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const f = line.replace(/#.*/, '').trim().split(/\s+/);
    if (f[0] === '') continue;
    const [kind, a, b] = f;
    const wa = where.get(a);
    const wb = where.get(b);
    if (kind === 'same' && !(wa && wb && wa.family === wb.family)) failures.push(`${a} and ${b} are not one family`);
    if (kind === 'apart' && wa && wb && wa.family === wb.family) failures.push(`${a} and ${b} are one family`);
    if (kind === 'head' && !(wa && wb && wa.family === wb.family && wa.head)) failures.push(`${a} does not head the family of ${b}`);
    if (kind === 'notin' && wa && wa.list === Number(b)) failures.push(`${a} is in list ${b}`);
    if (kind === 'list') {
      const [from, to] = b.split('-').map(Number);
      if (!wa || wa.list < from || wa.list > (to || from)) failures.push(`${a} is in list ${wa ? wa.list : 'none'}, not ${b}`);
    }
  }
  return failures;
}

module.exports = { checkDecisions };
