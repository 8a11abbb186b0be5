// The family level of the lists (README.md, "The family level"): which
// inflections and affixes join a word's family, and the short tables of
// exceptions. families.js applies them to every family alike.
'use strict';

// Inflections that are words of their own, apart from the word they inflect
// by rule: NEWS is no plural of NEW, GROUND no past of GRIND. Every other
// inflection joins its base.
const OWN_INFLECTIONS = {
  news: 'new', goods: 'good', ground: 'grind', wound: 'wind', rose: 'rise', bit: 'bite', dove: 'dive',
  evening: 'even', evenings: 'even', during: 'dure', tidings: 'tide', species: 'specie', lay: 'lie', gas: 'ga',
  ceiling: 'ceil', ceilings: 'ceil', shilling: 'shill', shillings: 'shill', pants: 'pant', tights: 'tight',
  stern: 'star', sterns: 'star', bade: 'bid', cleft: 'cleave', stove: 'stave', clad: 'clothe', knit: 'knot',
  ought: 'owe', spat: 'spit', smelt: 'smell', rent: 'rend', bore: 'bear', former: 'form', latter: 'lat', inner: 'in', outer: 'out',
  upper: 'up', utter: 'ut', earring: 'ear', inning: 'in', innings: 'in', herring: 'her', lieder: 'lie',
  spokes: 'speak', spoked: 'speak',
};

// Affixes joined by rule: the spelling shows the affix, the base is a word
// of the class the affix takes, and the derived word is of the class it
// makes. No lexicon link is needed. The other affixes of the level (-ation,
// -ion, -al, -er, -ize, -ous, -ive, -ic, -y and the rest, README.md)
// join where WordNet links the two words, as their spelling alone is
// too often another word's (PROBABLE is not of PROBE, PROMISE not of PROM).
const RULE_SUFFIXES = [
  { suffix: 'ness', from: ['adj', 'verb'], to: ['noun'] },
  { suffix: 'ly', from: ['adj'], to: ['adv'] },
  { suffix: 'ly', from: ['noun'], to: ['adj'] },
  { suffix: 'ful', from: ['noun', 'verb'], to: ['adj', 'noun'] },
  { suffix: 'less', from: ['noun', 'verb'], to: ['adj'] },
  { suffix: 'ment', from: ['verb'], to: ['noun'] },
  { suffix: 'ism', from: ['noun', 'adj'], to: ['noun'] },
  { suffix: 'ist', from: ['noun', 'adj'], to: ['noun'] },
  { suffix: 'dom', from: ['noun', 'adj'], to: ['noun'] },
  { suffix: 'ship', from: ['noun'], to: ['noun'] },
  { suffix: 'hood', from: ['noun'], to: ['noun'] },
  { suffix: 'ity', from: ['adj'], to: ['noun'] },
  { suffix: 'ical', from: ['adj', 'noun'], to: ['adj'] },
  // -able and -ty only after a base of five and four letters: CAPABLE is not
  // of CAP, LIABLE not of LIE, PARTY not of PAR.
  { suffix: 'able', from: ['verb'], to: ['adj'], minBase: 5 },
  { suffix: 'ible', from: ['verb'], to: ['adj'], minBase: 5 },
  { suffix: 'ty', from: ['adj'], to: ['noun'], minBase: 4 },
  // -al after a noun in -ion, -ment or -ent (ADDITIONAL, GOVERNMENTAL, PARENTAL);
  // -ive of four letters at least (DETECTIVE, MASSIVE); -ation of a verb in -ate
  // (RELATION, CREATION); -sion of a verb in -de or -d (CONCLUSION, EXTENSION);
  // -ion after -ct (DIRECTION, COLLECTION).
  { suffix: 'al', from: ['noun'], to: ['adj'], stemEnds: /(ion|ment|ent)$/, minBase: 5 },
  { suffix: 'ive', from: ['verb', 'noun', 'adj'], to: ['adj', 'noun'], minBase: 4 },
  { suffix: 'ation', from: ['verb'], to: ['noun'], respell: (stem) => [stem + 'ate'], minBase: 6 },
  { suffix: 'sion', from: ['verb'], to: ['noun'], respell: (stem) => [stem + 'de', stem + 'd'], minBase: 5 },
  { suffix: 'ion', from: ['verb', 'adj'], to: ['noun'], stemEnds: /ct$/ },
  { suffix: 'en', from: ['adj', 'noun'], to: ['verb', 'adj'] },
  { suffix: 'ward', from: ['noun', 'adv'], to: ['adj', 'adv'] },
  { suffix: 'wards', from: ['noun', 'adv'], to: ['adv'] },
];
// Prefixes joined by rule, the derived word of the same class as its base.
// A negative prefix other than UN- also needs the lexicon to call the two
// opposites (an antonym link) or the derived word's gloss to begin "not".
const RULE_PREFIXES = [
  { prefix: 'un', classes: ['adj', 'adv', 'verb'] },
  { prefix: 'non', classes: ['adj', 'noun'] },
  { prefix: 'in', classes: ['adj', 'noun'], opposite: true },
  { prefix: 'im', classes: ['adj', 'noun'], opposite: true },
  { prefix: 'il', classes: ['adj', 'noun'], opposite: true },
  { prefix: 'ir', classes: ['adj', 'noun'], opposite: true },
  { prefix: 'dis', classes: ['adj', 'verb', 'noun'], opposite: true },
];
// Derivations whose spelling changes more than a suffix's rules allow
// (BELIEF of BELIEVE, DEPTH of DEEP, KNOWLEDGE of KNOW): derived -> base.
const DERIVED = {
  belief: 'believe', grief: 'grieve', relief: 'relieve', proof: 'prove', loss: 'lose', choice: 'choose',
  depth: 'deep', width: 'wide', length: 'long', strength: 'strong', breadth: 'broad', truth: 'true',
  height: 'high', speech: 'speak', advice: 'advise', theoretical: 'theory', hypothetical: 'hypothesis',
  clothe: 'cloth', bathe: 'bath', breathe: 'breath', assembly: 'assemble', sculpture: 'sculpt',
  diplomacy: 'diplomat', knowledge: 'know', laughter: 'laugh', hatred: 'hate', failure: 'fail',
  pleasure: 'please', seizure: 'seize', mixture: 'mix', moisture: 'moist', enquire: 'inquire', enquiry: 'inquiry',
  practise: 'practice', prophesy: 'prophecy', analysis: 'analyse', emphasis: 'emphasise', thief: 'thieve',
  angry: 'anger', hungry: 'hunger', difficulty: 'difficult', wintry: 'winter', disastrous: 'disaster',
  monstrous: 'monster', thirsty: 'thirst', depression: 'depress', diagnose: 'diagnosis',
};

