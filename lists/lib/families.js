// Sorts the forms of the sources into word families, names and marginal
// words. A form joins a word's family only when the lexicon says they are
// related: WordNet's inflection rules and exception lists for inflections,
// its derivational, pertainym and antonym links for derivations. A form that
// is a word of its own (GROUND the noun, ROSE the flower) stays apart.
'use strict';

const { inflectionBases, affixBetween, RULES_ENDINGS } = require('./morphology');
const { commonUse, nameUse } = require('./sources');

// Contraction parts that are not words on their own: durad's reading splits
// "didn't" into DIDN and T, "I've" into I and VE. All of them alike are
// marginal words. (CAN, WON and HAVEN are words of their own.)
const CONTRACTION_PARTS = ['didn', 'doesn', 'don', 'isn', 'wasn', 'weren', 'aren', 'hasn', 'hadn', 'couldn', 'wouldn',
                           'shouldn', 'mustn', 'needn', 'mightn', 'shan', 'ain', 'oughtn', 'daren',
                           've', 'll', 're', 's', 't', 'd', 'm'];
// A contraction written without its apostrophe: HES, THERES, DONT, YOURE.
// Each ending goes with the words it contracts, so WHOM (who + m) and WORE
// (wo + re) are words.
const PRONOUNS = ['i', 'you', 'he', 'she', 'it', 'we', 'they', 'that', 'there', 'here', 'what', 'who', 'where', 'how'];
const AUXILIARIES = ['do', 'does', 'did', 'is', 'was', 'are', 'were', 'has', 'have', 'had', 'could', 'would', 'should',
                     'must', 'ca', 'wo', 'ai', 'sha', 'need', 'might'];
const CONTRACTED = {
  s: [...PRONOUNS.filter((w) => !['i', 'you', 'we', 'they'].includes(w)), 'let'],
  nt: AUXILIARIES,
  ve: ['i', 'you', 'we', 'they', 'who', 'what', 'could', 'would', 'should', 'must', 'might'],
  re: ['you', 'we', 'they', 'what', 'who', 'there', 'here', 'where', 'how'],
  ll: PRONOUNS,
  d: PRONOUNS,
  m: ['i'],
};
const isBareContraction = (w) =>
  Object.entries(CONTRACTED).some(([end, words]) => w.endsWith(end) && words.includes(w.slice(0, -end.length)));
// Spoken spellings and interjections the written list does not class as such.
const INFORMAL = ['okay', 'ok', 'gonna', 'wanna', 'gotta', 'kinda', 'sorta', 'dunno', 'lemme', 'gimme', 'ya', 'yep',
                  'yup', 'nope', 'hey', 'uh', 'huh', 'whoa', 'ahh', 'ohh', 'mmm', 'uhh', 'hmmm', 'shh'];
// Abbreviations of months and days that are no words themselves.
const CALENDAR_ABBREVIATIONS = ['jan', 'feb', 'apr', 'jul', 'aug', 'sep', 'sept', 'oct', 'nov', 'dec', 'tue', 'tues',
                                'thu', 'thur', 'thurs', 'fri'];
// Interjections that are core words of greeting and answering.
const CORE_INTERJECTIONS = ['yes', 'no', 'hello', 'goodbye', 'please', 'thanks', 'sorry', 'well', 'bye'];
// The written list tags days and months as names; they are words to learn.
const CALENDAR = ['monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday', 'sunday', 'january',
                  'february', 'march', 'april', 'may', 'june', 'july', 'august', 'september', 'october',
                  'november', 'december'];
// Comparatives that are words of their own rather than forms of MANY or LITTLE.
const OWN_COMPARATIVES = ['more', 'most', 'less', 'least', 'fewer', 'fewest'];
// Pronoun and determiner forms, which no inflection rule reaches.
const CLOSED_FAMILIES = {
  i: ['me', 'my', 'mine', 'myself'], you: ['your', 'yours', 'yourself', 'yourselves'],
  he: ['him', 'his', 'himself'], she: ['her', 'hers', 'herself'], it: ['its', 'itself'],
  we: ['us', 'our', 'ours', 'ourselves'], they: ['them', 'their', 'theirs', 'themselves'],
  who: ['whom', 'whose'], can: ['cannot'], this: ['these'], that: ['those'], a: ['an'], one: ['ones', 'oneself'],
};

