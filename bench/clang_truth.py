#!/usr/bin/env python3
"""The compiler's own view of the functions a header declares, against what an
import engine found in it.

    clang_truth.py CLI ENGINE FLAGS_FILE HEADER...

For each header, clang++ -fsyntax-only -Xclang -ast-dump lists every
declaration; the (class, function) pairs declared in the header itself (not in
what it includes, not implicit, not inside a function body, not friends) are
the truth; the header is preprocessed first, so that what a macro declares
counts where the macro is used. `CLI parse HEADER --json --engine ENGINE` (with the flags of
FLAGS_FILE, one option a line, passed to both) gives the engine's pairs.
Class names compare by their last component without template arguments,
functions by name (a destructor as "~Name"). Prints precision and recall of
functions, recall of classes, and the nodes named after a keyword; then
precision and recall of each other kind of entity: enums (named ones),
typedefs and aliases (not one that only repeats its tag), macros (from
`clang -E -dD`, without the header's include guard), variables at namespace
scope and static data members, and data members, each as (class, name). With
QUILLMATE_TRUTH_DIFF=1 the pairs only one side has go to stderr.
"""
import json
import os
import re
import subprocess
import tempfile
import sys

FUNCTION_KINDS = {"FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl",
                  "CXXConversionDecl"}
RECORD_KINDS = {"CXXRecordDecl", "RecordDecl", "ClassTemplateSpecializationDecl",
                "ClassTemplatePartialSpecializationDecl"}
KEYWORDS = set("""if else for while do switch case return sizeof static_assert decltype alignof
typeof __attribute__ __declspec __nonnull throw noexcept new delete void int char long short
unsigned signed float double bool auto const volatile static extern inline virtual explicit
struct class union enum namespace template typename public private protected using typedef
operator this friend""".split())
PATH = re.compile(r"(/[^\s:<>,']+):(\d+):(\d+)")


ATTRIBUTES = {"used", "referenced", "implicit", "invalid", "constexpr", "inline", "static",
              "extern", "virtual", "explicit", "hidden", "consteval", "pure", "default", "delete",
              "default_delete", "trivial", "imported"}
ENTITY_KINDS = ("enum", "typedef", "macro", "variable", "field")
GUARD = re.compile(r"^\s*#\s*(?:ifndef\s+(\w+)|if\s+!\s*defined\s*\(?\s*(\w+)\s*\)?)\s*$")
DEFINE = re.compile(r"^\s*#\s*define\s+(\w+)")
LOCATION = re.compile(r"^(?:<?col:\d+>?|<?line:\d+:\d+>?|<?/\S+:\d+:\d+>?|.*(?:sloc|space)>)$")


def function_name(rest):
    """The name in the text of a function's dump line: after its location and
    its attribute words, before its type in quotes."""
    head = rest.split(" '", 1)[0]
    words = head.split()
    last = -1
    for i, word in enumerate(words):
        if LOCATION.match(word) or word.startswith("0x"):
            last = i
    words = [w for w in words[last + 1:] if w not in ATTRIBUTES]
    name = " ".join(words)
    # A class template's constructor is dumped with the template's arguments.
    if "<" in name and not name.startswith("operator"):
        name = name.split("<", 1)[0]
    return name or None


def node_location(rest):
    """The source range and location that open a dump line's text, after its
    parent and prev pointers."""
    text = re.sub(r"^(\s*(?:parent|prev) 0x[0-9a-f]+)*\s*", "", rest)
    if not text.startswith("<"):
        return ""
    depth = 0
    for i, c in enumerate(text):
        depth += {"<": 1, ">": -1}.get(c, 0)
        if depth == 0:
            following = text[i + 1:].split(None, 1)
            return text[:i + 1] + " " + (following[0] if following else "")
    return text


def short_class(name):
    depth, start = 0, 0
    for i, c in enumerate(name):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0 and name[i:i + 2] == "::":
            start = i + 2
    name = name[start:]
    return name.split("<", 1)[0].strip()


