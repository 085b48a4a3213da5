#!/usr/bin/env python3
"""Compiles gettext catalogues into a C++ table the game looks its texts up in.

usage: make_catalogue.py OUTPUT.inc LANG.po...
       make_catalogue.py OUTPUT.js --only TEMPLATE.pot LANG.po...

Each LANG.po becomes one sorted array of (German text, translation); a text without a
translation, or one marked fuzzy, is left out so that the game shows it in German. A
translated format must take the same arguments as the German one, or the build fails.
The second form writes the browser page's catalogue, an ES module, with only the texts
TEMPLATE.pot lists.
"""

import json
import os
import re
import sys

FORMAT = re.compile(r"%(?:%|[-+ #0]*(\*|\d+)?(?:\.(\*|\d*))?(hh|h|ll|l|L|z|j|t)?([diouxXeEfFgGaAcsp]))")


def unquote(text, where):
    if not (len(text) >= 2 and text[0] == '"' and text[-1] == '"'):
        raise SystemExit(f"{where}: expected a quoted string")
    out = []
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    i = 1
    while i < len(text) - 1:
        c = text[i]
        if c == "\\":
            i += 1
            if text[i] not in escapes:
                raise SystemExit(f"{where}: unknown escape \\{text[i]}")
            out.append(escapes[text[i]])
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_po(path, untranslated=False):
    """The translated entries of one catalogue as {German: translation}; with `untranslated`,
    also those without a translation (a template's)."""
    entries = {}
    msgid = msgstr = None
    fuzzy = False
    field = None

    def finish():
        if msgid and (msgstr or (untranslated and msgstr is not None)) and not fuzzy:
            entries[msgid] = msgstr

    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            where = f"{path}:{number}"
            line = line.strip()
            if not line:
                continue
            if line.startswith("#,"):
                finish()
                msgid = msgstr = field = None
                fuzzy = "fuzzy" in line
            elif line.startswith("#"):
                continue
            elif line.startswith("msgid "):
                if field == "msgstr":
                    finish()
                    fuzzy = False
                msgid, msgstr, field = unquote(line[6:], where), None, "msgid"
            elif line.startswith("msgstr "):
                msgstr, field = unquote(line[7:], where), "msgstr"
            elif line.startswith('"'):
                if field == "msgid":
                    msgid += unquote(line, where)
                elif field == "msgstr":
                    msgstr += unquote(line, where)
                else:
                    raise SystemExit(f"{where}: a string outside an entry")
            else:
                raise SystemExit(f"{where}: not understood: {line}")
    finish()
    return entries


def arguments(text):
    return [(m.group(1) == "*", m.group(2) == "*", m.group(3), m.group(4))
            for m in FORMAT.finditer(text) if m.group(0) != "%%"]


def literal(text):
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c == "\\" or c == '"':
            out.append("\\" + c)
        elif byte < 0x20 or byte == 0x7F:
            out.append(f"\\{byte:03o}")
        else:
            out.append(c)
    return '"' + "".join(out).encode("latin-1").decode("utf-8") + '"'


def language_code(path):
    code = os.path.splitext(os.path.basename(path))[0]
    if not re.fullmatch(r"[a-z]{2,3}", code):
        raise SystemExit(f"{path}: a catalogue is named by its language code, as en.po")
    return code


def checked(path):
    entries = read_po(path)
    for german, text in entries.items():
        # Also where the German takes none: a text may be used as a format either way.
        if arguments(german) != arguments(text):
            raise SystemExit(f"{path}: the translation of {german!r} takes other arguments")
    return entries


def page_catalogue(template, sources):
    wanted = read_po(template, untranslated=True)
    catalogues = {}
    for path in sources:
        entries = checked(path)
        catalogues[language_code(path)] = {g: t for g, t in sorted(entries.items()) if g in wanted}
    return ("// Made by po/make_catalogue.py from the catalogues in po/; do not edit.\n"
            f"export const catalogues = {json.dumps(catalogues, ensure_ascii=False, indent=1)};\n")


def write_if_changed(output, text):
    # Unchanged output keeps its time stamp, so the core is not rebuilt for nothing.
    if os.path.exists(output):
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    output, sources = sys.argv[1], sys.argv[2:]
    if len(sources) >= 2 and sources[0] == "--only":
        write_if_changed(output, page_catalogue(sources[1], sorted(sources[2:])))
        return
    sources = sorted(sources)
    lines = ["// Made by po/make_catalogue.py from the catalogues in po/; do not edit.", ""]
    names = []
    for path in sources:
        code = language_code(path)
        entries = checked(path)
        name = f"catalogue_{code}"
        names.append((code, name))
        ordered = sorted(entries.items(), key=lambda e: e[0].encode("utf-8"))
        lines.append(f"constexpr std::array<TranslatedText, {len(ordered)}> {name} = {{{{")
        for german, text in ordered:
            lines.append(f"    {{{literal(german)}, {literal(text)}}},")
        lines.append("}};")
        lines.append("")
    lines.append(f"constexpr std::array<Catalogue, {len(names)}> catalogues = {{{{")
    for code, name in names:
        lines.append(f'    {{"{code}", {name}}},')
    lines.append("}};")
    write_if_changed(output, "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
