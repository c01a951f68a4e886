#!/usr/bin/python3
"""Checks the layering before anything is built.

    scripts/check-includes.py [ROOT]

- Every `#include "..."` in a library's files names a header of the library itself or of a
  library it links: directly (LINKS or PRIVATE_LINKS) or through what those link publicly.
- A library links only libraries of its own layer or of layers below it (NONOGRAM_LAYERS in
  the top CMakeLists.txt, lowest first), and the links form no loop.
- No code outside the platform includes a third-party header that the platform hides.

The links are read from the `nonogram_library(...)` calls in src/**/CMakeLists.txt, the same
lines CMake builds from. The build enforces the include rule too (each library exposes only its
own headers); this check fails sooner and names the file and line. Exits 1 on a violation.
"""

import os
import re
import sys

CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
CODE_FOLDERS = ("src", "app", "tests", "tools", "bench")

# Headers of the libraries the platform wraps. Only the platform, its own tests and the offline
# level generator (which writes PNG files itself) may include them.
THIRD_PARTY_HEADER = re.compile(
    r"^(SDL2?/|SDL[A-Za-z0-9_]*\.h$|sqlite3|openssl/|zlib\.h$|zconf\.h$|curl/|pcre2|qrencode|"
    r"png\.h$|pngconf\.h$|libpng)"
)
THIRD_PARTY_ALLOWED = (
    "src/platform/",
    "tests/platform/",
    "tools/levelgen/",
)

# The platform's gathering target: every platform part, linked publicly.
PLATFORM_GATHERING_TARGET = "nonogram_platform"

INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
LIBRARY_CALL = re.compile(r"\bnonogram_library\s*\(")
LAYERS_SET = re.compile(r"\bset\s*\(\s*NONOGRAM_LAYERS\b([^)]*)\)")
LINK_KEYWORDS = ("SOURCES", "LINKS", "PRIVATE_LINKS")


class Library:
    def __init__(self, name, folder, lists_file, line):
        self.name = name  # the target name, nonogram_<name>
        self.folder = folder  # its folder under src/, e.g. "model/data"
        self.lists_file = lists_file
        self.line = line
        self.public = []  # (target, line) pairs
        self.private = []

    @property
    def layer(self):
        return self.folder.split("/")[0]


def strip_comment(line):
    # CMake comments start with # outside a quoted argument; these calls quote nothing.
    return line.split("#", 1)[0]


def read_layers(root):
    path = os.path.join(root, "CMakeLists.txt")
    with open(path, encoding="utf-8") as f:
        text = "\n".join(strip_comment(line) for line in f.read().splitlines())
    match = LAYERS_SET.search(text)
    if not match:
        sys.exit(f"{path}: no set(NONOGRAM_LAYERS ...) to read the layer order from")
    return match.group(1).split()


def parse_library_calls(root, lists_file, folder, problems):
    """The nonogram_library calls of one CMakeLists.txt, with the line of every link."""
    with open(os.path.join(root, lists_file), encoding="utf-8") as f:
        lines = [strip_comment(line) for line in f.read().splitlines()]
    libraries = []
    index = 0
    while index < len(lines):
        call = LIBRARY_CALL.search(lines[index])
        if not call:
            index += 1
            continue
        start_line = index + 1
        tokens = []  # (token, line number)
        rest = lines[index][call.end() :]
        while True:
            closed = ")" in rest
            for token in rest.split(")", 1)[0].split():
                tokens.append((token, index + 1))
            if closed:
                break
            index += 1
            if index == len(lines):
                problems.append(f"{lists_file}:{start_line}: nonogram_library( is never closed")
                return libraries
            rest = lines[index]
        index += 1
        if not tokens:
            problems.append(f"{lists_file}:{start_line}: nonogram_library() without a name")
            continue
        library = Library("nonogram_" + tokens[0][0], folder, lists_file, start_line)
        section = None
        for token, line in tokens[1:]:
            if token in LINK_KEYWORDS:
                section = token
            elif section == "LINKS":
                library.public.append((token, line))
            elif section == "PRIVATE_LINKS":
                library.private.append((token, line))
        for token, line in library.public + library.private:
            # CMake's own variables (${CMAKE_DL_LIBS}) never name a library of ours; any other
            # variable would hide links from this check.
            if token.startswith("${") and not token.startswith("${CMAKE_"):
                problems.append(
                    f"{lists_file}:{line}: {library.name} links {token}: write the targets out, "
                    "so the layering check can read them"
                )
        libraries.append(library)
    return libraries


def find_libraries(root, problems):
    src = os.path.join(root, "src")
    libraries = {}
    for folder_path, folders, files in os.walk(src):
        folders.sort()
        if "CMakeLists.txt" not in files:
            continue
        folder = os.path.relpath(folder_path, src).replace(os.sep, "/")
        lists_file = "src/" + folder + "/CMakeLists.txt"
        found = parse_library_calls(root, lists_file, folder, problems)
        if len(found) > 1:
            problems.append(f"{lists_file}:{found[1].line}: one library per folder")
        for library in found[:1]:
            libraries[library.name] = library
    return libraries