def include_guard(header):
    """The macro of `#ifndef X` / `#define X` as the header's first directives."""
    directives = []
    with open(header, errors="replace") as f:
        for line in f:
            if line.lstrip().startswith("#"):
                directives.append(line)
                if len(directives) == 2:
                    break
    if len(directives) < 2:
        return None
    guard, define = GUARD.match(directives[0]), DEFINE.match(directives[1])
    name = guard and (guard.group(1) or guard.group(2))
    return name if name and define and define.group(1) == name else None


def macro_truth(header, lang, flags):
    """The macros the header itself defines as the preprocessor runs it."""
    out = subprocess.run(["clang++", "-x", lang, "-E", "-dD", "-w", *flags, header],
                         capture_output=True, text=True, errors="replace").stdout
    current, macros = None, set()
    guard = include_guard(header)
    for line in out.splitlines():
        marker = re.match(r'^# \d+ "([^"]+)"', line)
        if marker:
            current = marker.group(1)
            continue
        define = DEFINE.match(line)
        if define and current == header and define.group(1) != guard:
            macros.add(("", define.group(1)))
    return macros


def entity_name(rest):
    """The declared name in a dump line: the word before the quoted type."""
    head = rest.split(" '", 1)[0].split()
    words = [w for w in head if not LOCATION.match(w) and not w.startswith("0x")
             and w not in ATTRIBUTES and w not in ("cinit", "callinit", "listinit", "class",
                                                    "struct", "union")]
    return words[-1] if words else None


