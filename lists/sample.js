// Prints a reproducible sample of families of the lists for reading by hand
// (SAMPLE.md): 150 of lists 1 to 3 and 50 of lists 4 to 10, drawn with a
// seeded generator (mulberry32), so the same lists give the same sample.
//
//   node sample.js [SEED]      (40 by default)
'use strict';

const fs = require('fs');
const path = require('path');

function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function families(list) {
  const out = [];
  for (const line of fs.readFileSync(path.join(__dirname, `BASEWRD${list}.txt`), 'utf8').split('\r\n')) {
    if (!line || line[0] === '#') continue;
    if (line[0] !== '\t') out.push({ list, words: [line] });
    else out[out.length - 1].words.push(line.slice(1));
  }
  return out;
}

const random = mulberry32(Number(process.argv[2] || 40));
const draw = (pool, n) => {
  const left = [...pool];
  const out = [];
  while (out.length < n) out.push(left.splice(Math.floor(random() * left.length), 1)[0]);
  return out;
};
const sample = [...draw([1, 2, 3].flatMap(families), 150), ...draw([4, 5, 6, 7, 8, 9, 10].flatMap(families), 50)];
sample.forEach((f, i) => console.log(`${i + 1}. [${f.list}] ${f.words[0]}: ${f.words.slice(1).join(' ')}`));
