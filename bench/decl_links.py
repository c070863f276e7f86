#!/usr/bin/env python3
"""How many of the type names in a book's declarations that have a page of
their own are links to it.

    decl_links.py CLI PROJECT.qmp

The names with a page are the titles of the class, enum and typedef nodes of
`CLI tree PROJECT --json` (their last component). The declarations are the
`<code>` blocks of the generated pages (not a macro's replacement) and the
type cells of the Data Members tables; the name a page is about is no link
of its own page. A name counts once per place it is written; it is linked when it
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


def names(node, found):
    if node.get("kind") in ("class", "enum", "typedef") and not node.get("global"):
        found.add(node["title"].split("::")[-1].split("<")[0])
    for child in node.get("children", []):
        names(child, found)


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
    for part in re.split(r"(<a href=\"[^\"]*\">.*?</a>)", text):
        inside = part.startswith("<a href=")
        plain = html.unescape(re.sub(r"<[^>]+>", " ", part))
        for word in WORD.findall(plain):
            if word.split("::")[-1] in wanted and word.split("::")[-1] != own:
                total += 1
                linked += inside
    return total, linked


def main():
    cli, project = sys.argv[1], sys.argv[2]
    tree = json.loads(subprocess.run([cli, "tree", project, "--json"], capture_output=True,
                                     text=True, errors="replace").stdout)
    wanted = set()
    names(tree["root"], wanted)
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
            own = html.unescape(heading.group(1)).split("::")[-1].lstrip("~") if heading else ""
            for text in places(page):
                t, l = count(text, wanted, own)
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
