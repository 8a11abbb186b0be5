// Sorts the forms of the sources into word families, names and marginal
// words, at the one family level of level.js: every inflection of a word by
// rule (but the few of OWN_INFLECTIONS), the affixes of RULE_SUFFIXES and
// RULE_PREFIXES by rule, other affixes where WordNet links the two words,
// spelling variants by their patterns; the opaque pairs stay apart.
'use strict';

const { inflectionBases, affixBetween, regularForms, RULES_ENDINGS, verbExceptions, adjectiveExceptions,
        nounExceptions } = require('./morphology');
const { commonUse, nameUse } = require('./sources');
const level = require('./level');

// Contraction parts that are not words on their own: durad's reading splits
// "didn't" into DIDN and T, "I've" into I and VE. All of them alike are
// marginal words. (CAN, WON and HAVEN are words of their own.)
const CONTRACTION_PARTS = ['didn', 'doesn', 'don', 'isn', 'wasn', 'weren', 'aren', 'hasn', 'hadn', 'couldn', 'wouldn',
                           'shouldn', 'mustn', 'needn', 'mightn', 'shan', 'ain', 'oughtn', 'daren',
                           've', 'll', 're', 's', 't', 'd', 'm'];
// A contraction written without its apostrophe (HES, THERES, DONT, YOURE) is
// a marginal word. Each ending goes with the words it contracts, so WHOM
// (who + m) and WORE (wo + re) are words.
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
// Spoken spellings and interjections the written list does not class as
// such (subtitles write them with a capital, as they begin a sentence, so
// without this table some would pass for names).
const INFORMAL = ['okay', 'ok', 'gonna', 'wanna', 'gotta', 'kinda', 'sorta', 'dunno', 'lemme', 'gimme', 'ya', 'yep',
                  'yup', 'nope', 'hey', 'uh', 'huh', 'whoa', 'ahh', 'ohh', 'mmm', 'uhh', 'hmmm', 'shh', 'er', 'erm',
                  'haha', 'hahaha', 'hah', 'heh', 'hehe', 'jeez', 'geez', 'whew', 'phew', 'yikes', 'duh', 'gotcha',
                  'ugh', 'argh', 'aargh', 'aw', 'aww', 'ahem', 'psst', 'tsk', 'mhm', 'mm', 'hm', 'uhm', 'umm', 'ooh',
                  'oops', 'whoops', 'yay', 'ow', 'ouch', 'oi', 'meh', 'eh', 'ah', 'aah', 'outta', 'y', 'yo', 'yah',
                  'nah', 'lol', 'omg', 'woah', 'wow', 'hooray', 'hurray', 'gosh', 'golly', 'blah',
                  'doh', 'ha', 'hoo', 'whee', 'yippee', 'ew', 'eww', 'yuck',
                  // and the spellings of chat and text messages
                  'lmao', 'lmfao', 'rofl', 'btw', 'idk', 'tbh', 'imo', 'imho', 'brb', 'ttyl', 'ur', 'pls', 'plz',
                  'thx', 'tryna', 'finna', 'coz', 'cuz', 'cos', 'wat', 'wot', 'yall', 'hafta', 'oughta', 'shoulda',
                  'coulda', 'woulda', 'musta', 'hahahaha', 'hehehe', 'xoxo', 'kk', 'woo', 'woohoo', 'whoo', 'oooh',
                  'ohhh', 'ahhh', 'awww', 'ughh', 'gah', 'pfft', 'shhh', 'uhhh', 'ummm', 'mmmm', 'grr', 'arrgh',
                  'yada', 'zzz', 'leh', 'lah', 'lor', 'tmr', 'gon', 'dun', 'jus', 'ppl', 'cya', 'luv', 'gud', 'nite'];
