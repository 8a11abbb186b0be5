// Easier words to use instead (easier.txt): for a word to teach, the words of
// lower lists that share a synset with it in one of its main senses, where
// that sense is a main sense of the other word too (PURCHASE: BUY; COMMENCE:
// BEGIN, START), by list, then by how well they fit. A writer of learners'
// materials keeps the words of the learners' lists among them.
//
// durad offers a word's easier words of the learners' lists lowest list
// first, so a list 1 word of a rare sense would stand before the list 3 word
// of the common one (DEFER: BOW, of deferring to a wish, before POSTPONE;
// SANCTION: APPROVE, where today's reader thinks of a penalty). The rules below therefore keep out the senses a reader would not
// think of, on both sides, rather than only ordering them. "Main" is told by
// WordNet's sense order and by how often each sense was tagged in its
// sense-tagged texts.
'use strict';

const { inflectionBases } = require('./morphology');

const T = {
  SENSES: 3,       // the word's first senses in each class at most: later ones are rare uses
  SHARE: 2,        // a later sense counts when tagged at least half as often as the first
  CLASS_SHARE: 3,  // a class counts when tagged at least a third as often as the word's main class
  OTHER: 3,        // the sense is one of the other word's first three in its class
  OTHER_SHARE: 4,  // and, where the other word was tagged enough, tagged a quarter as often as its first
  OTHER_CLASS: 5,  // and the other word is used in that class at least a fifth of its uses
  TAGGED: 5,       // tag counts below this are too few to say which sense or class is main
  RELATED: 2,      // a similar adjective fits less well than a synonym
  MEMBER: 1,       // and a member of a family less well than its headword
  MORE_USED: 2,    // an easier word is used at least twice as often as the word, as a form
};
const MOST = 8;    // candidates kept for a word
const WORD = /^[a-z]+(-[a-z]+)*$/;
// Senses that WordNet marks as of these uses are no word to teach with.
const UNFIT_USAGES = new Set(['colloquialism', 'slang', 'archaism', 'obscenity', 'disparagement', 'ethnic_slur']);

const sum = (a) => a.reduce((x, y) => x + y, 0);
const classesOf = (wordnet, word) => Object.keys(wordnet.senses).filter((pos) => wordnet.has(word, pos));

// How much a word is used in each of its WordNet classes: by the written
// list's classes where it has the word in two of them or more (SANCTION is
// mostly a noun there, today's sanctions, though WordNet's texts tagged its
// verb more often), else by how often WordNet's sense-tagged texts tagged
// each; null where neither tells.
function classUse(wordnet, use, word) {
  const classes = classesOf(wordnet, word);
  const written = use(word);
  if (written && classes.filter((pos) => written[pos] > 0).length >= 2) {
    return new Map(classes.map((pos) => [pos, written[pos] || 0]));
  }
  const tags = classes.map((pos) => sum(wordnet.senseTags(word, pos)));
  return sum(tags) >= T.TAGGED ? new Map(classes.map((pos, i) => [pos, tags[i]])) : null;
}

// The classes of a word to look in, its main one first: those used at least
// a third as often as the main one, or every class where nothing tells.
function mainClasses(wordnet, use, word) {
  const uses = classUse(wordnet, use, word);
  if (!uses) return classesOf(wordnet, word);
  const most = Math.max(...uses.values());
  return [...uses.keys()].filter((pos) => uses.get(pos) * T.CLASS_SHARE >= most)
    .sort((a, b) => uses.get(b) - uses.get(a));
}

// The word's main senses in a class, most frequent first: the first, and of
// the next ones those tagged at least half as often as the first; where
// the first was never tagged, the first alone.
function mainSenses(wordnet, word, pos) {
  const tags = wordnet.senseTags(word, pos);
  return wordnet.synsetsOf(word, pos).slice(0, T.SENSES)
    .filter((_, i) => i === 0 || (tags[0] > 0 && tags[i] * T.SHARE >= tags[0]));
}

// How far a synset is from the other word's main senses (0 its first), or -1
// where it is none of them: among its first senses in the class, tagged a
// fair share of its first where its uses were tagged enough to tell, and of
// a class it is used in (not DOWN, the verb, for CONSUME).
function fitOther(wordnet, use, other, pos, synset) {
  const at = wordnet.synsetsOf(other, pos).indexOf(synset);
  if (at < 0 || at >= T.OTHER) return -1;
  const tags = wordnet.senseTags(other, pos);
  if (sum(tags) >= T.TAGGED && at > 0 && tags[at] * T.OTHER_SHARE < tags[0]) return -1;
  const uses = classUse(wordnet, use, other);
  return !uses || uses.get(pos) * T.OTHER_CLASS >= sum([...uses.values()]) ? at : -1;
}

const unfit = (wordnet, synset) => synset.instance ||  // a place or a person, no word to say instead
  wordnet.usages(synset).some((u) => UNFIT_USAGES.has(u));

