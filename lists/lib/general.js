// The names and marginal words of general sources, beyond those of the
// frequency lists: the proper nouns of a spelling dictionary, lists of
// people's names and of companies, and tables of the marginal classes that
// no frequency list tags (text-message spellings, initialisms, interjections
// drawn out, Roman numerals). Each is taken only where it is no word: not a
// form of lists 1 to 10, not a common word of the dictionary or WordNet (of
// any frequency), so a name that is also a word (BILL, MAY, WILL, FRANK,
// ROSE) stays a word, and a word beyond the 10,000th family (BRUNCH) stays
// in no list.
'use strict';

// Spellings of text messages and chat, besides those of families.js's
// INFORMAL table: the short forms of words (ABT, WIF, FRM, SHLD, PPLE), the
// initials of phrases (NVM, LMK, AFAIK) and the spellings of speech (BCOZ,
// TONITE, ALOT, WASSUP).
const CHAT_SPELLINGS = [
  'urself', 'ure', 'thnx', 'thanx', 'tnx', 'ty', 'tyvm', 'np', 'nvm', 'nm', 'idc', 'ily', 'ilu', 'lmk', 'tmi', 'omfg',
  'stfu', 'ffs', 'fml', 'irl', 'afaik', 'iirc', 'tldr', 'ikr', 'rn', 'bcuz', 'bcoz', 'bcos', 'becuz', 'becoz',
  'abt', 'wif', 'wiv', 'thk', 'tht', 'frm', 'hav', 'hv', 'wut', 'wen', 'wid', 'dat', 'dey', 'watcha', 'whatcha',
  'wassup', 'wazzup', 'betcha', 'lotta', 'aint', 'pple', 'ppls', 'plss', 'msgs', 'okie', 'okey', 'okies', 'alot',
  'juz', 'tonite', 'tmrw', 'tmoro', 'tmrrw', 'bday', 'bff', 'gf', 'bf', 'omw', 'otw', 'wknd', 'smth', 'sth', 'shld',
  'shd', 'wld', 'cld', 'wud', 'cud', 'shud', 'prob', 'probs', 'defo', 'totes', 'srsly', 'rly', 'rlly', 'fav', 'fave',
  'faves', 'convo', 'convos', 'bruh', 'lil', 'yeh', 'yeap', 'donno', 'dontcha', 'doncha', 'gotchu', 'gtg', 'hru',
  'wbu', 'hbu', 'tbf', 'ftw', 'afk', 'roflmao', 'lolz', 'lols', 'lolol', 'xd', 'xo', 'sry', 'soz', 'srs', 'wassap',
  'cos', 'becos', 'wanna', 'gonna', 'gotta', 'ya', 'yall', 'wat', 'u', 'r', 'n', 'k', 'c', 'y', 'b',
  // contractions written without their apostrophe (those that are no word: not SHELL, WONT, ILL)
  'hes', 'shes', 'theres', 'heres', 'wheres', 'hows', 'whos', 'whats', 'thats', 'ive', 'youre', 'theyre', 'youve',
  'theyve', 'weve', 'youll', 'theyll', 'itll', 'dont', 'doesnt', 'didnt', 'isnt', 'wasnt', 'arent', 'werent',
  'havent', 'hasnt', 'hadnt', 'couldnt', 'wouldnt', 'shouldnt', 'mustnt', 'im', 'youd', 'theyd', 'itd', 'shouldve',
  'couldve', 'wouldve', 'mightve', 'mustve',
];
// Initialisms and acronyms written as words, with a vowel (the forms
// without one are marginal by rule): organisations, places and things known
// by their initials.
const INITIALISMS = [
  'nyc', 'usa', 'uk', 'un', 'undp', 'unicef', 'unesco', 'unhcr', 'unep', 'wto', 'imf', 'opec', 'oecd', 'asean',
  'nafta', 'nato', 'eu', 'fbi', 'cia', 'nsa', 'nasa', 'noaa', 'epa', 'fda', 'fcc', 'faa', 'irs', 'dea', 'atf', 'dhs',
  'doj', 'usda', 'usaid', 'nih', 'cdc', 'nba', 'nfl', 'nhl', 'mlb', 'nascar', 'ncaa', 'fifa', 'uefa', 'ioc', 'bbc',
  'cnn', 'nbc', 'cbs', 'pbs', 'hbo', 'espn', 'mtv', 'msnbc', 'npr', 'afp', 'upi', 'ibm', 'aol', 'msn', 'usb', 'sms',
  'mms', 'bbq', 'wwi', 'wwii', 'http', 'https', 'www', 'url', 'html', 'css', 'api', 'gui', 'ui', 'ux', 'ios', 'cpu',
  'gpu', 'lcd', 'hdtv', 'dvd', 'vcr', 'gps', 'atm', 'iq', 'dna', 'rna', 'hiv', 'std', 'icu', 'phd', 'mba', 'bsc',
  'msc', 'ceo', 'cfo', 'coo', 'cto', 'vp', 'ai', 'diy', 'faq', 'rsvp', 'fyi', 'bce', 'gdp', 'gnp', 'ngo', 'uae',
  'ussr', 'gop', 'nyu', 'usc', 'mri', 'ekg', 'ecg', 'cpr', 'ptsd', 'adhd', 'ocd', 'mvp', 'suv', 'awol', 'iou', 'mia',
  'dui', 'dwi', 'dj', 'nda', 'ipo', 'roi', 'kpi', 'vip', 'gre', 'gmat', 'toefl', 'ielts', 'esl', 'efl', 'nyse',
  'nasdaq', 'ftc', 'osha', 'nypd', 'lapd', 'fdny', 'kgb', 'isil', 'plo', 'lgbt', 'lgbtq', 'bmw', 'ufc', 'wwe', 'nhs',
  'raf', 'ira', 'nra', 'aclu', 'naacp', 'ymca', 'yoy', 'asap', 'eta', 'iot', 'ebay',
];
// Interjections drawn out, as chat and dialogue write them (HAHAHAH,
// NOOOO, OHHHH, UMMMM): a syllable repeated, with or without its first
// letter after it, up to twelve letters (HAHA, HAHAH, LOLOL, HOHO, OOO), or a
// letter and the next drawn out (OHHH, OOOH, UMMM, YAAAY, GRRR).
const REPEATED = [['ha', 'h'], ['he', 'h'], ['lo', 'l'], ['ho', ''], ['o', '']];
const STRETCHED = [['o', 'h'], ['a', 'h'], ['u', 'h'], ['u', 'm'], ['h', 'm'], ['m', 'm'], ['e', 'h'], ['e', 'w'],
                   ['a', 'w'], ['s', 'h'], ['z', 'z'], ['g', 'r'], ['n', 'o'], ['y', 'ay'], ['w', 'ow'], ['w', 'oo'], ['s', 'oo'], ['y', 'oo'],
                   ['u', 'gh'], ['a', 'rgh']];