// Spellings a base may take under a suffix: CARE-FUL, HAPPI-NESS (happy),
// PROBAB-LY (probable), FUL-LY (full), JUDG-MENT (judge), BASIC-ALLY.
function suffixStems(derived, suffix) {
  if (!derived.endsWith(suffix)) return [];
  const stem = derived.slice(0, -suffix.length);
  if (stem.length < 2) return [];
  if (suffix === 'ical') return [stem + 'ic'];  // ELECTRIC-AL, HISTORIC-AL, MUSIC-AL
  const out = stem.length < 3 ? [stem] : [stem, stem + 'e'];
  if (stem.endsWith('i')) out.push(stem.slice(0, -1) + 'y');
  if (suffix === 'ly') out.push(stem + 'le', stem + 'l');
  if (suffix === 'ly' && stem.endsWith('al')) out.push(stem.slice(0, -2));
  if (suffix === 'ity' && stem.endsWith('il')) out.push(stem.slice(0, -2) + 'le');  // ability, able
  if (/([bdgmnprt])\1$/.test(stem)) out.push(stem.slice(0, -1));
  return out;
}

// Pairs that look derived by a declared affix but are words apart in
// meaning. Each keeps the derived word (and its own family) away from the
// base, whichever route (rule or lexicon) would join them.
const OPAQUE = [
  ['sensible', 'sense'], ['sensation', 'sense'], ['sensibility', 'sense'], ['cooperate', 'operate'],
  ['cooperation', 'operation'],
  ['cooperation', 'operate'], ['tensor', 'tense'], ['intense', 'tense'], ['interment', 'inter'], ['inter', 'int'],
  ['business', 'busy'], ['organism', 'organ'], ['assist', 'ass'], ['dentist', 'dent'], ['condom', 'con'],
  ['invaluable', 'valuable'], ['inflammable', 'flammable'], ['indifferent', 'different'], ['infamous', 'famous'],
  ['grateful', 'grate'], ['bashful', 'bash'], ['baleful', 'bale'], ['witness', 'wit'], ['listless', 'list'],
  ['department', 'depart'], ['foundation', 'find'], ['broker', 'break'], ['contention', 'content'],
  ['only', 'on'], ['likely', 'like'], ['early', 'ear'], ['bully', 'bull'], ['silly', 'sill'], ['portly', 'port'],
  ['burly', 'bur'], ['pigment', 'pig'], ['supplement', 'supple'], ['parchment', 'parch'], ['facility', 'facile'],
  ['opportunity', 'opportune'], ['probable', 'probe'], ['probation', 'probe'], 
  ['onward', 'one'], ['onwards', 'one'], ['early', 'earl'], ['forward', 'fore'], ['holy', 'hole'], ['holism', 'hole'],
  ['immediate', 'mediate'], ['comment', 'come'], ['comely', 'come'], ['bally', 'ball'], ['bally', 'bale'],
  ['easterly', 'easter'], ['gingerly', 'ginger'], ['unionise', 'ionise'], ['unionize', 'ionize'],
  ['hilarity', 'hilar'], ['agonist', 'agon'], ['affinity', 'affine'], ['humoral', 'humor'], ['humoral', 'humour'],
  ['letter', 'let'], ['significant', 'sign'], ['providence', 'provide'], ['specific', 'species'],
  ['community', 'commune'], ['currency', 'current'], ['tower', 'tow'], ['rational', 'ratio'], ['temporal', 'temple'],
  ['depose', 'deposit'], ['gutter', 'gut'], ['temperance', 'temper'], ['salve', 'salvation'], ['integral', 'integer'],
  ['tucker', 'tuck'], ['hooker', 'hook'], ['organic', 'organ'], ['procession', 'proceed'], ['impulsive', 'impel'],
  ['entree', 'enter'], ['entree', 'entrance'], ['listen', 'list'], ['batten', 'bat'], ['lenten', 'lent'],
  ['happen', 'happ'], ['christen', 'christ'], ['often', 'oft'], ['kitten', 'kit'], ['mitten', 'mitt'],
  ['garden', 'gard'], ['warden', 'ward'], ['linen', 'line'], ['siren', 'sire'], ['token', 'toke'],
  ['barren', 'bar'], ['careen', 'care'], ['chicken', 'chick'], ['dozen', 'doze'], ['heathen', 'heath'],
  ['leaven', 'leave'], ['raven', 'rave'], ['screen', 'scree'], ['sodden', 'sod'], ['lateen', 'late'],
  ['animism', 'anime'], ['animist', 'anime'], ['colonist', 'colon'], ['communism', 'commune'],
  ['communist', 'commune'], ['automatism', 'automat'], ['cellist', 'cell'], ['chartism', 'chart'],
  ['chartist', 'chart'], ['ironist', 'iron'], ['dimity', 'dim'], ['gentility', 'gentile'],
  ['butter', 'butt'], ['venter', 'vent'], ['ventral', 'vent'], ['involution', 'involve'], ['brazen', 'brass'],
  ['requisition', 'require'], ['property', 'proper'], ['casualty', 'casual'], ['ninety', 'nine'], ['sixty', 'six'],
  ['seventy', 'seven'], ['fifty', 'fif'], ['seasonable', 'season'], ['considerable', 'consider'],
  ['forty', 'fore'], ['habitable', 'habit'], ['incurable', 'incur'], ['placable', 'place'], ['surety', 'sure'],
  ['singable', 'singe'], ['papist', 'pap'], ['papists', 'pap'], ['gangly', 'gang'], ['rational', 'ration'],
  ['positive', 'posit'], ['passive', 'pass'], ['respective', 'respect'], ['festive', 'fest'], ['archive', 'arch'],
  ['tension', 'tend'], ['pension', 'pend'], ['section', 'sect'], ['faction', 'fact'], ['traction', 'tract'],
  ['station', 'state'], ['olive', 'ol'], ['native', 'nate'], ['motive', 'mote'], ['curative', 'curate'],
  ['cursive', 'curse'], ['dative', 'date'], ['formative', 'format'], ['missive', 'miss'], ['nosedive', 'nosed'],
  ['predation', 'predate'], ['ordination', 'ordinate'], ['recreation', 'recreate'], ['transitive', 'transit'],
  ['intransitive', 'transit'], ['transitivity', 'transit'], ['sewer', 'sew'], ['sewers', 'sew'], ['skipper', 'skip'],
  ['skippers', 'skip'],
];