// The easier words of one word: a Map of candidate -> how far it fits (lower
// is better). `easier(w)` tells a word easier than this one, `listOf(w)` its list.
// The word's senses are taken most frequent first, and a later sense's words
// only where they stand after the earlier ones' in durad's order (lowest list
// first): so DEFER offers POSTPONE and not BOW, of deferring to a wish, before it.
function candidates(wordnet, use, word, easier, listOf) {
  const fit = new Map();
  const classes = mainClasses(wordnet, use, word);
  const senses = [];  // [class, synset, its rank]
  classes.forEach((pos, c) => mainSenses(wordnet, word, pos).forEach((synset, rank) => senses.push([pos, synset, rank, c])));
  senses.sort((a, b) => a[2] - b[2] || a[3] - b[3]);
  const look = (pos, synset, far) => {
    const found = new Map();
    if (unfit(wordnet, synset)) return found;
    for (const w of synset.words) {
      const own = easier(w) ? fitOther(wordnet, use, w, pos, synset) : -1;
      if (own >= 0) found.set(w, far + own);
    }
    return found;
  };
  const add = (found) => {
    const lowest = fit.size ? Math.min(...[...fit.keys()].map(listOf)) : 0;
    for (const [w, far] of found) {
      if (fit.has(w)) fit.set(w, Math.min(fit.get(w), far));
      else if (listOf(w) >= lowest) fit.set(w, far);
    }
  };
  for (const [pos, synset, rank] of senses) add(look(pos, synset, rank));
  // Only where no synonym is easier: the adjective a satellite is like
  // (ENORMOUS: LARGE, INEBRIATED: DRUNKEN).
  if (fit.size === 0 && classes.includes('adj')) {
    const [first] = wordnet.synsetsOf(word, 'adj');
    for (const like of unfit(wordnet, first) ? [] : wordnet.linked(first, '&')) add(look('adj', like, T.RELATED));
  }
  return fit;
}

// lists: [{ families: [[head, ...members]] }] with lists 1 to `bands` by
// frequency. The words given easier words are the family headwords of lists 2
// to 12 and their members that WordNet knows as words of their own (ABODE of
// ABIDE, SOLELY of SOLE: durad offers a family the line of its form in the
// text, where it has one), and the words of WordNet in no list. The easier words are the words of lists 1 to `bands`, headwords and
// members (DRUNK of DRINK, BELIEF of BELIEVE), of a lower list than the word,
// never of its own family. Gives the lines of easier.txt without their line
// ends, sorted by word.
function easierLines(wordnet, lists, bands, { frequency, use }) {
  const place = new Map();  // form of lists 1..bands -> [list, place in its family (0 its headword)]
  const familyOf = new Map();  // form -> its family's headword
  const words = [];
  lists.forEach((list, l) => list.families.forEach((family) => family.forEach((w, m) => {
    familyOf.set(w, family[0]);
    if (l < bands && !place.has(w)) place.set(w, [l + 1, m]);
    if (l > 0 && (m === 0 || wordnet.isLemma(w))) words.push(w);
  })));
  for (const pos of Object.keys(wordnet.senses)) {
    for (const w of wordnet.senses[pos].keys()) if (WORD.test(w) && !familyOf.has(w)) words.push(w);
  }
  // A form of a verb of its own family (GONE, DYING, PREVAILING, EXPRESSED)
  // is read as the verb, whatever sense WordNet gives its adjective: DECEASED
  // is no GONE to a learner.
  const verbForm = (w) => place.get(w)[1] > 0 &&
    inflectionBases(w).some((b) => b.pos === 'verb' && b.base !== w && familyOf.get(b.base) === familyOf.get(w));
  const headList = new Map();  // headword -> its list
  lists.forEach((list, l) => list.families.forEach(([head]) => headList.set(head, l + 1)));
  const lines = new Map();
  for (const word of words) {
    if (lines.has(word) || !WORD.test(word)) continue;
    // Easier is of a lower list than the word's own (any of 1 to `bands` for a
    // word of no list, a name or a marginal word).
    const below = Math.min(familyOf.has(word) ? headList.get(familyOf.get(word)) : bands + 1, bands + 1);
    const family = familyOf.get(word);
    // And more used as a form than the word: a member of an easy family may be
    // rarer than the word itself (PLENTEOUS of PLENTY for ABUNDANT).
    const used = frequency(word);
    const easier = (w) => place.has(w) && place.get(w)[0] < below && (family === undefined || familyOf.get(w) !== family) &&
                          frequency(w) > used * T.MORE_USED && !verbForm(w);
    const fit = candidates(wordnet, use, word, easier, (w) => place.get(w)[0]);
    if (fit.size === 0) continue;
    // A headword before a member of a family (ITEM before ITEMIZE) as it is the word learnt first.
    const member = (w) => (place.get(w)[1] > 0 ? T.MEMBER : 0);
    const order = (a, b) => place.get(a)[0] - place.get(b)[0] ||
                            fit.get(a) + member(a) - fit.get(b) - member(b) ||
                            frequency(b) - frequency(a) || (a < b ? -1 : 1);
    const offered = [...fit.keys()].sort(order);
    lines.set(word, [word, ...offered.slice(0, MOST).map((w) => `${w} ${place.get(w)[0]}`)].join('\t').toUpperCase());
  }
  return [...lines.keys()].sort().map((w) => lines.get(w));
}

// How much a form is used, for telling the easier of two words: the
// geometric mean of its uses a million words in speech (SUBTLEX) and in books
// (Norvig's list), a form missing from one counted as rare there.
function formFrequency(spokenByForm, books) {
  const RARE = 0.01;
  return (w) => {
    const spoken = spokenByForm.get(w);
    return Math.sqrt(((spoken ? spoken.perMillion : 0) + RARE) * ((books.get(w) || 0) + RARE));
  };
}

// A word's uses a million words in the written list in each WordNet class,
// from the list's own classes (sources.loadWritten); undefined where it has none.
function writtenUse(written) {
  const CLASSES = { NoC: 'noun', Verb: 'verb', Adj: 'adj', Adv: 'adv' };
  return (w) => {
    const classes = written.get(w);
    if (!classes) return undefined;
    const out = {};
    for (const [c, pos] of Object.entries(CLASSES)) out[pos] = classes[c] || 0;
    return out;
  };
}

module.exports = { easierLines, formFrequency, writtenUse };