function drawnOut() {
  const out = new Set();
  for (const [syllable, last] of REPEATED) {
    for (let n = 1; syllable.length * n <= 12; ++n) {
      if (n > 1 || syllable.length > 1) out.add(syllable.repeat(n));
      if (last) out.add(syllable.repeat(n) + last);
    }
  }
  for (const [first, rest] of STRETCHED) {
    // A vowel or a hiss begins drawn out (OOOH, SSSH), a Y or W does not (YAAAY, WOOOW).
    const most = /^[aeiouhmsgz]$/.test(first) ? 5 : 1;
    for (let n = 1; n <= most; ++n) for (let m = 1; m <= 6; ++m) out.add(first.repeat(n) + rest[0].repeat(m) + rest.slice(1));
  }
  return [...out].filter((w) => w.length >= 3 && w.length <= 12).sort();
}
// Roman numerals from I to C and the hundreds to MMM (LX, XC, CD, MM), past
// families.js's of I, V and X.
function romanNumerals() {
  const out = [];
  const tens = ['', 'x', 'xx', 'xxx', 'xl', 'l', 'lx', 'lxx', 'lxxx', 'xc'];
  const ones = ['', 'i', 'ii', 'iii', 'iv', 'v', 'vi', 'vii', 'viii', 'ix'];
  for (const t of tens) for (const o of ones) if (t + o) out.push(t + o);
  out.push('c', 'cc', 'ccc', 'cd', 'd', 'dc', 'dcc', 'dccc', 'cm', 'm', 'mm', 'mmm');
  return out.filter((w) => w.length >= 2);
}

// The marginal words of the tables above that are no word: [form, class].
// The tables' words are marginal though an earlier source took them for
// names (chat spellings that subtitles begin a sentence with); the
// dictionary's capitals only where no source has them
// as a name (DE stays the name part of DE GAULLE, not Delaware's initials).
// A Roman numeral is one though WordNet has it as an adjective (LX, sixty):
// it needs only to be in no list yet.
function generalMarginal({ isWordOfEnglish, isListed, isName, dictionaryCapitals }) {
  const out = new Map();
  const take = (w, cls) => {
    if (!/^[a-z]+$/.test(w) || w.length > 30 || out.has(w) || isListed(w)) return;
    if (cls === 'numeral' || !isWordOfEnglish(w)) out.set(w, cls);
  };
  for (const w of CHAT_SPELLINGS) take(w, 'chat');
  for (const w of INITIALISMS) take(w, 'initialism');
  // The dictionary's words written in capitals alone (ACLU, NAACP). (The
  // companies' are mostly their stock symbols: NLSN, XLNX.)
  for (const w of [...dictionaryCapitals].sort()) if (w.length <= 6 && !isName(w)) take(w, 'initialism');
  for (const w of drawnOut()) take(w, 'interjection');
  for (const w of romanNumerals()) take(w, 'numeral');
  return out;
}

// The names of the general sources that are no word: the dictionary's
// proper nouns, people's names and companies' names, each a name where no
// source has it as a common word: not the dictionary in small letters, not
// WordNet but as a place or person, not the written list's common uses, not
// the subtitles in small letters, and no inflection of a listed word.
function generalNames({ candidates, isWordOfEnglish, written, spoken, commonUse, nameUse, inflectsListed }) {
  const out = [];
  const seen = new Set();
  for (const w of candidates) {
    if (seen.has(w) || !/^[a-z]{3,30}$/.test(w) || isWordOfEnglish(w)) continue;
    seen.add(w);
    const classes = written.get(w);
    if (commonUse(classes) >= 1 && commonUse(classes) >= nameUse(classes)) continue;
    const e = spoken.byForm.get(w);
    if (e && e.perMillion >= 0.05 && e.capitalised < e.perMillion / 2) continue;
    if (inflectsListed(w)) continue;
    out.push(w);
  }
  return out;
}

module.exports = { generalNames, generalMarginal, CHAT_SPELLINGS, INITIALISMS, drawnOut, romanNumerals };
