// Judges easier.txt against easier-check.txt, a teacher's table of common
// formal words and the plain words a teacher would accept for each: for every
// table word that has easier words, the first one offered (durad offers the
// lowest list first) must be an accepted word, or of an accepted word's family.
// Every third word of the table is held out: the easier words were never tuned
// on it, so its figure says how well the rules carry to words not looked at.
'use strict';

const fs = require('fs');

// lists: [{ families: [[head, ...members]] }]; easier: the lines of
// easier.txt without their line ends. Gives { tuned, held }, each
// { words, offered, accepted, none: [WORD], failures: ["WORD: FIRST (accepted ...)"] }.
function checkEasier(lists, easier, file) {
  const headOf = new Map();  // FORM -> its family's HEADWORD
  for (const list of lists) {
    for (const family of list.families) for (const w of family) headOf.set(w.toUpperCase(), family[0].toUpperCase());
  }
  const offered = new Map();  // HEADWORD -> [EASIER WORD] in the file's order
  for (const line of easier) {
    const [head, ...pairs] = line.split('\t');
    offered.set(head, pairs.map((p) => p.slice(0, p.lastIndexOf(' '))));
  }
  const result = { tuned: tally(), held: tally() };
  let entry = 0;
  for (const line of fs.readFileSync(file, 'utf8').split(/\r?\n/)) {
    if (line === '' || line[0] === '#') continue;
    const [word, accepted = ''] = line.split('\t');
    const set = entry++ % 3 === 2 ? result.held : result.tuned;
    ++set.words;
    // The word's own line, or else its family's, which durad offers for it.
    const offers = offered.get(word) || offered.get(headOf.get(word));
    if (!offers) {
      set.none.push(word);
      continue;
    }
    ++set.offered;
    const ok = accepted.split(' ').filter(Boolean).map((w) => headOf.get(w) || w);
    if (ok.includes(headOf.get(offers[0]) || offers[0])) ++set.accepted;
    else set.failures.push(`${word}: ${offers.join(' ')} (accepted ${accepted})`);
  }
  return result;
}

function tally() {
  return { words: 0, offered: 0, accepted: 0, none: [], failures: [] };
}

// One line of figures for a set.
function describe(name, t) {
  const share = t.offered ? (100 * t.accepted / t.offered).toFixed(1) : '0.0';
  return `${name}: ${t.words} words, ${t.offered} with easier words, first accepted for ${t.accepted} (${share} %), ` +
         `none for ${t.none.length}`;
}

module.exports = { checkEasier, describe };
