"""Writes screen templates made by a tool as assets/UI/NAME.json, or, with --check, fails while
a written file differs from what the tool makes now (the ctests run the check).

    sys.path.insert(0, os.path.join(ROOT, "tools", "uitemplates"))
    from written_templates import write_templates
    sys.exit(write_templates(UI, [("GameBoard", game_board())], "tools/playscreen/x.py"))
"""
import json
import os
import sys


def write_templates(ui_folder, named_docs, tool, argv=None):
    """Returns the exit status: 1 when checking found a stale or missing file."""
    check = "--check" in (sys.argv[1:] if argv is None else argv)
    stale = []
    for name, doc in named_docs:
        path = os.path.join(ui_folder, name + ".json")
        out = json.dumps(doc, ensure_ascii=False, indent=1) + "\n"
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != out:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
    if stale:
        print("stale (rerun %s): %s" % (tool, ", ".join(stale)))
        return 1
    return 0
