#!/usr/bin/env python3
"""French prose for bench/languages.sh, from Debian's French documentation.

Writes OUT/NAME.txt for each document of a source, its paragraphs separated by
lines "%" as fortune files are, so that the same split makes lists of three
quarters and profiles the quarter left out. Commands, file names and code
(<pre>, <code>, <tt>, reST literal blocks) are left out: they are no French.

  bench/french_corpus.py reference OUT   debian-reference-fr (one source)
  bench/french_corpus.py guides OUT      developers-reference-fr, maint-guide-fr
                                         and debian-faq-fr (the other)
"""
import glob
import gzip
import html.parser
import os
import re
import sys

BLOCKS = {"p", "div", "li", "dd", "dt", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "br", "tr", "table", "title"}
SKIPPED = {"pre", "code", "tt", "script", "style", "kbd", "samp", "var"}


class Paragraphs(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.paragraphs, self.words, self.skipping = [], [], 0

    def flush(self):
        text = " ".join(" ".join(self.words).split())
        if text:
            self.paragraphs.append(text)
        self.words = []

    def handle_starttag(self, tag, attrs):
        if tag in SKIPPED:
            self.skipping += 1
        elif tag in BLOCKS:
            self.flush()

    def handle_endtag(self, tag):
        if tag in SKIPPED:
            self.skipping = max(0, self.skipping - 1)
        elif tag in BLOCKS:
            self.flush()

    def handle_data(self, data):
        if not self.skipping:
            self.words.append(data)


def from_html(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", errors="replace") as f:
        parser = Paragraphs()
        parser.feed(f.read())
        parser.flush()
        return parser.paragraphs


def from_rst(text):
    paragraphs, lines, literal = [], [], False
    for line in text.splitlines() + [""]:
        stripped = line.strip()
        if literal:
            if stripped and not line[:1].isspace():
                literal = False
            else:
                continue
        if not stripped or re.match(r"^[=\-~^*#`+]{3,}$", stripped) or stripped.startswith(".."):
            if lines:
                paragraphs.append(" ".join(lines))
                lines = []
            continue
        if stripped.endswith("::"):
            literal = True
            stripped = stripped[:-2]
        # Roles and literals (:ref:`x`, ``cmd``) name code, not French.
        stripped = re.sub(r"``[^`]*``|:[a-z]+:`[^`]*`|`[^`]*`_?", " ", stripped)
        lines.append(stripped)
    return [" ".join(p.split()) for p in paragraphs if p.strip()]


def from_text(path):
    with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
        blocks = re.split(r"\n\s*\n", f.read())
    # Indented blocks of the text FAQ are commands and listings.
    return [" ".join(b.split()) for b in blocks if b.strip() and not b.startswith("     ")]


def prose(paragraphs):
    """Paragraphs of at least five words, most of them letters."""
    kept = []
    for p in paragraphs:
        words = p.split()
        letters = sum(1 for w in words if re.fullmatch(r"[^\W\d_][\w'’-]*[.,;:!?)»]*", w))
        if len(words) >= 5 and letters >= 0.7 * len(words):
            kept.append(p)
    return kept


def documents(source):
    if source == "reference":
        for path in sorted(glob.glob("/usr/share/debian-reference/*.fr.html")):
            yield os.path.basename(path).split(".")[0], from_html(path)
    elif source == "guides":
        for path in sorted(glob.glob("/usr/share/developers-reference/fr/_sources/*.rst.txt")):
            with open(path, encoding="utf-8", errors="replace") as f:
                yield "devref-" + os.path.basename(path).split(".")[0], from_rst(f.read())
        for path in sorted(glob.glob("/usr/share/doc/maint-guide-fr/html/*.fr.html")):
            yield "maint-" + os.path.basename(path).split(".")[0], from_html(path)
        yield "faq", from_text("/usr/share/doc/debian/FAQ/debian-faq.fr.txt.gz")
    else:
        sys.exit("unknown source " + source)


def main():
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    seen = set()  # headings repeated by the tables of contents count once
    for name, paragraphs in documents(source):
        kept = [p for p in prose(paragraphs) if not (p in seen or seen.add(p))]
        if kept:
            with open(os.path.join(out, name + ".txt"), "w", encoding="utf-8") as f:
                f.write("\n%\n".join(kept) + "\n%\n")


if __name__ == "__main__":
    main()