def truth(header, flags):
    lang = "c-header" if any(f.startswith("-std=c") and not f.startswith("-std=c++")
                             for f in flags) and header.endswith(".h") else "c++-header"
    # Preprocessed first, so that what a macro declares is located where the
    # macro is used (Q_DECLARE_SHARED's swap in qstring.h), as the line
    # markers of the preprocessed text say, not where the macro is defined.
    with tempfile.NamedTemporaryFile(suffix=".ii") as expanded:
        # To stdout: clang removes an -o file after a missing include, but
        # prints all it read (wx without its setup.h).
        subprocess.run(["clang++", "-x", lang, "-E", "-w", *flags, header], stdout=expanded,
                       stderr=subprocess.DEVNULL)
        expanded.flush()
        output = "cpp-output" if lang == "c-header" else "c++-cpp-output"
        language = [f for f in flags if f.startswith("-std=") or f in ("-fPIC",)]
        dump = subprocess.run(["clang++", "-x", output, "-fsyntax-only", "-w", "-ferror-limit=0",
                               "-Xclang", "-ast-dump", *language, expanded.name],
                              capture_output=True, text=True, errors="replace").stdout
    current = None
    stack = []  # (depth, kind, name, address)
    records = {}  # address -> name
    parameters = {}  # (depth, index) -> the name the latest template gave it
    functions, classes = set(), set()
    entities = {kind: set() for kind in ENTITY_KINDS}
    entities["macro"] = macro_truth(header, lang, flags)
    unnamed = {}  # address -> ("enum" or "record", owner, fields) of an unnamed tag
    waiting = {}  # depth of an unnamed struct in a class -> its fields
    for line in dump.splitlines():
        m = re.match(r"^([| `]*[|`]-)?(\w+) (0x[0-9a-f]+)?(.*)$", line)
        if not m:
            continue
        prefix, kind, address, rest = m.group(1) or "", m.group(2), m.group(3), m.group(4)
        depth = len(prefix) // 2
        # Only the node's own range and location move the current file: types
        # and casts name places too ('(lambda at /x.h:427:18)').
        for path in PATH.finditer(node_location(rest)):
            current = path.group(1)
        while stack and stack[-1][0] >= depth:
            stack.pop()
        name = None
        if kind in RECORD_KINDS or kind == "ClassTemplateDecl":
            words = rest.split()
            if "definition" in words:
                i = words.index("definition")
                name = words[i - 1] if i > 0 and words[i - 1] not in ("struct", "class",
                                                                       "union") else None
            elif kind == "ClassTemplateDecl" and words:
                name = words[-1]
            if address and name:
                records[address] = name
        elif kind in FUNCTION_KINDS:
            name = function_name(rest)
            # The dump names a conversion to a template parameter after its
            # canonical type (operator type-parameter-0-0 *); the header wrote T.
            if name:
                name = re.sub(r"type-parameter-(\d+)-(\d+)",
                              lambda m: parameters.get((m.group(1), m.group(2)), m.group(0)),
                              name)
        elif kind == "TemplateTypeParmDecl":
            parameter = re.search(r"depth (\d+) index (\d+) (\w+)$", rest)
            if parameter:
                parameters[(parameter.group(1), parameter.group(2))] = parameter.group(3)
        # A class template's instantiations are dumped under it (the members
        # of QList<QString>); they are not declarations the header writes.
        instance = kind == "ClassTemplateSpecializationDecl" and stack and \
            stack[-1][1] == "ClassTemplateDecl"
        inside_function = any(k in FUNCTION_KINDS or k in ("FriendDecl", "Instance")
                              for _, k, _, _ in stack)
        mine = current == header and " implicit " not in rest and not inside_function and \
            not instance
        if mine and name and kind in RECORD_KINDS and "definition" in rest:
            classes.add(short_class(name))
        if mine and name and kind in FUNCTION_KINDS:
            owner = ""
            for _, k, n, _ in reversed(stack):
                if k in RECORD_KINDS or k == "ClassTemplateDecl":
                    owner = n or ""
                    break
                if k in ("NamespaceDecl", "LinkageSpecDecl", "TranslationUnitDecl"):
                    break
            parent = re.search(r"parent (0x[0-9a-f]+)", rest)
            if not owner and parent and parent.group(1) in records and kind != "FunctionDecl":
                owner = records[parent.group(1)]
            functions.add((short_class(owner), name))
        if kind == "FieldDecl" and depth in waiting:
            fields = waiting.pop(depth)
            if " implicit " in rest:
                entities["field"].update(fields)
        entity = {"EnumDecl": "enum", "TypedefDecl": "typedef", "TypeAliasDecl": "typedef",
                  "VarDecl": "variable", "FieldDecl": "field"}.get(kind)
        if mine and entity:
            own = entity_name(rest)
            # The nearest named class around it; a namespace ends the search.
            owner, scoped = "", True
            for _, k, n, _ in reversed(stack):
                if k in RECORD_KINDS or k == "ClassTemplateDecl":
                    if n:
                        owner = n
                        break
                    continue
                if k in ("NamespaceDecl", "LinkageSpecDecl", "TranslationUnitDecl"):
                    break
                scoped = False
            typed = re.search(r" '([^']*)'", rest)
            repeat = entity == "typedef" and typed and \
                re.fullmatch(r"(?:struct|union|enum|class) " + re.escape(own or "") + r"|" +
                             re.escape(own or ""), typed.group(1))
            anonymous = entity == "enum" and (own is None or own[:1] in "(<" or ":" in own or
                                              own in ("class", "struct", "enum"))
            if anonymous and address and scoped:
                unnamed[address] = ("enum", short_class(owner), [])
            # A field of an unnamed struct outside any named one waits for the
            # typedef that may name it (typedef struct { ... } div_t).
            # The outermost of the unnamed structs around it (the members of
            # an anonymous union are members of the struct around the union).
            holder = next((a for _, k, _, a in stack if k in RECORD_KINDS), None)
            # A field of an unnamed struct inside a named class is the class's
            # only when that struct is anonymous, which the field after the
            # struct tells: an implicit one ('union (anonymous union at ...)').
            inner = None
            for d, k, n, _ in reversed(stack):
                if k in RECORD_KINDS and not n:
                    inner = d
                elif k in RECORD_KINDS or k == "ClassTemplateDecl":
                    break
            if entity == "field" and not owner and holder in unnamed and own:
                unnamed[holder][2].append(own)
            elif entity == "field" and owner and inner is not None and own:
                waiting.setdefault(inner, []).append((short_class(owner), own))
            elif own and scoped and not repeat and not anonymous:
                entities[entity].add((short_class(owner), own))
        if kind in RECORD_KINDS and address and "definition" in rest and not name:
            unnamed.setdefault(address, ("record", "", []))
        if kind in ("Record", "Enum") and stack and stack[-1][1] != "Instance":
            typedef = next((n for _, k, n, _ in reversed(stack) if k in ("TypedefDecl",)), None)
            target = typedef and address and unnamed.pop(address, None)
            if target:
                what, owner, fields = target
                if what == "enum":
                    entities["enum"].add((owner, typedef))
                for field in fields:
                    entities["field"].add((typedef, field))
        stack.append((depth, "Instance" if instance else kind,
                      entity_name(rest) if kind == "TypedefDecl" else name, address))
    return functions, classes, entities


