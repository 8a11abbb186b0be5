#!/usr/bin/env python3
"""The words to teach, worked out again from a run's tidy table and texts table.

For each text of NAME_durad_texts.csv, the fewest word families that lift it
to 95 % and to 98 % of its tokens for learners who know lists 1 to N (the
table's known_lists), recomputed from the types of NAME_durad.csv alone, and
compared with the table's teach_for_95 and teach_for_98. The order of families
of as many tokens does not change how many are needed, so it is not needed here.

usage: teach_counts.py TIDY.csv TEXTS.csv [--given 11,12] [--names-unknown] [--teach-all]
Exits 1 with the texts that disagree, 0 when all agree.
"""
import argparse
import csv
import sys


def needed(known, families, total, percent):
    if total == 0:
        return "0"
    covered = known
    for i, tokens in enumerate([0] + families):
        covered += tokens
        if covered * 100 >= total * percent:
            return str(i)
    return ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("tidy")
    ap.add_argument("texts")
    ap.add_argument("--given", default="")
    ap.add_argument("--names-unknown", action="store_true")
    ap.add_argument("--teach-all", action="store_true")
    a = ap.parse_args()
    given = {g for g in a.given.split(",") if g}
    with open(a.tidy, newline="", encoding="utf-8") as f:
        tidy = list(csv.reader(f))
    with open(a.texts, newline="", encoding="utf-8") as f:
        texts = list(csv.DictReader(f))
    header = tidy[0]
    files = header[5:-2]
    wrong = 0
    for row in texts:
        f = files.index(row["text"])
        level = int(row["known_lists"])
        known = total = 0
        families = {}
        for t in tidy[1:]:
            word, family, lst, count = t[0], t[1], t[2], int(t[5 + f])
            names, unknown = t[-2].split(), t[-1] == "yes"
            if count == 0 or lst == "stop":
                continue
            total += count
            if lst and (int(lst) <= level or (lst in given and not a.names_unknown)):
                known += count
                continue
            if not lst:
                if str(f + 1) in names:
                    if not a.names_unknown:
                        known += count
                        continue
                elif unknown and not a.teach_all:
                    continue
            key = (lst, family if lst else word)
            families[key] = families.get(key, 0) + count
        by_tokens = sorted(families.values(), reverse=True)
        got = (needed(known, by_tokens, total, 95), needed(known, by_tokens, total, 98))
        said = (row["teach_for_95"], row["teach_for_98"])
        if got != said:
            print(f"{row['text']}: the table says {said}, the types give {got}")
            wrong += 1
        else:
            print(f"{row['text']}: teach {said[0] or '-'} for 95 %, {said[1] or '-'} for 98 %: agrees")
    if not texts:
        print("no text in the table")
        return 1
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