// Function words: a compound such as FATHER-TO-BE or STATE-OF-THE-ART is
// filed under its content words, never under TO, BE, OF or THE.
const FUNCTION_WORDS = new Set(['a', 'an', 'the', 'of', 'to', 'in', 'on', 'at', 'by', 'for', 'with', 'from', 'and',
  'or', 'but', 'nor', 'as', 'be', 'is', 'are', 'was', 'were', 'been', 'being', 'am', 'it', 'its', 'this', 'that',
  'so', 'than', 'then', 'if', 'up', 'out', 'off', 'down', 'over', 'into', 'onto', 'upon', 'all', 'no', 'not',
  'do', 'does', 'did', 'done', 'have', 'has', 'had', 'will', 'would', 'can', 'could', 'shall', 'should', 'may',
  'might', 'must', 'me', 'my', 'you', 'your', 'he', 'him', 'his', 'she', 'her', 'we', 'us', 'our', 'they',
  'them', 'their', 'what', 'who', 'which', 'how', 'when', 'where', 'why', 'there', 'here', 'some', 'any',
  'each', 'every', 'very', 'too', 'just', 'yet', 'after', 'before', 'about', 'under', 'through', 'between']);

module.exports = { OWN_INFLECTIONS, DERIVED, RULE_SUFFIXES, RULE_PREFIXES, suffixStems, OPAQUE,
                   FUNCTION_WORDS };

