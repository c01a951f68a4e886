#!/usr/bin/python3
"""Writes the text tables TarnText, ScriptText and UIPrefabText of assets/en, assets/zh and
assets/zht from the texts in this folder, one entry per line so that changes read well in a
diff. The picture names (PictureText) are written by the level generator, not here.

    /usr/bin/python3 tools/texttables/write_tables.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
sys.path.insert(0, HERE)

import texts_script  # noqa: E402
import texts_tarn  # noqa: E402
import texts_uiprefab  # noqa: E402

TABLES = [("TarnText", texts_tarn.TEXTS), ("ScriptText", texts_script.TEXTS),
          ("UIPrefabText", texts_uiprefab.TEXTS)]
LANGUAGES = ["en", "zh", "zht"]


def main():
    seen = set()
    for name, texts in TABLES:
        for key in texts:
            if key in seen:
                sys.exit(f"write_tables: key {key} is in two tables")
            seen.add(key)
        for index, language in enumerate(LANGUAGES):
            lines = [json.dumps(key, ensure_ascii=False) + ":" +
                     json.dumps(values[index], ensure_ascii=False)
                     for key, values in texts.items()]
            path = os.path.join(ASSETS, language, name + ".json")
            with open(path, "w", encoding="utf-8") as f:
                f.write("{\n" + ",\n".join(lines) + "\n}\n")
    print(f"write_tables: {len(seen)} keys in {len(TABLES)} tables, {len(LANGUAGES)} languages")


if __name__ == "__main__":
    main()
