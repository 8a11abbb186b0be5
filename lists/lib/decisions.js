// Checks the lists against decisions.txt, the family decisions the build must
// keep: which forms share a family, which stay apart, which list a form is
// in, and what the word rules make of contractions and compounds. Returns the
// broken ones.
'use strict';

const fs = require('fs');
const { FUNCTION_WORDS } = require('./level');

function checkDecisions(lists, file, rulesFile) {
  const functionWordsOf = functionWords(rulesFile);
  const where = new Map();  // FORM -> { list, family, whether it heads the family }
  lists.forEach((families, l) => families.forEach((family, f) => {
    family.forEach((form, i) => where.set(form.toUpperCase(), { list: l + 1, family: `${l + 1}:${f}`, head: i === 0 }));
  }));
  const inBands = (w) => where.has(w) && where.get(w).list <= 10;
  const failures = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const f = line.replace(/#.*/, '').trim().split(/\s+/);
    if (f[0] === '') continue;
    const [kind, a, b] = f;
    const wa = where.get(a);
    const wb = where.get(b);
    if (kind === 'same') {
      if (!(wa && wb && wa.family === wb.family)) failures.push(`${a} and ${b} are not one family`);
    } else if (kind === 'apart') {
      if (wa && wb && wa.family === wb.family) failures.push(`${a} and ${b} are one family`);
    } else if (kind === 'head') {
      if (!(wa && wb && wa.family === wb.family && wa.head)) failures.push(`${a} does not head the family of ${b}`);
    } else if (kind === 'notin') {
      if (wa && wa.list === Number(b)) failures.push(`${a} is in list ${b}`);
    } else if (kind === 'list') {
      const [from, to] = b.split('-').map(Number);
      if (!wa || wa.list < from || wa.list > (to || from)) failures.push(`${a} is in list ${wa ? wa.list : 'none'}, not ${b}`);
    } else if (kind === 'contraction') {
      // Read by the rules, the words it stands for are in the bands; read
      // without them, each piece between apostrophes is in some list.
      for (const w of f.slice(2)) if (!inBands(w)) failures.push(`${a} reads ${w}, which is in no list 1 to 10`);
      for (const piece of a.split("'").filter(Boolean)) if (!where.has(piece)) failures.push(`${a}: its piece ${piece} is in no list`);
    } else if (kind === 'compound') {
      // Every content part is in the bands, and B is the one in the highest list.
      const parts = a.split('-');
      const content = parts.filter((p) => !functionWordsOf.has(p.toLowerCase()));
      const missing = (content.length ? content : parts).filter((p) => !inBands(p));
      if (missing.length) failures.push(`${a}: ${missing.join(', ')} in no list 1 to 10`);
      else if (wa && !(wb && wa.family === wb.family)) failures.push(`${a} is listed, but not with ${b}`);
      else {
        const rarest = content.reduce((x, y) => (where.get(y).list > where.get(x).list ? y : x));
        if (rarest !== b) failures.push(`${a} counts with ${rarest}, not ${b}`);
      }
    } else {
      failures.push(`unknown decision: ${line.trim()}`);
    }
  }
  return failures;
}

// What the word rules beside the lists (wordrules.txt) make of a form must be
// words of lists 1 to 10: each word after "=" of a word or split line, and a
// form a word line keeps whole. Returns the words that are not.
function checkWordRules(lists, file) {
  if (!fs.existsSync(file)) return [];
  const bands = new Set(lists.slice(0, 10).flatMap((families) => families.flat()).map((w) => w.toUpperCase()));
  const out = [];
  for (const line of fs.readFileSync(file, 'utf8').split(/\r?\n/)) {
    const f = line.replace(/(^|\s)#.*/, '').trim().split(/\s+/);
    if (f[0] !== 'word' && f[0] !== 'split') continue;
    const eq = f.indexOf('=');
    const made = eq < 0 ? (f[0] === 'word' ? [f[1]] : []) : f.slice(eq + 1);
    for (const w of made) if (!bands.has(w)) out.push(`${f.slice(0, eq < 0 ? 2 : eq).join(' ')}: ${w} is in no list 1 to 10`);
  }
  return out;
}

// The function words of the word rules' compounds, else the lists' own.
function functionWords(file) {
  if (!fs.existsSync(file)) return FUNCTION_WORDS;
  const words = fs.readFileSync(file, 'utf8').split(/\r?\n/).map((l) => l.replace(/(^|\s)#.*/, '').trim().split(/\s+/))
    .filter((f) => f[0] === 'function-words').flatMap((f) => f.slice(1)).map((w) => w.toLowerCase());
  return words.length ? new Set(words) : FUNCTION_WORDS;
}

module.exports = { checkDecisions, checkWordRules };