// Titles before names, written short.
const TITLES = ['mr', 'mrs', 'ms', 'messrs', 'mme', 'mlle', 'dr', 'jr', 'sr', 'mssrs'];
// Roman numerals of I, V and X (II, IV, XII); none is an English word.
const isRomanNumeral = (w) => w.length >= 2 && /^x{0,3}(ix|iv|v?i{0,3})$/.test(w);
// Abbreviations written as words, which the sources list as forms (Hon.,
// dept., approx.), and EM of 'em.
const ABBREVIATIONS = ['em', 'alt', 'dod', 'com', 'op', 'hon', 'bo', 'im', 'cal', 'oz', 'tel', 'nom', 'vol', 'vols', 'reg', 'int', 'fi',
                       'cha', 'hms', 'hee', 'ns', 'lib', 'lbs', 'comm', 'poly', 'capt', 'vin', 'chem', 'ly', 'gov',
                       'rec', 'nl', 'gt', 'dum', 'aux', 'det', 'def', 'ib', 'diff', 'ers', 'aka', 'ep', 'multi',
                       'edn', 'maj', 'doo', 'ust', 'approx', 'dept', 'mis', 'ju', 'num', 'yer', 'parti', 'soc',
                       'uns', 'div', 'ment', 'hist', 'cit', 'proc', 'univ', 'acad', 'dir', 'ver', 'str', 'exp', 'fac',
                       'cir', 'arg', 'toc', 'pf', 'sk', 'ry', 'ber', 'ke', 'ei', 'ao', 'iu', 'uss', 'edu', 'llc', 'cn',
                       'tf', 'ul', 'ser', 'bei', 'pre', 'dont', 'til', 'pdf', 'php', 'xml', 'ieee', 'rfc', 'iso',
                       'etc', 'misc', 'esp', 'pp', 'ed', 'eds', 'fig', 'figs', 'ref', 'refs', 'intl', 'natl', 'govt',
                       'asst', 'assoc', 'inc', 'corp', 'ltd', 'co', 'bros', 'ave', 'blvd', 'rd', 'mt', 'ft', 'sq',
                       'cm', 'mm', 'km', 'kg', 'mg', 'ml', 'hr', 'hrs', 'min', 'mins', 'sec', 'secs', 'wk', 'yr',
                       'yrs', 'no', 'nos'].filter((w) => !['no', 'min', 'sec', 'ed', 'ref', 'fig', 'co', 'inc'].includes(w));
// Words that are parts of names only (Sri LANKAN, Puerto RICAN, RHODE Island).
const NAME_PARTS = ['laos', 'lankan', 'rican', 'rhode', 'peters', 'lori', 'conner', 'zhang', 'kerala', 'santo', 'leone',
                    'aviv', 'lanka', 'costa', 'rica', 'puerto', 'hong', 'kong', 'sri', 'los', 'angeles', 'delhi'];
// Foreign words, parts of foreign phrases (in vitro, bona fide, du jour,
// per se) and Latin abbreviations that the sources list as forms of English.
// Words that English has taken (VICE, COUP, CUISINE, PRO, CON) are not here.
const FOREIGN = ['da', 'se', 'en', 'que', 'du', 'vitro', 'bona', 'fide', 'facto', 'versa', 'quo', 'jour', 'garde',
                 'der', 'por', 'della', 'tu', 'mas', 'bien', 'casa', 'coli', 'dem', 'nos', 'nicht', 'moi', 'faire',
                 'deux', 'comme', 'fait', 'sans', 'dei', 'ami', 'kung', 'la', 'le', 'les', 'el', 'los', 'las', 'il',
                 'di', 'von', 'des', 'und', 'ich', 'sie', 'ist', 'das', 'je', 'ne', 'pas', 'vous', 'nous',
                 'oui', 'merci', 'mon', 'mi', 'te', 'si', 'tres', 'muy', 'bueno', 'gracias', 'hola', 'senor',
                 'senora', 'et', 'al', 'ibid', 'sic', 'passim', 'cf', 'etc', 'eg', 'ie', 'viz', 'ing', 'qua',
                 'hoc', 'infinitum', 'nauseam', 'priori', 'posteriori', 'fortiori', 'mea', 'culpa', 'ipso',
                 'operandi', 'vivendi', 'grata', 'populi', 'raison', 'etre', 'voila', 'deja', 'vu', 'joie',
                 'vivre', 'laissez', 'rigueur', 'haute', 'ol', 'ot', 'ter', 'tha', 'yu', 'af', 'om', 'bom', 'femme',
                 'noir', 'trois', 'mano', 'palazzo', 'prix', 'bono', 'cetera', 'arte', 'dans', 'une', 'ein', 'eine',
                 'ou', 'zur', 'zum', 'verlag', 'histoire', 'historia', 'geschichte', 'nacional', 'institut', 'avec',
                 'deutsch', 'acta', 'vivo', 'shri', 'aux', 'au', 'est', 'sur', 'qui', 'dei', 'uno',
                 'una', 'ad', 'hoc', 'nada', 'bani'].filter((w) => !['est', 'ad'].includes(w));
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
  other: ['others'],
  // The word rules read O'CLOCK and MA'AM whole, as OCLOCK and MAAM: a list
  // line of O'CLOCK would read O where the rules are not used.
  clock: ['oclock'], madam: ['maam'],
};

