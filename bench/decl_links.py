#!/usr/bin/env python3
"""How many of the type names in a book's declarations that have a page of
their own are links to it.

    decl_links.py CLI PROJECT.qmp

The names with a page are the titles of the class nodes and of the enum and
typedef nodes under "Global" of `CLI tree PROJECT --json` (their last
component), and on the pages of a class (its own page and its members') the
titles of its member enums and typedefs too. The declarations are the
`<code>` blocks of the generated pages (not a macro's replacement) and the
type cells of the Data Members tables; neither the name a page is about nor
a parameter's name (a word after a type and a blank, before "," ")" "=" "["
or the end) is a type name there. A name counts once per place it is written; it is linked when it
stands inside an `<a href>`. Prints the share, and with QUILLMATE_LINKS_DIFF=1
the first unlinked places on stderr.
"""
import html
import json
import os
import re
import subprocess
import sys

WORD = re.compile(r"[A-Za-z_][A-Za-z_0-9]*(?:::[A-Za-z_][A-Za-z_0-9]*)*")


def short(title):
    return title.split("::")[-1].split("<")[0]


def names(node, found, members, owner=None):
    kind = node.get("kind")
    if kind == "class" and not node.get("global"):
        found.add(short(node["title"]))
        owner = node["title"]
    elif kind == "class":
        owner = None
    elif kind in ("enum", "typedef"):
        if owner is None:
            found.add(short(node["title"]))
        else:
            members.setdefault(owner, set()).add(short(node["title"]))
    for child in node.get("children", []):
        names(child, found, members, owner)


PARAMETER = re.compile(r"(?:[A-Za-z_0-9*&>]) $")
SPECIFIERS = ("const ", "volatile ", "struct ", "class ", "enum ", "union ", "typename ",
              "unsigned ", "signed ")


def is_parameter(plain, start, end):
    before = plain[:start]
    after = plain[end:].lstrip(" ")
    if not PARAMETER.search(before) or (after and after[0] not in ",)=["):
        return False
    return not before.endswith(SPECIFIERS)


def places(page):
    """The declaration texts of a page, markup kept."""
    for code in re.findall(r"<code>(.*?)</code>", page, re.S):
        if not code.startswith("#define"):
            yield code
    members = re.search(r"<h3>Data Members</h3>\s*<table>(.*?)</table>", page, re.S)
    if members:
        for row in re.findall(r"<tr><td>(.*?)</td>", members.group(1), re.S):
            yield row


def count(text, wanted, own):
    """(names with a page, of them linked) in one declaration."""
    total = linked = 0
    # Links made plain words again, each marked with whether it was a link.
    pieces, plain = [], ""
    for part in re.split(r"(<a href=\"[^\"]*\">.*?</a>)", text):
        inside = part.startswith("<a href=")
        words = html.unescape(re.sub(r"<[^>]+>", "", part))
        pieces.append((len(plain), len(plain) + len(words), inside))
        plain += words
    for match in WORD.finditer(plain):
        word = match.group(0).split("::")[-1]
        if word not in wanted or word == own or is_parameter(plain, match.start(), match.end()):
            continue
        total += 1
        linked += any(a <= match.start() < b and inside for a, b, inside in pieces)
    return total, linked


def main():
    cli, project = sys.argv[1], sys.argv[2]
    tree = json.loads(subprocess.run([cli, "tree", project, "--json"], capture_output=True,
                                     text=True, errors="replace").stdout)
    wanted, members = set(), {}
    names(tree["root"], wanted, members)
    docfiles = os.path.join(os.path.dirname(project), "DocFiles")
    total = linked = 0
    shown = 0
    for folder, _, files in os.walk(docfiles):
        for name in files:
            if not name.endswith(".htm"):
                continue
            with open(os.path.join(folder, name), encoding="gb18030", errors="replace") as f:
                page = f.read()
            heading = re.search(r"<h1>(.*?)</h1>", page)
            title = html.unescape(heading.group(1)) if heading else ""
            own = title.split("::")[-1].lstrip("~")
            # A member's page is titled "Class::name", a class page "Class".
            cls = title.rsplit("::", 1)[0] if "::" in title else title
            here = wanted | members.get(cls, set())
            for text in places(page):
                t, l = count(text, here, own)
                total += t
                linked += l
                if t != l and os.environ.get("QUILLMATE_LINKS_DIFF") and shown < 20:
                    shown += 1
                    print(f"{os.path.join(folder, name)}: {text}", file=sys.stderr)
    share = linked / total if total else 0.0
    print(f"{len(wanted)} names with a page; {total} places in declarations, {linked} links: "
          f"{share:.4f}")


if __name__ == "__main__":
    main()
