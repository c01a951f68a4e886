"""What the tools that write templates share: a template node, a template's text, and writing
the files or checking that the committed ones are current (the loop behind every "the tool
writes it, a test fails while it is stale" pair).

    import template_files
    doc = template_files.node("Root", "stretch", [{"type": "Image"}])
    sys.exit(template_files.write_or_check({path: template_files.template_text(doc)},
                                           "tools/x/write_x.py"))
"""
import json
import sys


def node(name, rect, components=(), children=(), active=None):
    """A template node; "active" is written only when given."""
    n = {"name": name, "rect": rect}
    if active is not None:
        n["active"] = active
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def top_left(x, y, w, h):
    """A rect placed by its top-left corner on the canvas (or in a parent of the same origin)."""
    return {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def centred(x, y, w, h):
    """A rect by its centre, from the parent's centre."""
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def icon(name, sprite, rect, role="ink"):
    """A node showing an icon of the icon atlas, tinted by a palette role."""
    return node(name, rect, [{"type": "Image", "sprite": "Atlas/Icons#" + sprite,
                              "colorRole": role, "raycastTarget": False,
                              "preserveAspect": True}])


def template_text(doc):
    """A template as the tools write it: UTF-8 kept, one space of indent, a final newline."""
    return json.dumps(doc, ensure_ascii=False, indent=1) + "\n"


def write_or_check(files, tool, argv=None):
    """Writes every file (path -> text), or with --check in argv (the command line when none
    is given) writes nothing and answers 1 when a file differs or is missing, naming them."""
    check = "--check" in (sys.argv[1:] if argv is None else argv)
    stale = []
    for path, text in files.items():
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("stale (rerun " + tool + "): " + ", ".join(stale))
        return 1
    return 0
