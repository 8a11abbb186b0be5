#!/usr/bin/env python3
"""What a corpus researcher writes today for what words-cli's corpus tools do:
plain Python, collections.Counter for the word lists and n-grams, the formulas
of G2, Log Ratio, DP and Juilland's D written out. bench/corpus.sh runs it
beside words-cli on the same texts.

  corpus_baseline.py table OUT.csv TEXT...           types, per-text counts, DP, D
  corpus_baseline.py parts OUT.csv N TEXT...         the same over N equal parts
  corpus_baseline.py keywords OUT.csv REFDIR TEXT... G2, p, Log Ratio against REFDIR's texts
  corpus_baseline.py ngrams OUT.csv MIN MAX MINFREQ TEXT...
  corpus_baseline.py concord WORD TEXT...            key word in context, 40 characters each side

Words as words-cli cuts them by default in ASCII text: a letter, then letters,
digits and hyphens; upper-cased, at most 40 characters.
"""
import collections
import csv
import math
import os
import re
import sys

WORD = re.compile(r"[A-Za-z][A-Za-z0-9-]*")


def lines_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        yield from f


def words_of(line):
    return [w.upper()[:40] for w in WORD.findall(line)]


def dispersion(counts, sizes):
    total = sum(sizes)
    f = sum(counts)
    dp = 0.5 * sum(abs(v / f - s / total) for v, s in zip(counts, sizes))
    units = [(v, s) for v, s in zip(counts, sizes) if s > 0]
    n = len(units)
    if n < 2:
        return dp, "", ""
    dp_norm = dp / (1 - min(s for _, s in units) / total)
    rates = [v / s for v, s in units]
    mean = sum(rates) / n
    sd = math.sqrt(sum((r - mean) ** 2 for r in rates) / n)
    return dp, dp_norm, 1 - (sd / mean) / math.sqrt(n - 1)


def write_table(out, names, counters, sizes, first="type", min_freq=1, extra=None):
    total = collections.Counter()
    for c in counters:
        total.update(c)
    tokens = sum(sizes)
    # By length first when there are lengths (n-grams are ranked among those of their length).
    rows = sorted(total.items(), key=lambda kv: ((extra(kv[0]) if extra else 0), -kv[1], kv[0]))
    with open(out, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow([first] + (["n"] if extra else []) + ["frequency", "rank", "per_million", "range", "dp", "dp_norm", "juilland_d"] + names)
        rank = 0
        start = 0
        for i, (key, freq) in enumerate(rows):
            if extra and i > 0 and extra(key) != extra(rows[i - 1][0]):
                start = i
            if i == start or freq != rows[i - 1][1]:
                rank = i - start + 1
            if freq < min_freq:
                continue
            counts = [c.get(key, 0) for c in counters]
            dp, dp_norm, d = dispersion(counts, sizes)
            w.writerow([key] + ([extra(key)] if extra else []) + [freq, rank, "%.4f" % (freq * 1e6 / tokens),
                        sum(1 for c in counts if c), "%.6f" % dp, dp_norm if dp_norm == "" else "%.6f" % dp_norm,
                        d if d == "" else "%.6f" % d] + counts)


def table(out, texts):
    counters, sizes = [], []
    for t in texts:
        c = collections.Counter()
        for line in lines_of(t):
            c.update(words_of(line))
        counters.append(c)
        sizes.append(sum(c.values()))
    write_table(out, texts, counters, sizes)


def parts(out, n, texts):
    words = [w for t in texts for line in lines_of(t) for w in words_of(line)]
    total = len(words)
    counters = [collections.Counter(words[p * total // n:(p + 1) * total // n]) for p in range(n)]
    write_table(out, ["part%d" % (p + 1) for p in range(n)], counters, [sum(c.values()) for c in counters])


def g2(a, b, n1, n2):
    n = n1 + n2
    cells = [(a, n1 * (a + b) / n), (b, n2 * (a + b) / n), (n1 - a, n1 * (n - a - b) / n), (n2 - b, n2 * (n - a - b) / n)]
    return 2 * sum(o * math.log(o / e) for o, e in cells if o > 0)


def keywords(out, refdir, texts):
    target, reference = collections.Counter(), collections.Counter()
    for t in texts:
        for line in lines_of(t):
            target.update(words_of(line))
    for name in sorted(os.listdir(refdir)):
        for line in lines_of(os.path.join(refdir, name)):
            reference.update(words_of(line))
    n1, n2 = sum(target.values()), sum(reference.values())
    types = set(target) | set(reference)
    threshold = 0.0001 / len(types)
    rows = []
    for key in types:
        a, b = target.get(key, 0), reference.get(key, 0)
        g = g2(a, b, n1, n2)
        p = math.erfc(math.sqrt(g / 2))
        if p < threshold:
            lr = math.log2(((a or 0.5) / n1) / ((b or 0.5) / n2))
            rows.append((-g, key, a, b, g, p, lr, "+" if a * n2 > b * n1 else "-"))
    rows.sort()
    with open(out, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow(["type", "target_frequency", "reference_frequency", "g2", "p", "log_ratio", "sign"])
        for _, key, a, b, g, p, lr, sign in rows:
            w.writerow([key, a, b, "%.4f" % g, "%.6g" % p, "%.4f" % lr, sign])


def ngrams(out, low, high, min_freq, texts):
    counters, sizes = [], []
    for t in texts:
        c = collections.Counter()
        size = 0
        for line in lines_of(t):
            ws = words_of(line)
            size += len(ws)
            for n in range(low, high + 1):
                c.update(" ".join(ws[i:i + n]) for i in range(len(ws) - n + 1))
        counters.append(c)
        sizes.append(size)
    write_table(out, texts, counters, sizes, first="ngram", min_freq=min_freq, extra=lambda k: k.count(" ") + 1)


def concord(word, texts):
    key = word.upper()
    out = sys.stdout
    hits = 0
    for t in texts:
        with open(t, encoding="utf-8", errors="replace") as f:
            text = f.read()
        line = 1
        last = 0
        for m in WORD.finditer(text):
            if m.group().upper()[:40] == key:
                line += text.count("\n", last, m.start())
                last = m.start()
                left = text[max(0, m.start() - 40):m.start()].replace("\n", " ")
                right = text[m.end():m.end() + 40].replace("\n", " ")
                out.write("%s:%d  %40s  %s  %s\n" % (t, line, left.rstrip(), m.group(), right.lstrip()))
                hits += 1
    print("%s: %d lines" % (key, hits), file=sys.stderr)


def main(argv):
    what = argv[1]
    if what == "table":
        table(argv[2], argv[3:])
    elif what == "parts":
        parts(argv[2], int(argv[3]), argv[4:])
    elif what == "keywords":
        keywords(argv[2], argv[3], argv[4:])
    elif what == "ngrams":
        ngrams(argv[2], int(argv[3]), int(argv[4]), int(argv[5]), argv[6:])
    elif what == "concord":
        concord(argv[2], argv[3:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