// Pairs of British and American spellings, both ways.
const SPELLINGS = [['our', 'or'], ['ise', 'ize'], ['isa', 'iza'], ['yse', 'yze'], ['tre', 'ter'], ['ll', 'l'],
                   ['ogue', 'og'], ['ence', 'ense'], ['ae', 'e'], ['oe', 'e']]
  .flatMap(([a, b]) => [[a, b], [b, a]]);

// A form that inflects a base more often than it is a word of its own joins
// the base: FOUND (find) and SAW (see) do; GROUND, WOUND, ROSE and LAY, words
// of their own in the written list at least this share of the form's uses, stay.
const OWN_SHARE = 0.3;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function build({ wordnet, written, spoken, books, firstNames, instances }) {
  const forms = new Set();
  for (const w of spoken.byForm.keys()) forms.add(w);
  for (const w of books.keys()) forms.add(w);
  for (const [w, classes] of written) if (commonUse(classes) + nameUse(classes) > 0) forms.add(w);
  // Forms only the books list has, and rarely, are mostly foreign words and
  // misspellings (ACTES, ARMES).
  // Forms that are no lemma and rare in both lists of forms are mostly
  // slips (GOS, MUSICS), and subtitles write some contractions without their
  // apostrophe (HES, THERES, DONT).
  for (const w of [...forms]) {
    const lemma = wordnet.isLemma(w) || written.has(w);
    const booksOnly = !spoken.byForm.has(w) && !written.has(w) && !wordnet.isLemma(w);
    const rare = Math.max((spoken.byForm.get(w) || { perMillion: 0 }).perMillion, books.get(w) || 0) < 0.1;
    if (w.length > 30 || (booksOnly && (books.get(w) || 0) < 1) || (!lemma && (rare || isBareContraction(w)))) forms.delete(w);
  }
  for (const w of [...CONTRACTION_PARTS, ...CALENDAR_ABBREVIATIONS]) forms.add(w);

  const sp = (w) => (spoken.byForm.get(w) || { perMillion: 0 }).perMillion;
  const bk = (w) => books.get(w) || 0;
  const wr = (w) => commonUse(written.get(w)) + (CALENDAR.includes(w) ? nameUse(written.get(w)) : 0);
  const CLASS = { noun: 'NoC', verb: 'Verb', adj: 'Adj' };
  const classUse = (w, pos) => ((written.get(w) || {})[CLASS[pos]] || 0);
  const anyUse = (w) => Math.max(sp(w), bk(w), wr(w), nameUse(written.get(w)));

  const hasCommonClass = (w) => wordnet.has(w, 'adj') || wordnet.has(w, 'adv');
  // Names: the written list's proper-noun uses outweigh its common ones and
  // the spoken list writes the form with a capital. Its common uses decide
  // where they are present (it lacks some lemmas); a word WordNet has as an
  // adjective or adverb, or as a noun or verb but for the lists' evidence, is a word.
  function isName(w) {
    if (CALENDAR.includes(w) || w === 'i' || w === 'a') return false;
    const classes = written.get(w);
    const common = commonUse(classes);
    const proper = nameUse(classes);
    if (common >= 1 && common >= proper) return false;
    if (inflectsWord(w, proper)) return false;
    // A first name or a place that WordNet also has as an adjective but whose
    // tagged texts never use it so (JULIAN, NORMAN) is a name.
    const namelike = firstNames.has(w) || wordnet.hasInstance(w);
    if (hasCommonClass(w) && !(namelike && wordnet.tagCount(w, 'common') === 0 && proper > common)) return false;
    // The written list's proper nouns are tagged with care: a form it has
    // mostly as a name, and no common word of WordNet's texts, is one (DE, VON, NATO).
    if (proper >= 5 && proper > 5 * common && wordnet.tagCount(w, 'common') < 3) return true;
    const e = spoken.byForm.get(w);
    const capitalised = e && e.perMillion > 0.05 ? e.capitalised > e.perMillion / 2 : null;
    if (wordnet.isLemma(w) && !wordnet.onlyInstances(w)) {
      // WordNet's tagged texts stand in for common uses the written list lacks (RAY, FOX).
      return proper >= 1 && proper > common && capitalised !== false && (firstNames.has(w) || wordnet.hasInstance(w)) &&
             wordnet.tagCount(w, 'common') < 3;
    }
    if (capitalised !== null) return capitalised;
    return proper > common || firstNames.has(w) || wordnet.onlyInstances(w);
  }

  // A form that inflects a frequent word is a word (STATES, WEEKS), even
  // where the written list has it only as part of a name.
  // The base's common uses must outweigh half the form's uses as a name:
  // STATES (state) is a word, PETER (pet) a name.
  const inflectsWord = (w, proper = 0) => inflectionBases(w).some((c) =>
    c.base !== w && Math.max(sp(c.base), bk(c.base)) >= 1 && wordnet.has(c.base, c.pos) &&
    Math.max(commonUse(written.get(c.base)), wordnet.tagCount(c.base, 'common')) * 2 >= proper);
  // Marginal words: contraction parts, letters, interjections, abbreviations.
  function isMarginal(w) {
    if (CONTRACTION_PARTS.includes(w) || INFORMAL.includes(w) || CALENDAR_ABBREVIATIONS.includes(w)) return true;
    if (w.length === 1) return w !== 'a' && w !== 'i';
    if (CORE_INTERJECTIONS.includes(w)) return false;
    const classes = written.get(w);
    // A word WordNet has as an adjective, adverb or verb, or an inflection of
    // one (CHEERS), is no interjection or abbreviation.
    if (['adj', 'adv', 'verb'].some((pos) => wordnet.has(w, pos)) || inflectsWord(w)) return false;
    const interjection = classes && (classes.Int || 0) > commonUse(classes) - (classes.Int || 0);
    if (interjection) return true;
    const evidence = wr(w) >= 1 || sp(w) >= 1;
    if (!/[aeiouy]/.test(w)) return evidence;
    const e = spoken.byForm.get(w);
    return !!e && e.perMillion >= 1 && e.allCapitals > e.perMillion / 2;
  }

  const names = new Set();
  const marginal = new Set();
  for (const w of forms) {
    if (isMarginal(w)) marginal.add(w);
    else if (isName(w)) names.add(w);
  }
  const isWord = (w) => !names.has(w) && !marginal.has(w);

  // Each form's node: the lemma whose word it is.
  const closedHead = new Map();
  for (const [head, members] of Object.entries(CLOSED_FAMILIES)) for (const m of members) closedHead.set(m, head);
  function nodeOf(form) {
    if (closedHead.has(form)) return closedHead.get(form);
    if (OWN_COMPARATIVES.includes(form)) return form;
    // A regular inflection needs a base in use in its class: INS is no plural
    // of IN (the inch), ATS none of AT.
    // and where the written list has the base, at least a fiftieth of its uses in that class.
    // The written list lacks some classes of some lemmas (WONDER the verb,
    // VALUE the noun), so WordNet's tagged texts may show the use instead.
    const inUse = (c) => {
      if (c.irregular) return wordnet.has(c.base, c.pos);
      const tagged = wordnet.tagCount(c.base, c.pos);
      if (tagged >= 5 && tagged * 20 >= wordnet.tagCount(c.base)) return true;
      const all = commonUse(written.get(c.base));
      if (all >= 10 && classUse(c.base, c.pos) * 50 < all) return false;
      return classUse(c.base, c.pos) >= 1 || tagged >= 1;
    };
    const candidates = inflectionBases(form).filter((c) => c.base !== form && isWord(c.base) && inUse(c));
    if (candidates.length === 0) return form;
    const best = candidates.reduce((a, b) => (wr(b.base) > wr(a.base) ? b : a));
    const comparative = candidates.find((c) => c.pos === 'adj' && c.irregular);
    if (comparative) return comparative.base;
    // A participle that is also an adjective (AMAZED, EXISTING) is the verb's.
    const participle = candidates.find((c) => c.pos === 'verb' && !c.irregular && /(ed|ing)$/.test(form));
    if (participle && !wordnet.has(form, 'noun') && !wordnet.has(form, 'verb')) {
      return candidates.filter((c) => c.pos === 'verb').reduce((a, b) => (wr(b.base) > wr(a.base) ? b : a)).base;
    }
    if (wr(form) > 0) return wr(form) >= OWN_SHARE * Math.max(sp(form), bk(form)) ? form : best.base;
    // Where the written list lacks the lemma, WordNet's tagged texts tell
    // whether it is a word in use (EVENING, against the verb EVEN) or mostly
    // the base's form (VALUES, LEADERS, PLACED, LED the diode): its own senses
    // must be tagged at least as often as the base.
    const own = wordnet.tagCount(form);
    const base = Math.max(...candidates.filter((c) => c.base === best.base).map((c) => wordnet.tagCount(c.base, c.pos)));
    return own >= 3 && own >= base ? form : best.base;
  }

  // A regular form far rarer than another form of the same base and ending,
  // or than an irregular form of the base, is a slip or a child's form:
  // HAVEING (having), PUTING (putting), SAYED (said), CHILDS (children).
  const formUse = (w) => Math.max(sp(w), bk(w));
  // An irregular form stands in for the regular endings of its own slot
  // only: LOST rivals LOSED, never LOSES.
  const NOUN_PLURALS = RULES_ENDINGS.noun;
  const irregularSlots = (form, pos) => {
    if (pos === 'noun') return NOUN_PLURALS;
    if (pos === 'verb') return [form.endsWith('ing') ? 'ing' : 'ed'];
    return [/st$/.test(form) ? 'est' : 'er'];
  };
  const rivals = new Map();  // "base pos slot" -> most frequent use
  for (const form of forms) {
    for (const c of inflectionBases(form)) {
      const keys = (c.irregular ? irregularSlots(form, c.pos) : [c.slot]).map((slot) => `${c.base} ${c.pos} ${slot}`);
      for (const key of keys) rivals.set(key, Math.max(rivals.get(key) || 0, formUse(form)));
    }
  }
  const isSlip = (form) => {
    if (wordnet.isLemma(form) || commonUse(written.get(form)) >= 1) return false;
    const bases = inflectionBases(form).filter((c) => wordnet.has(c.base, c.pos));
    return bases.length > 0 && !bases.some((c) => c.irregular) &&
           bases.every((c) => formUse(form) * 20 < (rivals.get(`${c.base} ${c.pos} ${c.slot}`) || 0));
  };

  const nodeOfForm = new Map();
  for (const form of forms) if (isWord(form) && !isSlip(form)) nodeOfForm.set(form, nodeOf(form));

  // British and American spellings of one word (COLOUR and COLOR, REALISE
  // and REALIZE, CENTRE and CENTER) are one family when WordNet has them in
  // one synset: the rarer spelling's parent is the more frequent one.
  const use = (w) => Math.max(sp(w), bk(w)) + wr(w);
  function spellingOf(word) {
    for (const [from, to] of SPELLINGS) {
      for (let at = word.indexOf(from); at >= 0; at = word.indexOf(from, at + 1)) {
        const other = word.slice(0, at) + to + word.slice(at + from.length);
        if (!isWord(other) || !wordnet.shareSynset(word, other)) continue;
        // The spelling that has a base of its own leads; else the more frequent.
        if (derivationParentOf(other) || use(other) > use(word) || (use(other) === use(word) && other < word)) return other;
      }
    }
    return null;
  }

  // Derivation: a node's parent is a shorter word that one of its two most
  // frequent senses links to, with an affix between them; a negative prefix
  // needs an antonym link, another prefix a gloss that names the base.
  const parentMemo = new Map();
  function derivationParentOf(word) {
    if (parentMemo.has(word)) return parentMemo.get(word);
    let parent = null;
    if (!closedHead.has(word) && !Object.hasOwn(CLOSED_FAMILIES, word)) {
      const targets = [];
      for (const link of wordnet.links(word, ['+', '\\', '!', '<'])) {
        if (link.rank > 1 || !isWord(link.word) || link.word === word) continue;
        const a = affixBetween(word, link.word);
        if (!a) continue;
        if (a.negative !== (wordnet.links(word, ['!']).some((l) => l.word === link.word))) continue;
        targets.push(link.word);
      }
      for (const pos of ['verb', 'noun', 'adj']) {
        for (const prefix of ['re', 'mis', 'pre', 'over', 'under', 'co', 'de', 'sub', 'inter']) {
          const base = word.slice(prefix.length);
          if (!word.startsWith(prefix) || base.length < 3 || !wordnet.has(base, pos) || !isWord(base)) continue;
          if (new RegExp(`\\b${base}\\b`).test(wordnet.firstGloss(word, pos))) targets.push(base);
        }
      }
      // A regular inflection's family is its base's: UNSTRUCTURED goes where
      // STRUCTURED is, with STRUCTURE (but FOUNDATION not with FOUND, of FIND).
      const familyWord = (t) => {
        const node = nodeOfForm.get(t);
        return node && inflectionBases(t).some((c) => c.base === node && !c.irregular) ? node : t;
      };
      for (const t of targets.map(familyWord)) {
        if (t !== word && (!parent || wr(t) > wr(parent))) parent = t;
      }
    }
    parentMemo.set(word, parent);
    return parent;
  }
  const spellingMemo = new Map();
  function parentOf(word) {
    const parent = derivationParentOf(word);
    if (parent) return parent;
    if (!spellingMemo.has(word)) spellingMemo.set(word, spellingOf(word));
    return spellingMemo.get(word);
  }
  const ancestors = (word) => {
    const seen = [word];
    for (let p = parentOf(word); p && !seen.includes(p); p = parentOf(p)) seen.push(p);
    return seen;
  };
  const rootOf = (word) => ancestors(word).at(-1);

  const families = new Map();  // root -> { forms, nodes }
  for (const [form, node] of nodeOfForm) {
    const root = rootOf(node);
    if (!families.has(root)) families.set(root, { forms: [], nodes: new Set() });
    const f = families.get(root);
    f.forms.push(form);
    for (const w of ancestors(node)) f.nodes.add(w);
  }

  const byFrequency = (a, b) => b.n - a.n || (a.word < b.word ? -1 : a.word > b.word ? 1 : 0);
  const ranked = [];
  for (const [root, { forms: members, nodes }] of families) {
    const writtenPm = [...nodes].reduce((s, w) => s + wr(w), 0);
    const spokenPm = members.reduce((s, w) => s + sp(w), 0);
    const booksPm = members.reduce((s, w) => s + bk(w), 0);
    // The written list lacks some lemmas and some classes of others (THUS,
    // POLICY, VALUE the noun). Where its figure is under a third of the books'
    // the family is ranked by the other two alone, by their geometric mean.
    const writtenKnown = writtenPm * 3 >= booksPm;
    const sources = writtenKnown ? [writtenPm, spokenPm, booksPm] : [Math.sqrt(spokenPm * booksPm)];
    const ordered = members.map((w) => ({ word: w, n: Math.max(sp(w), bk(w)) })).sort(byFrequency);
    // The root heads its family, unless it is hardly used beside the family's
    // most frequent word of its own: FISCAL heads FISC's family, TELEVISION
    // TELEVISE's.
    // Without the root among its forms, that word heads it too.
    const own = ordered.find((m) => nodeOfForm.get(m.word) === m.word);
    const rootUse = Math.max(sp(root), bk(root)) + wr(root);
    const hardlyUsed = own && own.word !== root && rootUse < 1 && rootUse * 20 < own.n + wr(own.word);
    const head = members.includes(root) && !hardlyUsed ? root : (own || ordered[0]).word;
    ranked.push({
      word: head,
      forms: ordered.map((m) => m.word).filter((w) => w !== head),
      n: median(sources),
      range: [writtenPm, spokenPm, booksPm].filter((s) => s > 0).length,
      sources,
    });
  }
  ranked.sort((a, b) => b.n - a.n || b.range - a.range || (a.word < b.word ? -1 : a.word > b.word ? 1 : 0));

  const rankedBy = (set) => [...set].map((w) => ({ word: w, n: anyUse(w) })).sort(byFrequency);
  return { ranked, names: rankedBy(names), marginal: rankedBy(marginal), wordForms: new Set(nodeOfForm.keys()) };
}

module.exports = { build };
