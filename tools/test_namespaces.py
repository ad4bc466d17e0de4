#!/usr/bin/env python3
"""Every test source keeps its body in a namespace of its own, so that test sources compiled in one batch
(a unity build) never clash on their file-local names (`struct Case`, helpers in an unnamed namespace,
`using namespace`).

The namespace is the source's path below tests/ with '/' as '_' and no extension
(tests/battle/attack/TrapTest.cpp -> battle_attack_TrapTest). It opens after the source's last #include
and closes on its last line; a macro the source #defines is #undef'd after it, so it does not reach the
next source of the batch; a source moved or renamed has its namespace renamed to its new path.
A source whose whole body is one namespace of the game's (`namespace
gameserver::test { ... }`) gets its own inside that one (`namespace gameserver::test::gameserver_LobbyTest`),
so that the names of the enclosing namespaces are found as before.

    tools/test_namespaces.py            lists the sources that lack it (status 1 if any)
    tools/test_namespaces.py --fix      wraps them
    tools/test_namespaces.py FILE...    the same, for those files only

A source on GAME_TEST_UNITY_ALONE in cmake/Tests.cmake (one that defines what a test header declares)
compiles on its own and is left as it is.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TESTS = ROOT / "tests"
# Shared support and the fuzz targets are not part of the test programs' batches.
SKIPPED = ("support", "fuzz")

INCLUDE = re.compile(r"\s*#\s*include\b")
OPENS_IF = re.compile(r"\s*#\s*if")
CLOSES_IF = re.compile(r"\s*#\s*endif\b")
DEFINE = re.compile(r"\s*#\s*define\s+(\w+)")


def namespace_of(path: pathlib.Path) -> str:
    return "_".join(path.relative_to(TESTS).with_suffix("").parts)


def alone():
    """The sources GAME_TEST_UNITY_ALONE in cmake/Tests.cmake keeps out of the batches."""
    text = (ROOT / "cmake" / "Tests.cmake").read_text()
    listed = re.search(r"set\(GAME_TEST_UNITY_ALONE\b([^)]*)\)", text)
    return {TESTS / name for name in listed.group(1).split()} if listed else set()


def sources(args):
    if args:
        return [pathlib.Path(a).resolve() for a in args]
    kept_out = alone()
    return sorted(
        p for p in TESTS.rglob("*.cpp") if p.relative_to(TESTS).parts[0] not in SKIPPED and p not in kept_out
    )


def closing_line(name: str) -> str:
    return f"}} // namespace {name}"


def is_wrapped(text: str, name: str) -> bool:
    lines = text.rstrip("\n").split("\n")
    while lines and lines[-1].startswith("#undef "):
        lines.pop()
    if not lines:
        return False
    if f"namespace {name} {{" in lines and lines[-1] == closing_line(name):
        return True
    nested = re.fullmatch(r"\} // namespace ([\w:]+)::" + name, lines[-1])
    return bool(nested) and f"namespace {nested.group(1)}::{name} {{" in lines


def undefs(text: str):
    return sorted({m.group(1) for line in text.split("\n") if (m := DEFINE.match(line))})


def code_of(text: str) -> str:
    """The text with comments, string and character literals blanked, line breaks kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i) + 2
        elif c == "R" and text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            delim = text[i + 2 : text.index("(", i)]
            j = text.index(")" + delim + '"', i) + len(delim) + 2
        elif c in "\"'" and not (c == "'" and i and text[i - 1].isalnum()):
            j = i + 1
            while text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j += 1
        else:
            out.append(c)
            i += 1
            continue
        out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
        i = j
    return "".join(out)


def body_start(lines):
    """The first line after the last #include, and out of any #if block that include sits in."""
    last = max((i for i, line in enumerate(lines) if INCLUDE.match(line)), default=-1)
    depth = 0
    for line in lines[: last + 1]:
        depth += 1 if OPENS_IF.match(line) else -1 if CLOSES_IF.match(line) else 0
    at = last + 1
    while depth > 0 and at < len(lines):
        depth += 1 if OPENS_IF.match(lines[at]) else -1 if CLOSES_IF.match(lines[at]) else 0
        at += 1
    return at


def single_namespace(lines, at):
    """(opening line, closing line, its name) when the body is one named namespace block, else None."""
    code = code_of("\n".join(lines)).split("\n")
    first = next((i for i in range(at, len(lines)) if code[i].strip()), None)
    if first is None:
        return None
    m = re.fullmatch(r"namespace ([A-Za-z_][\w:]*) \{", code[first].strip())
    if not m:
        return None
    depth = 0
    for i in range(first, len(lines)):
        depth += code[i].count("{") - code[i].count("}")
        if depth == 0:
            rest = [c for c in code[i + 1 :] if c.strip() and not c.strip().startswith("#undef")]
            return (first, i, m.group(1)) if not rest and code[i].strip() == "}" else None
    return None


def rename_moved(lines, name: str) -> bool:
    """Renames the namespace of a source moved or renamed (one named after a path below tests/) to that of
    its path."""
    last = len(lines) - 1
    while last >= 0 and lines[last].startswith("#undef "):
        last -= 1
    closing = re.fullmatch(r"\} // namespace ((?:[\w:]+::)?)(\w+)", lines[last]) if last >= 0 else None
    folders = [d.name for d in TESTS.iterdir() if d.is_dir() and d.name not in SKIPPED]
    if not closing or not any(closing.group(2).startswith(folder + "_") for folder in folders):
        return False
    old = closing.group(1) + closing.group(2)
    opening = f"namespace {old} {{"
    if opening not in lines:
        return False
    new = closing.group(1) + name
    lines[lines.index(opening)] = f"namespace {new} {{"
    lines[last] = closing_line(new)
    return True


def wrap(text: str, name: str) -> str:
    lines = text.rstrip("\n").split("\n")
    if rename_moved(lines, name):
        return "\n".join(lines) + "\n"
    at = body_start(lines)
    single = single_namespace(lines, at)
    if single:
        first, last, outer = single
        lines[first] = f"namespace {outer}::{name} {{"
        lines[last] = f"}} // namespace {outer}::{name}"
        return "\n".join(lines) + "\n"
    head, body = lines[:at], lines[at:]
    while body and not body[0].strip():
        body.pop(0)
    out = head + ([""] if head else []) + [f"namespace {name} {{", ""] + body + ["", closing_line(name)]
    out += [f"#undef {macro}" for macro in undefs(text)]
    return "\n".join(out) + "\n"


def main(argv):
    fix = "--fix" in argv
    files = sources([a for a in argv if a != "--fix"])
    missing = []
    for path in files:
        text = path.read_text()
        name = namespace_of(path)
        if is_wrapped(text, name):
            continue
        if fix:
            path.write_text(wrap(text, name))
        else:
            missing.append((path, name))
    for path, name in missing:
        print(f"{path.relative_to(ROOT)}: its body (after the #include lines) belongs in "
              f"'namespace {name} {{ ... }}' (tools/test_namespaces.py --fix {path.relative_to(ROOT)})")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
