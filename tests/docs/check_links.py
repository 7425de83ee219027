#!/usr/bin/env python3
"""Checks that every relative link of the project's documents resolves.

Usage: check_links.py ROOT [FILE.md ...]

Without files it reads ROOT/README.md, ROOT/CONTRIBUTING.md and every
ROOT/docs/*.md. A link (or picture) that is not an absolute address must name
a file or folder that exists, relative to the document that holds it; a
#fragment must be the anchor of a heading in the document it names, made as
GitHub makes them (lower case, punctuation dropped, spaces to hyphens, a
repeated heading numbered -1, -2, ...). Links inside code are not links.
Prints one line per broken link (file:line: target: why) and exits 1 if
there is any.
"""
import os
import re
import sys

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_CODE = re.compile(r"(`+)(?:(?!\1).)+?\1")


def prose_lines(text):
    """(line number, line) of the lines outside fenced code blocks."""
    fenced = None
    for number, line in enumerate(text.split("\n"), 1):
        fence = FENCE.match(line)
        if fence:
            if fenced is None:
                fenced = fence.group(1)
            elif fence.group(1) == fenced:
                fenced = None
            continue
        if fenced is None:
            yield number, line


def slug(heading):
    text = INLINE_CODE.sub(lambda m: m.group(0).strip("`"), heading)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)  # a link keeps its text
    text = text.lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        seen = {}
        found = set()
        with open(path, encoding="utf-8") as f:
            for _, line in prose_lines(f.read()):
                heading = HEADING.match(line)
                if not heading:
                    continue
                base = slug(heading.group(2))
                count = seen.get(base, 0)
                seen[base] = count + 1
                found.add(base if count == 0 else "%s-%d" % (base, count))
        cache[path] = found
    return cache[path]


def check(document):
    faults = []
    with open(document, encoding="utf-8") as f:
        text = f.read()
    for number, line in prose_lines(text):
        for match in LINK.finditer(INLINE_CODE.sub(lambda m: " " * len(m.group(0)), line)):
            target = match.group(1)
            if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", target):
                continue  # an absolute address: http:, https:, mailto:
            path, _, fragment = target.partition("#")
            named = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
            where = "%s:%d: %s" % (document, number, target)
            if not os.path.exists(named):
                faults.append("%s: no such file" % where)
            elif fragment and named.endswith(".md") and fragment not in anchors(named):
                faults.append("%s: no heading with that anchor in %s" % (where, named))
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    root = argv[1]
    documents = argv[2:]
    if not documents:
        documents = [os.path.join(root, name) for name in ("README.md", "CONTRIBUTING.md")]
        docs = os.path.join(root, "docs")
        documents += sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))
    faults = []
    for document in documents:
        if not os.path.isfile(document):
            faults.append("%s: the document is missing" % document)
            continue
        faults += check(document)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("check_links: every relative link of %d documents resolves" % len(documents))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