// Pairs that the spelling patterns of families.js would take for variants
// of one word but are two words.
const NOT_VARIANTS = [['barbell', 'barbel'], ['outre', 'outer'], ['timbre', 'timber'], ['marshal', 'marshall']];

// Accented spellings of English words, each joining the family of its plain
// twin (CAFÉ with CAFE), as text is written both ways.
const ACCENTED = ['café', 'cafés', 'naïve', 'naïvely', 'naïveté', 'naïvety', 'résumé', 'résumés', 'cliché', 'clichés',
                  'clichéd', 'fiancé', 'fiancée', 'fiancés', 'fiancées', 'façade', 'façades', 'décor', 'entrée', 'entrées',
                  'protégé', 'protégée', 'protégés', 'rôle', 'rôles', 'élite', 'élites', 'éclair', 'éclairs', 'soufflé',
                  'sauté', 'sautéed', 'sautéing', 'purée', 'puréed', 'crème', 'crêpe', 'crêpes', 'flambé', 'touché',
                  'coupé', 'rosé', 'exposé', 'exposés', 'blasé', 'passé', 'détente', 'débâcle', 'début', 'débuts',
                  'débuted', 'débutante', 'débutantes', 'über', 'piñata', 'piñatas', 'jalapeño', 'jalapeños', 'risqué',
                  'attaché', 'attachés', 'émigré', 'émigrés', 'née', 'pâté', 'mêlée', 'soirée', 'soirées', 'matinée',
                  'matinées', 'négligée', 'communiqué', 'communiqués', 'coöperate', 'coöperation', 'reëlect', 'rôle',
                  'doppelgänger', 'façon', 'cañon', 'señor', 'éclat', 'élan', 'régime', 'régimes', 'séance', 'séances',
                  'déjà', 'naïf', 'café-au-lait', 'ménage', 'mañana', 'habitué', 'appliqué', 'lamé', 'cortège',
                  'frappé', 'glacé', 'recherché', 'outré', 'decolleté', 'décolleté', 'smörgåsbord', 'tête-à-tête',
                  'vis-à-vis', 'à', 'été', 'chargé', 'pièce', 'fête', 'fêtes', 'fêted', 'crèche', 'crèches', 'brûlée',
                  'première', 'premières', 'emigré', 'protege'].filter((w) => /[^a-z-]/.test(w));

// Words that end in -IN of their own, no -in form of an -ING word: AGIN (against).
module.exports.NOT_IN_FORMS = ['agin', 'bedin', 'kin', 'sin', 'win'];
module.exports.NOT_VARIANTS = NOT_VARIANTS;
module.exports.ACCENTED = [...new Set(ACCENTED)];
