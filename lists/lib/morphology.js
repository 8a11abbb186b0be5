// The forms a word may be an inflection or a derivation of, by spelling alone;
// whether the lexicon confirms one is decided elsewhere.
'use strict';

const verbExceptions = require('wink-lexicon/src/wn-verb-exceptions.js');
const nounExceptions = require('wink-lexicon/src/wn-noun-exceptions.js');
const adjectiveExceptions = require('wink-lexicon/src/wn-adjective-exceptions.js');

const own = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

// WordNet's detachment rules for regular inflections, by class.
const RULES = {
  noun: [['s', ''], ['ses', 's'], ['xes', 'x'], ['zes', 'z'], ['ches', 'ch'], ['shes', 'sh'], ['men', 'man'], ['ies', 'y']],
  verb: [['s', ''], ['ies', 'y'], ['es', 'e'], ['es', ''], ['ed', 'e'], ['ed', ''], ['ing', 'e'], ['ing', '']],
  adj: [['er', ''], ['est', ''], ['er', 'e'], ['est', 'e']],
};
const EXCEPTIONS = { noun: nounExceptions, verb: verbExceptions, adj: adjectiveExceptions };

// Candidate bases of an inflected form: [{ base, pos }], irregular ones from
// WordNet's exception lists first. Doubled final consonants (stopped, bigger)
// are undone too.
function inflectionBases(form) {
  const out = [];
  for (const pos of ['verb', 'noun', 'adj']) {
    const exceptions = EXCEPTIONS[pos];
    if (own(exceptions, form) && typeof exceptions[form] === 'string' && exceptions[form] !== form) {
      out.push({ base: exceptions[form], pos, irregular: true });
    }
    for (const [ending, replacement] of RULES[pos]) {
      if (!form.endsWith(ending) || form.length - ending.length < 2) continue;
      if (ending === 's' && form.endsWith('ss')) continue;  // ASS, CLASS: no plural of AS or CLA
      const stem = form.slice(0, -ending.length);
      // -es with nothing put back only after a hissing sound or o: GOES, FIXES, not BEES.
      if (pos === 'verb' && ending === 'es' && replacement === '' && !/(s|x|z|ch|sh|o)$/.test(stem)) continue;
      out.push({ base: stem + replacement, pos, slot: ending });
      if (replacement === '' && /([bcdfgklmnprstvz])\1$/.test(stem) && ending !== 's') {
        out.push({ base: stem.slice(0, -1), pos, slot: ending });
      }
    }
  }
  return out;
}

// Affixes up to about level 6 of Bauer and Nation's scale. A suffix lists the
// spellings its base may take once the suffix is off (the stem): as it is,
// with a final e, y for i, a single consonant for a double, and so on.
const SUFFIXES = [
  'ing', 'ings', 'ed', 'ly', 'ness', 'ity', 'ment', 'ation', 'ition', 'ion', 'ful', 'less', 'able', 'ible', 'er', 'or', 'ist', 'ism', 'al',
  'ial', 'ical', 'ic', 'ous', 'ious', 'ive', 'ative', 'ize', 'ise', 'en', 'ish', 'y', 'ance', 'ence', 'ant', 'ent',
  'ery', 'age', 'ship', 'hood', 'dom', 'th', 'ee', 'ess', 'ify', 'ification', 'ization', 'ally', 'ary', 'ian', 'an',
  'ward', 'wards', 'ling', 'ette', 'let', 'eer', 'ory', 'atory', 'ese', 'ite', 'ist', 'ian',
];
const NEGATIVE_PREFIXES = ['un', 'in', 'im', 'il', 'ir', 'dis', 'non'];
const OTHER_PREFIXES = ['re', 'mis', 'pre', 'over', 'under', 'sub', 'inter', 'counter', 'anti', 'semi', 'post',
                        'fore', 'mid', 'co', 'de', 'en'];

const commonStart = (a, b) => {
  let n = 0;
  while (n < a.length && n < b.length && a[n] === b[n]) ++n;
  return n;
};

