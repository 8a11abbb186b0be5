// Easier words to use instead (easier.txt): for a family headword of lists 2
// to 12, or a word WordNet knows that no list holds, the headwords of lists 1
// to 10 that share a synset with it in one of the first senses of both (PURCHASE: BUY;
// COMMENCE: BEGIN, START), by list, then by frequency. A writer of learners'
// materials keeps the words of the learners' lists among them.
'use strict';

const SENSES = 3;      // the word's first senses in each class: later ones are rare uses
const OTHER = 5;       // and the other word's, which has its own first uses
const MOST = 8;        // candidates kept for a word
const WORD = /^[a-z]+(-[a-z]+)*$/;

// lists: [{ families: [[head, ...members]] }] with lists 1 to `bands` by
// frequency; gives the lines of easier.txt without their line ends, sorted by headword.
function easierLines(wordnet, lists, bands) {
  const rank = new Map();  // headword of lists 1..bands -> [list, place in it]
  lists.slice(0, bands).forEach((list, l) => list.families.forEach(([head], i) => rank.set(head, [l + 1, i])));
  const inList = new Set(lists.flatMap((l) => l.families.flat()));
  const words = [];
  lists.slice(1).forEach((list) => list.families.forEach(([head]) => words.push(head)));
  for (const pos of Object.keys(wordnet.senses)) {
    for (const w of wordnet.senses[pos].keys()) if (WORD.test(w) && !inList.has(w)) words.push(w);
  }
  const lines = new Map();
  for (const word of words) {
    if (lines.has(word) || !WORD.test(word)) continue;
    const found = new Set();
    for (const pos of Object.keys(wordnet.senses)) {
      for (const synset of wordnet.synsetsOf(word, pos).slice(0, SENSES)) {
        if (synset.instance) continue;  // a place or a person, no word to say instead
        // And one of the first senses of the other word too: GET shares a
        // sense with COMMENCE, but few readers would take it so.
        for (const w of synset.words) {
          if (w !== word && rank.has(w) && wordnet.synsetsOf(w, pos).slice(0, OTHER).includes(synset)) found.add(w);
        }
      }
    }
    if (found.size === 0) continue;
    const easier = [...found].sort((a, b) => rank.get(a)[0] - rank.get(b)[0] || rank.get(a)[1] - rank.get(b)[1]);
    lines.set(word, [word, ...easier.slice(0, MOST).map((w) => `${w} ${rank.get(w)[0]}`)].join('\t').toUpperCase());
  }
  return [...lines.keys()].sort().map((w) => lines.get(w));
}

module.exports = { easierLines };