// Spelling variants, both ways: [one, other, the endings after it where the
// spelling alone makes two words one (null: only where WordNet has both in
// one synset), the letters before it at least]. TRAVELLER and TRAVELER are
// variants, FILLED and FILED not: the double L needs a base of two
// syllables before it.
const twoSyllables = (w) => (w.match(/[aeiouy]+/g) || []).length >= 2;
const SPELLINGS = [
  ['our', 'or', /^(s|ed|ing|ful|fully|able|ably|ite|ites|less|ist|ists|er|ers|ism|)$/, 2],
  ['is', 'iz', /^(e|es|ed|er|ers|ing|ation|ations|ational|able)$/, 3],
  ['ys', 'yz', /^(e|es|ed|er|ers|ing)$/, 3],
  ['tre', 'ter', /^(s|d|)$/, 2], ['bre', 'ber', /^(s|)$/, 3],
  ['ll', 'l', /^(ed|ing|er|ers|or|ors|ery|ment|ments|ful|fully|)$/, 3, twoSyllables],
  ['ogue', 'og', /^(s|)$/, 3], ['ence', 'ense', /^(s|)$/, 3], ['gement', 'gment', /^(s|)$/, 2],
  ['wards', 'ward', /^$/, 2], ['ae', 'e', null, 1], ['oe', 'e', null, 1],
].flatMap(([a, b, tail, before, stem]) => {
  const where = (w, at, from) => !!tail && at >= before && tail.test(w.slice(at + from.length)) &&
                                 (!stem || stem(w.slice(0, at)));
  return [[a, b, where], [b, a, where]];
});


// The median; of an even number of values, the geometric mean of the middle two.
function median(values) {
  const s = [...values].sort((a, b) => a - b);
  const m = Math.floor(s.length / 2);
  return s.length % 2 ? s[m] : Math.sqrt(s[m - 1] * s[m]);
}

// The written list lemmatises some forms to a stem that is no word: DEPLOYE
// (deployed), BUZ (buzzed), FORCEP, HERPE, SPHINCT, CALORY. Each such lemma
// that WordNet lacks, with one WordNet lemma among its repairs, gives its uses
// to that lemma.
function repairStems(written, wordnet) {
  for (const [w, classes] of [...written]) {
    if (wordnet.isLemma(w) || w.length < 3) continue;
    const repairs = [w.slice(0, -1), w + w.at(-1), w + 's', w + 'es', w + 'er', w.replace(/y$/, 'ie'), w + 'e']
      .filter((r) => r !== w && wordnet.isLemma(r));
    if (repairs.length !== 1 || !(w.endsWith('e') || repairs[0].length > w.length)) continue;
    const to = written.get(repairs[0]) || {};
    for (const [c, n] of Object.entries(classes)) to[c] = (to[c] || 0) + n;
    written.set(repairs[0], to);
    written.delete(w);
  }
}

