#!/usr/bin/python3
"""Writes the text tables TarnText, ScriptText and UIPrefabText of assets/en, assets/zh and
assets/zht from the texts in this folder, one entry per line so that changes read well in a
diff, and the key constants the code names them by (src/text/LStringKeys.h). Adding a text is
one edit here and a rerun. The picture names (PictureText) are written by the level generator,
not here; code looks them up by the name the catalogue gives.

    /usr/bin/python3 tools/texttables/write_tables.py           # write
    /usr/bin/python3 tools/texttables/write_tables.py --check   # fail if a written file is stale
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
KEYS_HEADER = os.path.join(ROOT, "src", "text", "LStringKeys.h")
sys.path.insert(0, HERE)

import texts_script  # noqa: E402
import texts_tarn  # noqa: E402
import texts_uiprefab  # noqa: E402

TABLES = [("TarnText", texts_tarn.TEXTS), ("ScriptText", texts_script.TEXTS),
          ("UIPrefabText", texts_uiprefab.TEXTS)]
LANGUAGES = ["en", "zh", "zht"]

# Keys that are words of C++ get a trailing underscore on their constant.
CPP_KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char",
    "class", "const", "constexpr", "continue", "default", "delete", "do", "double", "else",
    "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if",
    "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "nullptr",
    "operator", "or", "private", "protected", "public", "register", "return", "short",
    "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "true",
    "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "while", "xor"}


def constant_name(key):
    if not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", key):
        sys.exit(f"write_tables: key {key!r} cannot be a C++ constant name")
    return key + "_" if key in CPP_KEYWORDS else key


def table_text(texts, index):
    lines = [json.dumps(key, ensure_ascii=False) + ":" +
             json.dumps(values[index], ensure_ascii=False) for key, values in texts.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def keys_header(keys):
    constants = "".join(f'    static constexpr std::string_view {constant_name(key)} = "{key}";\n'
                        for key in keys)
    listed = "".join(f"        {constant_name(key)},\n" for key in keys)
    return f"""// Written by tools/texttables/write_tables.py from tools/texttables/texts_*.py; edit the texts
// there and rerun it. Every key of the text tables TarnText, ScriptText and UIPrefabText, each
// constant equal to its own name; a key that is a word of C++ ("register") has a trailing
// underscore on its constant (register_).
#pragma once

#include <array>
#include <string_view>

namespace text {{

// clang-format off
struct LStringKeys {{
{constants}
    // Every key above, in table order.
    static constexpr std::array<std::string_view, {len(keys)}> kAllKeys = {{
{listed}    }};
}};
// clang-format on

}}  // namespace text
"""


def outputs():
    """Path -> content of every file this tool writes."""
    files = {}
    keys = []
    for name, texts in TABLES:
        for key in texts:
            if key in keys:
                sys.exit(f"write_tables: key {key} is in two tables")
            keys.append(key)
        for index, language in enumerate(LANGUAGES):
            files[os.path.join(ASSETS, language, name + ".json")] = table_text(texts, index)
    files[KEYS_HEADER] = keys_header(keys)
    return files, len(keys)


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return None


def main():
    files, key_count = outputs()
    if sys.argv[1:] == ["--check"]:
        stale = [os.path.relpath(path, ROOT) for path, text in files.items() if read(path) != text]
        if stale:
            sys.exit("write_tables: out of date (rerun tools/texttables/write_tables.py): " +
                     ", ".join(stale))
        print(f"write_tables: {len(files)} files current")
        return
    if sys.argv[1:]:
        sys.exit(__doc__)
    for path, text in files.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"write_tables: {key_count} keys in {len(TABLES)} tables, {len(LANGUAGES)} languages")


if __name__ == "__main__":
    main()
