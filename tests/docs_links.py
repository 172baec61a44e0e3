#!/usr/bin/env python3
"""The README and the pages of docs/ as a reader follows them: every relative link resolves, to a
file and, where it names one, to a heading of it.

  docs_links.py SOURCE_FOLDER
"""

import os
import re
import sys


def anchors(path):
    """The anchors that a Markdown renderer makes of a page's headings (GitHub's way)."""
    found = set()
    with open(path, encoding="utf-8") as f:
        fenced = False
        for line in f:
            if line.startswith("```"):
                fenced = not fenced
            if fenced or not line.startswith("#"):
                continue
            title = line.lstrip("#").strip().lower()
            found.add(re.sub(r"[^\w\- ]", "", title).replace(" ", "-"))
    return found


def main():
    source = sys.argv[1]
    pages = ["README.md"] + ["docs/" + name for name in sorted(os.listdir(os.path.join(source, "docs")))
                             if name.endswith(".md")]
    problems = []
    for page in pages:
        with open(os.path.join(source, page), encoding="utf-8") as f:
            text = f.read()
        for target in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"[a-z]+:", target):
                continue
            name, _, anchor = target.partition("#")
            path = os.path.normpath(os.path.join(source, os.path.dirname(page), name)) if name else \
                os.path.join(source, page)
            if not os.path.exists(path):
                problems.append("%s: %s names no file" % (page, target))
            elif anchor and anchor not in anchors(path):
                problems.append("%s: %s names no heading" % (page, target))
    for problem in problems:
        print("FAIL " + problem)
    print("%d pages, %d problems" % (len(pages), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