function build({ wordnet, written, spoken, books, web, firstNames, instances }) {
  repairStems(written, wordnet);
  // Every form any source has, to tell an inflection that is in use.
  const attested = new Set([...spoken.byForm.keys(), ...books.keys(), ...web.keys(), ...written.keys()]);
  const forms = new Set();
  for (const w of spoken.byForm.keys()) forms.add(w);
  for (const w of books.keys()) forms.add(w);
  for (const [w, classes] of written) if (commonUse(classes) + nameUse(classes) > 0) forms.add(w);
  // Forms only the books list has, and rarely, are mostly foreign words and
  // misspellings (ACTES, ARMES).
  // Forms that are no lemma and rare in both lists of forms are mostly
  // slips (GOS, MUSICS).
  for (const w of [...forms]) {
    const lemma = wordnet.isLemma(w) || written.has(w);
    const booksOnly = !spoken.byForm.has(w) && !written.has(w) && !wordnet.isLemma(w);
    const rare = Math.max((spoken.byForm.get(w) || { perMillion: 0 }).perMillion, books.get(w) || 0) < 0.1;
    if (w.length > 30 || (booksOnly && (books.get(w) || 0) < 1) || (!lemma && rare)) forms.delete(w);
  }
  for (const w of [...CONTRACTION_PARTS, ...CALENDAR_ABBREVIATIONS]) forms.add(w);
  for (const members of Object.values(CLOSED_FAMILIES)) for (const w of members) forms.add(w);
  // The tables' marginal words are forms however rare the sources find them.
  for (const w of [...INFORMAL, ...TITLES, ...FOREIGN, ...ABBREVIATIONS]) if (/^[a-z]+$/.test(w)) forms.add(w);
  // Abbreviations of the web list (NYC, NBA, BTW): forms without a vowel, of up to five letters.
  for (const [w, pm] of web) if (w.length <= 5 && !/[aeiouy]/.test(w) && pm >= 0.3) forms.add(w);

  const sp = (w) => (spoken.byForm.get(w) || { perMillion: 0 }).perMillion;
  const bk = (w) => books.get(w) || 0;
  const wb = (w) => web.get(w) || 0;
  const wr = (w) => commonUse(written.get(w)) + (CALENDAR.includes(w) ? nameUse(written.get(w)) : 0);
  const anyUse = (w) => Math.max(sp(w), bk(w), wr(w), nameUse(written.get(w)));

  const hasCommonClass = (w) => wordnet.has(w, 'adj') || wordnet.has(w, 'adv');
  const hasCommonSense = (w) => wordnet.isLemma(w) && !wordnet.onlyInstances(w);
  // Names: the written list's proper-noun uses outweigh its common ones and
  // the spoken list writes the form with a capital. Its common uses decide
  // where they are present (it lacks some lemmas); a word WordNet has as an
  // adjective or adverb, or as a noun or verb but for the lists' evidence, is a word.
  function isName(w) {
    if (CALENDAR.includes(w) || w === 'i' || w === 'a') return false;
    if (NAME_PARTS.includes(w)) return true;
    const classes = written.get(w);
    const common = commonUse(classes);
    const proper = nameUse(classes);
    if (common >= 1 && common >= proper) return false;
    // A common word of the lexicon is a word though it is a name more often
    // (JERSEY, IVY, ROBIN, BASIL, CHEDDAR), when its common uses are at least
    // a twentieth of its uses as a name: JOHN (the toilet) is not.
    // The written list rounds to whole uses in a million: a common noun or
    // adjective it lists at 0 is used, under half a time (CHEDDAR).
    const listed = !!classes && (Object.hasOwn(classes, 'NoC') || Object.hasOwn(classes, 'Adj'));
    if (hasCommonSense(w) && listed && Math.max(common, 0.25) * 20 >= proper) return false;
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
  // An abbreviation WordNet spells out (UFO, CEO, FBI: the initials of a name
  // in one of its synsets), a chemical symbol (CU, FE) or a letter of an
  // alphabet (CHI, PSI), of up to five letters and no other class.
  const initials = (name) => name.split(/[_-]/).filter((p) => p && !['of', 'and', 'the', 'for', 'in', 'on'].includes(p))
    .map((p) => p[0]).join('');
  function isAbbreviation(w) {
    if (w.length > 5 || ['verb', 'adj', 'adv'].some((pos) => wordnet.has(w, pos)) || inflectsWord(w)) return false;
    // Pronouns and the like that WordNet has only as such nouns: IT (information technology), WHO, HE (helium).
    const classes = written.get(w) || {};
    if (['Pron', 'Det', 'DetP', 'Prep', 'Conj', 'VMod', 'Verb', 'Adv', 'Adj', 'Int'].some((c) => (classes[c] || 0) >= 1)) return false;
    const synsets = wordnet.nounSynsets(w);
    return synsets.length > 0 && synsets.every((s) => s.words.some((x) => x.includes('_') && initials(x) === w) ||
      s.words.some((x) => x.startsWith('atomic_number_')) || /^the \w+ letter of the \w+ alphabet/.test(s.gloss));
  }
  // Marginal words: contraction parts, letters, interjections, abbreviations.
  function isMarginal(w) {
    if (CONTRACTION_PARTS.includes(w) || INFORMAL.includes(w) || CALENDAR_ABBREVIATIONS.includes(w)) return true;
    if (TITLES.includes(w) || FOREIGN.includes(w) || ABBREVIATIONS.includes(w) || isRomanNumeral(w)) return true;
    if (isAbbreviation(w)) return true;
    // A contraction written without its apostrophe (DIDNT, THATS, YOURE) that is no word.
    if (isBareContraction(w) && !wordnet.isLemma(w) && !inflectsWord(w)) return true;
    if (w.length === 1) return w !== 'a' && w !== 'i';
    if (CORE_INTERJECTIONS.includes(w)) return false;
    const classes = written.get(w);
    // A word WordNet has as an adjective, adverb or verb, or an inflection of
    // one (CHEERS), is no interjection or abbreviation.
    if (['adj', 'adv', 'verb'].some((pos) => wordnet.has(w, pos)) || inflectsWord(w)) return false;
    const interjection = classes && (classes.Int || 0) > commonUse(classes) - (classes.Int || 0);
    if (interjection) return true;
    const evidence = wr(w) >= 1 || sp(w) >= 1 || wb(w) >= 0.3;
    if (!/[aeiouy]/.test(w)) return evidence;
    const e = spoken.byForm.get(w);
    return !!e && e.perMillion >= 1 && e.allCapitals > e.perMillion / 2;
  }

  const names = new Set();
  const marginal = new Set();
  const closedForms = new Set(Object.values(CLOSED_FAMILIES).flat());
  for (const w of forms) {
    if (closedForms.has(w)) continue;
    if (isMarginal(w)) marginal.add(w);
    else if (isName(w)) names.add(w);
  }
  const isWord = (w) => !names.has(w) && !marginal.has(w);

  // Each form's node: the lemma whose word it is.
  const closedHead = new Map();
  for (const [head, members] of Object.entries(CLOSED_FAMILIES)) for (const m of members) closedHead.set(m, head);
  // Every inflection joins its base by rule, regular or irregular, but the
  // few words of their own in level.OWN_INFLECTIONS (NEWS, GROUND, ROSE). A
  // regular inflection needs a base of its class in WordNet (an adverb
  // compares as an adjective: SOONER), or, for a form WordNet lacks, a base
  // that is a word (WEBSITES, TEXTING, EMAILS); and a base in use: a form
  // fifty times as frequent as its base is a word of its own (DURING is no
  // form of DURE, RATHER none of RATHE).
  const use = (w) => Math.max(sp(w), bk(w), wb(w)) + wr(w);
  const irregularPlural = new Set(Object.keys(nounExceptions));
  function nodeOf(form) {
    if (closedHead.has(form)) return closedHead.get(form);
    if (OWN_COMPARATIVES.includes(form)) return form;
    const barred = Object.hasOwn(level.OWN_INFLECTIONS, form) ? level.OWN_INFLECTIONS[form] : null;
    const inClass = (c) => wordnet.has(c.base, c.pos) || (c.pos === 'adj' && c.base.length >= 4 && wordnet.has(c.base, 'adv'));
    const valid = (c) => {
      if (c.base === form || c.base === barred || !isWord(c.base) || !forms.has(c.base)) return false;
      if (c.irregular) return wordnet.has(c.base, c.pos);
      // No plural of a plural: GENTLEMENS, CHILDRENS are possessives written without their apostrophe.
      if (c.pos === 'noun' && c.base !== 'people' &&
          (irregularPlural.has(c.base) || (/men$/.test(c.base) && forms.has(c.base.replace(/men$/, 'man'))))) return false;
      // Function words take no regular endings: ARES is no plural of ARE, nor INNER a comparison of IN.
      // (A past or participle may be far more used than its verb: BEWILDERED, BEWILDER.)
      if (use(form) > 50 * use(c.base) && !(c.pos === 'verb' && /(ed|ing)$/.test(c.slot))) return false;
      if (level.FUNCTION_WORDS.has(c.base) && c.pos !== 'verb' &&
          !['can', 'will', 'up', 'down', 'out', 'must', 'being'].includes(c.base)) {
        return false;
      }
      // A word of one syllable that ends in a vowel and a consonant doubles it:
      // CANED is of CANE, not CAN (CANNED), HOPED of HOPE.
      if (form === c.base + c.slot && /^(ed|ing|er|est)$/.test(c.slot) &&
          /^[^aeiou]*[aeiou][bcdfgklmnprstvz]$/.test(c.base)) return false;
      // A verb of its own is no form of another: SEED is not of SEE, FEED not of FEE.
      if (c.pos === 'verb' && wordnet.has(form, 'verb')) return false;
      // No comparison of a comparison (BESTER is no form of BEST), and one
      // only where the other degree is in use too (MALER, without MALEST, is none).
      if (c.pos === 'adj' && Object.hasOwn(adjectiveExceptions, c.base)) return false;
      if (c.pos === 'adj') {
        const degrees = regularForms(c.base, 'adj').map((r) => r.form);
        if (!degrees.includes(form) || !degrees.every((d) => d === form || forms.has(d))) return false;
      }
      // A noun or verb of its own is no comparison (OFFER is not of OFF, NUMBER
      // not of NUMB) unless its base compares in use: LOWER, with LOWEST, is of LOW.
      const superlative = c.slot === 'er' && regularForms(c.base, 'adj').find((r) => r.form.endsWith('est'));
      if (c.pos === 'adj' && ['noun', 'verb'].some((p) => wordnet.has(form, p)) &&
          !wordnet.has(form, 'adj') && !wordnet.has(form, 'adv') &&
          !(superlative && forms.has(superlative.form) && sp(superlative.form) >= 0.5)) return false;
      // A form WordNet lacks inflects a word WordNet lacks (WEBSITES, BLOGGED),
      // or a noun as a verb (TEXTING, TASKED).
      if (inClass(c)) return true;
      if (c.pos === 'adj' || level.FUNCTION_WORDS.has(c.base)) return false;
      if (inflectionBases(c.base).some((b) => b.irregular)) return false;  // SOLIS is no plural of SOLI
      return !wordnet.isLemma(form) && (!wordnet.isLemma(c.base) ||
             (c.pos === 'verb' && wordnet.has(c.base, 'noun') && !wordnet.has(c.base, 'adj')));
    };
    const candidates = inflectionBases(form).filter(valid);
    if (candidates.length === 0) return form;
    // Irregular forms first (WENT, BETTER), then bases of the form's class,
    // then the most used base.
    const score = (c) => (c.irregular ? 2e9 : 0) + (inClass(c) ? 1e9 : 0) + use(c.base);
    return candidates.reduce((a, b) => (score(b) > score(a) ? b : a)).base;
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

  // A form of a form is of the word: BEINGS of BEING of BE, SHOTS of SHOT of
  // SHOOT. But a verb's form of a verb that is itself an irregular form of
  // another stays with that verb: BORED and BORING are of BORE, not BEAR,
  // FOUNDS of FOUND (establish), not FIND.
  for (const [form, node] of nodeOfForm) {
    const next = nodeOfForm.get(node);
    if (!next || next === node) continue;
    const irregularStep = inflectionBases(node).some((c) => c.base === next && c.irregular);
    const verbStep = wordnet.has(node, 'verb') && inflectionBases(form).some((c) => c.base === node && c.pos === 'verb');
    if (level.OWN_INFLECTIONS[form] === next || (irregularStep && verbStep)) continue;
    nodeOfForm.set(form, next);
  }
  addInflections();

  // The forms of a word that no source lists, made by rule: a verb's -s,
  // -ed and -ing wherever the spelling is certain (TASKS, TASKED, TASKING);
  // a noun's plural and an adjective's comparison where a source uses them
  // (WEBSITES, EMAILS). Then the -in forms of -ing words (GOIN, NOTHIN) and
  // the accented spellings of words (CAFÉ with CAFE).
  function addInflections() {
    // Verbs with an irregular form (GO, WENT) get only the forms the sources use.
    const irregular = new Set(Object.entries(verbExceptions)
      .filter(([f, b]) => typeof b === 'string' && !regularForms(b, 'verb').some((r) => r.form === f)).map(([, b]) => b));
    const add = (form, node) => {
      if (form.length > 30 || nodeOfForm.has(form) || names.has(form) || marginal.has(form)) return;
      if (Object.hasOwn(level.OWN_INFLECTIONS, form) && level.OWN_INFLECTIONS[form] === node) return;
      if (isSlip(form)) return;  // CHILDS beside CHILDREN, GOODER beside BETTER
      nodeOfForm.set(form, node);
    };
    // A source's use of at least 0.1 in a million words, as for every form (README.md, Method 1).
    const used = (w) => Math.max(sp(w), bk(w), wb(w)) >= 0.1 || wr(w) > 0;
    const spokenOrBooks = (w) => Math.max(sp(w), bk(w)) >= 0.1;
    for (const node of [...new Set(nodeOfForm.values())]) {
      if (!nodeOfForm.has(node) || closedHead.has(node) || Object.hasOwn(CLOSED_FAMILIES, node) ||
          level.FUNCTION_WORDS.has(node)) continue;
      const known = wordnet.isLemma(node);
      for (const pos of ['noun', 'verb', 'adj']) {
        if (!(known ? wordnet.has(node, pos) : pos === 'noun')) continue;
        const made = regularForms(node, pos);
        for (const { form, certain } of made) {
          // An adjective compares where the sources use both degrees (BIGGER and BIGGEST), not MALER.
          const other = pos === 'adj' && made.find((f) => f.form !== form);
          if (other && !(attested.has(other.form) && used(other.form))) continue;
          // A verb of one syllable in T or D may keep its form in the past (LET, SET, SHED): its -ed only where used.
          const unchangedPast = pos === 'verb' && /^[^aeiouy]*[aeiouy]+[td]$/.test(node) && form.endsWith('ed');
          // Unused forms only of a verb WordNet's texts use as one (not ALLOWANCED of ALLOWANCE).
          const verbInUse = wordnet.tagCount(node, 'verb') >= 1;
          if ((pos === 'verb' && certain && verbInUse && !irregular.has(node) && !unchangedPast) ||
              (attested.has(form) && used(form))) {
            add(form, node);
          }
        }
      }
    }
    for (const [form, node] of [...nodeOfForm]) {
      const g = form.slice(0, -1);
      const ingWord = node !== form || ['nothing', 'something', 'anything', 'everything'].includes(form);
      if (!form.endsWith('ing') || form.length < 5 || !ingWord || wordnet.isLemma(g) || !spokenOrBooks(g)) continue;
      // AGIN (against) is a word of its own, no -in form of AGING.
      const closedClass = ['Prep', 'Adv', 'Conj', 'Pron', 'Det'].some((c) => Object.hasOwn(written.get(g) || {}, c));
      if (commonUse(written.get(g)) >= 1 || closedClass || level.NOT_IN_FORMS.includes(g) || names.has(g) || marginal.has(g)) continue;
      if (!nodeOfForm.has(g) || nodeOfForm.get(g) === g) nodeOfForm.set(g, node);
    }
    const plain = (w) => w.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    for (const w of level.ACCENTED) if (nodeOfForm.has(plain(w))) add(w, nodeOfForm.get(plain(w)));
  }

  // Spelling variants of one word are one family: British and American
  // spellings (COLOUR and COLOR, REALISE and REALIZE, CENTRE and CENTER,
  // TRAVELLER and TRAVELER, JUDGEMENT and JUDGMENT, TOWARDS and TOWARD). The
  // patterns whose spelling alone could make another word (AE or OE for E)
  // need WordNet to have the two in one synset. The rarer spelling's parent
  // is the more frequent one, or the one that has a base of its own.
  function spellingOf(word) {
    for (const [from, to, where] of SPELLINGS) {
      for (let at = word.indexOf(from); at >= 0; at = word.indexOf(from, at + 1)) {
        const other = word.slice(0, at) + to + word.slice(at + from.length);
        if (other === word || !isWord(other) || !nodeOfForm.has(other)) continue;
        if (!where(word, at, from) && !wordnet.shareSynset(word, other)) continue;
        // At a word's end a double L or an -RE is a variant only of a word
        // of the lexicon: FULFIL and FULFILL, THEATRE and THEATER; not
        // CAREFULL, VOTRE or TIMBRE.
        if (at + from.length === word.length && /^(ll|l|tre|ter|bre|ber)$/.test(from) &&
            !(wordnet.isLemma(word) && wordnet.isLemma(other))) continue;
        if (level.NOT_VARIANTS.some(([x, y]) => (x === word && y === other) || (x === other && y === word))) continue;
        const otherNode = nodeOfForm.get(other);
        if (otherNode === nodeOfForm.get(word)) continue;
        if (derivationParentOf(other) || use(other) > use(word) || (use(other) === use(word) && other < word)) return otherNode;
      }
    }
    return null;
  }

  // Derivation: a node's parent is a shorter word that one of its four most
  // frequent senses links to, with an affix between them; a negative prefix
  // needs an antonym link, another prefix a gloss that names the base.
  const parentMemo = new Map();
  function derivationParentOf(word) {
    if (parentMemo.has(word)) return parentMemo.get(word);
    let parent = null;
    if (!closedHead.has(word) && !Object.hasOwn(CLOSED_FAMILIES, word)) {
      const targets = [];
      for (const link of wordnet.links(word, ['+', '\\', '!', '<'])) {
        if (link.rank > 3 || !isWord(link.word) || link.word === word) continue;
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
      targets.push(...ruleBases(word));
      if (Object.hasOwn(level.DERIVED, word) && isWord(level.DERIVED[word])) targets.push(level.DERIVED[word]);
      // A regular inflection's family is its base's: UNSTRUCTURED goes where
      // STRUCTURED is, with STRUCTURE (but FOUNDATION not with FOUND, of FIND).
      // An irregular form is followed too (UNKNOWN goes with KNOWN, of KNOW),
      // but not one that is a verb of its own (FOUNDATION with FOUND, not FIND).
      const familyWord = (t) => {
        const node = nodeOfForm.get(t);
        if (!node || node === t) return t;
        return inflectionBases(t).some((c) => c.base === node && !c.irregular) || !wordnet.has(t, 'verb') ? node : t;
      };
      const opaque = (t) => level.OPAQUE.some(([d, b]) => (d === word && b === t) || (d === t && b === word));
      for (const t of targets.filter((t) => !opaque(t)).map(familyWord)) {
        if (t !== word && !opaque(t) && (!parent || use(t) > use(parent))) parent = t;
      }
    }
    parentMemo.set(word, parent);
    return parent;
  }
  // The bases of a word by the affixes joined by rule (level.js): the
  // derived word of a class the affix makes, the base of a class it takes.
  const classesOf = (w) => ['noun', 'verb', 'adj', 'adv'].filter((pos) => wordnet.has(w, pos));
  const baseWord = (b) => b.length >= 3 && isWord(b) && nodeOfForm.has(b);
  function ruleBases(word) {
    const own = classesOf(word);
    const out = [];
    // A base a hundred times rarer than the derived word is no word in use
    // to derive it from (BELLY is not of BEL, RECKLESS not of RECK).
    const inUse = (b) => use(b) * 100 >= use(word);
    for (const { suffix, from, to, minBase = 3, stemEnds, respell } of level.RULE_SUFFIXES) {
      if (!word.endsWith(suffix) || !to.some((pos) => own.includes(pos))) continue;
      const stem = word.slice(0, -suffix.length);
      if (stemEnds && !stemEnds.test(stem)) continue;
      // The base of the class the affix takes first (RIPEN of RIPE the
      // adjective, not RIP), then the stem as it stands before a respelled one
      // (MADNESS of MAD, not MADE); never an irregular form (MADE is of MAKE).
      const stems = respell ? respell(stem) : level.suffixStems(word, suffix);
      const b = from.flatMap((pos) => stems.filter((x) => wordnet.has(x, pos))).find((x) => {
        const node = nodeOfForm.get(x);
        const regular = node === x || inflectionBases(x).some((c) => c.base === node && !c.irregular);
        return x !== word && x.length >= minBase && baseWord(x) && regular && inUse(x);
      });
      if (b) out.push(b);
    }
    for (const { prefix, classes, opposite } of level.RULE_PREFIXES) {
      const b = word.slice(prefix.length);
      if (!word.startsWith(prefix) || !baseWord(b) || !inUse(b)) continue;
      const baseClasses = classesOf(b);
      // A participle (KNOWN, EXPECTED) is an adjective to a prefix.
      if (nodeOfForm.get(b) !== b && /(ed|en|n|ing)$/.test(b)) baseClasses.push('adj');
      if (!classes.some((pos) => own.includes(pos) && baseClasses.includes(pos))) continue;
      if (opposite && !wordnet.links(word, ['!']).some((l) => l.word === b) &&
          !own.some((pos) => /^(not|lacking|without)\b/.test(wordnet.firstGloss(word, pos)))) continue;
      out.push(b);
    }
    return out;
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
  // A family of forms only, none a word of its own, is the forms of a word
  // that went to another family (SPOKES of SPOKE, a form of SPEAK): left out,
  // as no inflection heads a family.
  const ownWords = new Set();
  for (const [form, node] of nodeOfForm) if (form === node) ownWords.add(rootOf(node));
  for (const [form, node] of nodeOfForm) {
    if (!ownWords.has(rootOf(node))) continue;
    const root = rootOf(node);
    if (!families.has(root)) families.set(root, { forms: [], nodes: new Set() });
    const f = families.get(root);
    f.forms.push(form);
    for (const w of ancestors(node)) f.nodes.add(w);
  }

  // The share of a form's uses that are of the common word, not of a name
  // (JERSEY is mostly New Jersey, ROBIN a first name): speech, books and the
  // web count a first name's or a place's uses by that share (its square
  // root, as the written list's rounding understates rare common uses).
  const commonShare = (w) => {
    const classes = written.get(w);
    const common = commonUse(classes), proper = nameUse(classes);
    const namelike = firstNames.has(w) || wordnet.hasInstance(w);
    return namelike && proper > common && !CALENDAR.includes(w) ? Math.sqrt(Math.max(common, 0.25) / (common + proper)) : 1;
  };
  const byFrequency = (a, b) => b.n - a.n || (a.word < b.word ? -1 : a.word > b.word ? 1 : 0);
  const ranked = [];
  for (const [root, { forms: members, nodes }] of families) {
    const writtenPm = [...nodes].reduce((s, w) => s + wr(w), 0);
    const spokenPm = members.reduce((s, w) => s + sp(w) * commonShare(w), 0);
    const booksPm = members.reduce((s, w) => s + bk(w) * commonShare(w), 0);
    // The web list holds the abbreviations, foreign words and names of an
    // encyclopedia's pages (PDF, VERLAG): it counts for a family that WordNet,
    // the written list or speech knows.
    const known = members.some((w) => wordnet.isLemma(w) || wr(w) >= 0.2 || sp(w) >= 0.2);
    const webPm = known ? members.reduce((s, w) => s + wb(w) * commonShare(w), 0) : 0;
    // The written list is of the 1990s and lacks some lemmas and some
    // classes of others (THUS, POLICY, VALUE the noun) and the words of the
    // last decades (WEBSITE, BLOG). Where its figure is under a third of the
    // books' and the web's, the family is ranked by speech, books and the web
    // alone, by their geometric mean.
    // Writing (the median of the three written sources) and speech weigh
    // alike: the family's frequency is their geometric mean. Film and
    // television seldom speak of some words of writing (FISCAL, MOREOVER, APP),
    // so speech counts at least a quarter of writing.
    const writtenKnown = writtenPm * 3 >= Math.min(booksPm, webPm);
    const writing = writtenKnown ? median([writtenPm, booksPm, webPm]) : Math.sqrt(booksPm * webPm);
    const sources = [Math.sqrt(writing * Math.max(spokenPm, writing / 4))];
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
      range: [writtenPm, spokenPm, booksPm, webPm].filter((s) => s > 0).length,
      sources,
    });
  }
  ranked.sort((a, b) => b.n - a.n || b.range - a.range || (a.word < b.word ? -1 : a.word > b.word ? 1 : 0));

  const rankedBy = (set) => [...set].map((w) => ({ word: w, n: anyUse(w) })).sort(byFrequency);
  return { ranked, names: rankedBy(names), marginal: rankedBy(marginal), wordForms: new Set(nodeOfForm.keys()) };
}

module.exports = { build, isBareContraction };