def platform_parts(libraries):
    return sorted(
        name
        for name, library in libraries.items()
        if library.folder.startswith("platform/") and library.folder.count("/") == 1
    )


def public_links(target, libraries):
    if target == PLATFORM_GATHERING_TARGET:
        return platform_parts(libraries)
    library = libraries.get(target)
    return [name for name, _ in library.public] if library else []


def visible_libraries(library, libraries):
    """The library and every library whose headers its compile sees."""
    seen = {library.name}
    pending = [name for name, _ in library.public + library.private]
    while pending:
        target = pending.pop()
        if target in seen:
            continue
        seen.add(target)
        pending.extend(public_links(target, libraries))
    return {name for name in seen if name in libraries}


def is_project_target(token):
    return token.startswith("nonogram_")


def check_links(libraries, layers, problems):
    rank = {layer: position for position, layer in enumerate(layers)}
    for library in libraries.values():
        if library.layer not in rank:
            problems.append(
                f"{library.lists_file}:{library.line}: src/{library.layer} is not in "
                "NONOGRAM_LAYERS (top CMakeLists.txt), so the build never adds it"
            )
            continue
        for target, line in library.public + library.private:
            if not is_project_target(target):
                continue
            if target == PLATFORM_GATHERING_TARGET:
                layer = "platform"
            elif target in libraries:
                layer = libraries[target].layer
            else:
                problems.append(
                    f"{library.lists_file}:{line}: {library.name} links {target}, no such library"
                )
                continue
            if rank.get(layer, -1) > rank[library.layer]:
                problems.append(
                    f"{library.lists_file}:{line}: {library.name} ({library.layer}) links {target} "
                    f"of the layer {layer} above it; links point down only"
                )


def check_loops(libraries, problems):
    state = {}  # name -> "open" while on the walk, "done" after

    def walk(name, path):
        state[name] = "open"
        library = libraries[name]
        for target, line in library.public + library.private:
            targets = platform_parts(libraries) if target == PLATFORM_GATHERING_TARGET else [target]
            for next_name in targets:
                if next_name not in libraries:
                    continue
                if state.get(next_name) == "open":
                    loop = path[path.index(next_name) :] + [next_name]
                    problems.append(f"{library.lists_file}:{line}: link loop {' -> '.join(loop)}")
                elif next_name not in state:
                    walk(next_name, path + [next_name])
        state[name] = "done"

    for name in sorted(libraries):
        if name not in state:
            walk(name, [name])


def code_files(root):
    for top in CODE_FOLDERS:
        base = os.path.join(root, top)
        for folder_path, folders, files in os.walk(base):
            folders.sort()
            for name in sorted(files):
                if name.endswith(CODE_SUFFIXES):
                    path = os.path.relpath(os.path.join(folder_path, name), root)
                    yield path.replace(os.sep, "/")


def owner_of(path_under_src, folder_owner):
    """The library whose folder holds this path: the deepest library folder above it."""
    parts = path_under_src.split("/")[:-1]
    owner = None
    for depth in range(1, len(parts) + 1):
        owner = folder_owner.get("/".join(parts[:depth]), owner)
    return owner


def included_path_under_src(root, including_file, included):
    """Where the compiler finds a quoted include, relative to src/ (None when outside it)."""
    src = os.path.join(root, "src")
    beside = os.path.normpath(os.path.join(root, os.path.dirname(including_file), included))
    path = beside if os.path.exists(beside) else os.path.normpath(os.path.join(src, included))
    relative = os.path.relpath(path, src).replace(os.sep, "/")
    return None if relative.startswith("../") else relative


def check_files(root, libraries, problems):
    folder_owner = {library.folder: library.name for library in libraries.values()}
    visible = {name: visible_libraries(library, libraries) for name, library in libraries.items()}
    count = 0
    for path in code_files(root):
        count += 1
        owner = owner_of(path[len("src/") :], folder_owner) if path.startswith("src/") else None
        if path.startswith("src/") and owner is None:
            problems.append(f"{path}:1: belongs to no library (no nonogram_library in its folders)")
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE_LINE.match(line)
                if not match:
                    continue
                bracket, included = match.groups()
                if THIRD_PARTY_HEADER.match(included) and not path.startswith(THIRD_PARTY_ALLOWED):
                    problems.append(
                        f"{path}:{number}: includes <{included}>: only src/platform/ may include "
                        "the libraries it wraps; use the platform's interface"
                    )
                if owner is None or bracket != '"':
                    continue
                target_path = included_path_under_src(root, path, included)
                target = owner_of(target_path, folder_owner) if target_path else None
                if target and target not in visible[owner]:
                    problems.append(
                        f'{path}:{number}: includes "{included}" of {target}, which {owner} does '
                        f"not link (see {libraries[owner].lists_file})"
                    )
    return count


def main():
    default_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default_root)
    problems = []
    layers = read_layers(root)
    libraries = find_libraries(root, problems)
    check_links(libraries, layers, problems)
    check_loops(libraries, problems)
    count = check_files(root, libraries, problems)
    if problems:
        for problem in problems:
            print(problem, file=sys.stderr)
        print(f"includes: {len(problems)} layering violation(s)", file=sys.stderr)
        return 1
    print(f"includes: {count} files, {len(libraries)} libraries ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