// The affix by which `derived` may come from `base`, or null: a prefix before
// the whole base, or a suffix after a stem that keeps all of the base but its
// last two letters (happ-iness, destr-uction, decis-ion).
function affixBetween(derived, base) {
  if (derived.length <= base.length || base.length < 3) return null;
  for (const prefix of [...NEGATIVE_PREFIXES, ...OTHER_PREFIXES]) {
    if (derived === prefix + base) return { affix: prefix + '-', negative: NEGATIVE_PREFIXES.includes(prefix) };
  }
  const shared = commonStart(derived, base);
  if (shared < Math.max(3, base.length - 2)) return null;
  for (const suffix of SUFFIXES) {
    if (derived.endsWith(suffix) && derived.length - suffix.length >= shared - 3 &&
        derived.length - suffix.length <= base.length + 1) {
      return { affix: '-' + suffix, negative: false };
    }
  }
  return null;
}

// The endings of each class's regular inflections.
const RULES_ENDINGS = Object.fromEntries(Object.entries(RULES).map(([pos, rules]) => [pos, [...new Set(rules.map(([e]) => e))]]));

// The regular inflections of a word of a class, each with whether its
// spelling is certain. A final consonant doubles in a word of one syllable
// (STOP, STOPPED); in a longer word it may or may not (TARGETED, REFERRED), and
// a final O or C is unsure too (VETOES, PANICKED): such forms are made both
// ways and are not certain.
const VOWELS = /[aeiou]/;
function regularForms(word, pos) {
  const out = [];
  const push = (form, certain = true) => out.push({ form, certain });
  const syllables = (word.match(/[aeiouy]+/g) || []).length;
  const cvc = /[^aeiou][aeiou][bcdfgklmnprstvz]$/.test(word) && !/(qu)[aeiou][a-z]$/.test(word.slice(-3) + '');
  const sibilant = /(s|x|z|ch|sh)$/.test(word);
  const consonantY = /[^aeiou]y$/.test(word);
  const plural = () => {
    if (sibilant) push(word + 'es');
    else if (consonantY) push(word.slice(0, -1) + 'ies');
    else if (/o$/.test(word)) { push(word + 's', false); push(word + 'es', false); }
    else if (/(f|fe)$/.test(word)) { push(word + 's', false); push(word.replace(/fe?$/, 'ves'), false); }
    else push(word + 's');
  };
  if (pos === 'noun') plural();
  if (pos === 'verb') {
    plural();
    const unsure = /[oc]$/.test(word) || (cvc && syllables > 1);
    if (/e$/.test(word)) {
      push(word + 'd', !/[^aeiou]ue$/.test(word) || true);
      if (/ie$/.test(word)) push(word.slice(0, -2) + 'ying');
      else if (/(ee|oe|ye)$/.test(word)) push(word + 'ing');
      else push(word.slice(0, -1) + 'ing');
    } else if (consonantY) {
      push(word.slice(0, -1) + 'ied');
      push(word + 'ing');
    } else if (cvc && syllables === 1 && !/[wxy]$/.test(word)) {
      push(word + word.at(-1) + 'ed');
      push(word + word.at(-1) + 'ing');
    } else {
      push(word + 'ed', !unsure);
      push(word + 'ing', !unsure);
      if (unsure && cvc) { push(word + word.at(-1) + 'ed', false); push(word + word.at(-1) + 'ing', false); }
      if (/c$/.test(word)) { push(word + 'ked', false); push(word + 'king', false); }
    }
  }
  if (pos === 'adj') {
    const stem = consonantY ? word.slice(0, -1) + 'i' : /e$/.test(word) ? word.slice(0, -1)
      : (cvc && syllables === 1 && !/[wxy]$/.test(word)) ? word + word.at(-1) : word;
    push(stem + 'er', false);
    push(stem + 'est', false);
  }
  return out.filter((f) => VOWELS.test(f.form) || f.form.length > 2);
}

module.exports = { inflectionBases, affixBetween, regularForms, RULES_ENDINGS, verbExceptions, adjectiveExceptions,
                   nounExceptions };