def found(cli, engine, header, flags):
    out = subprocess.run([cli, "parse", header, "--json", "--engine", engine, *flags],
                         capture_output=True, text=True, errors="replace").stdout
    functions, classes, keyword_nodes = set(), set(), []
    entities = {kind: set() for kind in ENTITY_KINDS}
    try:
        root = json.loads(out)["root"]
    except (ValueError, KeyError):
        return functions, classes, keyword_nodes, entities
    for cls in root["children"]:
        if cls["kind"] != "class":
            continue
        owner = "" if cls.get("global") else short_class(cls["title"])
        if owner:
            classes.add(owner)
        if owner in KEYWORDS:
            keyword_nodes.append(owner)
        for field in cls.get("fields", []):
            entities["field"].add((owner, field["name"]))
        for f in cls["children"]:
            if f["kind"] in ENTITY_KINDS:
                entities[f["kind"]].add((owner, short_class(f["title"])))
                continue
            name = f["name"]
            if not owner:
                name = short_class(name) if not name.startswith("operator") else name
            if name in KEYWORDS:
                keyword_nodes.append(name)
            functions.add((owner, name))
    return functions, classes, keyword_nodes, entities


def main():
    cli, engine, flags_file, headers = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    with open(flags_file) as f:
        flags = [line.strip() for line in f if line.strip()]
    clang_flags = []
    for flag in flags:
        clang_flags.append(flag)
    cli_flags = []
    for flag in flags:
        for option, cli_option in (("-I", "--include-dir"), ("-D", "--define"),
                                   ("-std=", "--std")):
            if flag.startswith(option):
                cli_flags += [cli_option, flag[len(option):]]
    tf = ff = both = 0
    tc = fc = 0
    keywords = []
    counts = {kind: [0, 0, 0] for kind in ENTITY_KINDS}  # compiler, engine, both
    for header in headers:
        t_functions, t_classes, t_entities = truth(header, clang_flags)
        f_functions, f_classes, k, f_entities = found(cli, engine, header,
                                                      cli_flags if engine == "clang" else [])
        for kind in ENTITY_KINDS:
            counts[kind][0] += len(t_entities[kind])
            counts[kind][1] += len(f_entities[kind])
            counts[kind][2] += len(t_entities[kind] & f_entities[kind])
            if os.environ.get("QUILLMATE_TRUTH_DIFF"):
                for label, pairs in (("engine only", f_entities[kind] - t_entities[kind]),
                                     ("compiler only", t_entities[kind] - f_entities[kind])):
                    for owner, name in sorted(pairs):
                        print(f"{header}: {kind} {label}: {owner}::{name}", file=sys.stderr)
        if os.environ.get("QUILLMATE_TRUTH_DIFF"):
            for label, pairs in (("engine only", f_functions - t_functions),
                                 ("compiler only", t_functions - f_functions)):
                for owner, name in sorted(pairs):
                    print(f"{header}: {label}: {owner}::{name}", file=sys.stderr)
        tf += len(t_functions)
        ff += len(f_functions)
        both += len(t_functions & f_functions)
        tc += len(t_classes)
        fc += len(t_classes & f_classes)
        keywords += k
    precision = both / ff if ff else 0.0
    recall = both / tf if tf else 0.0
    class_recall = fc / tc if tc else 0.0
    print(f"{engine}: {len(headers)} headers, compiler {tf} functions, engine {ff}; "
          f"precision {precision:.3f} recall {recall:.3f}; classes {tc}, recall {class_recall:.3f}; "
          f"keyword nodes {len(keywords)} {sorted(set(keywords))[:10]}")
    for kind in ENTITY_KINDS:
        compiler, engine_count, both_count = counts[kind]
        print(f"  {kind}s: compiler {compiler}, engine {engine_count}; "
              f"precision {both_count / engine_count if engine_count else 0.0:.3f} "
              f"recall {both_count / compiler if compiler else 0.0:.3f}")


if __name__ == "__main__":
    main()
