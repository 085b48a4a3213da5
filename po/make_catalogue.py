#!/usr/bin/env python3
"""Compiles gettext catalogues into a C++ table the game looks its texts up in.

usage: make_catalogue.py OUTPUT.inc LANG.po...
       make_catalogue.py OUTPUT.js --only TEMPLATE.pot LANG.po...

Each LANG.po becomes one sorted array of (German text, translation) plus its plural rule; a
text without a translation, or one marked fuzzy, is left out so that the game shows it in
German. A text with a context is keyed by the context, a \\x04 and the text; a text with
plural forms holds them all, one after the other. A translated format, in each of its
forms, must take the same arguments as the German one, or the build fails.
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


# gettext's own rule where a catalogue names none: one form for 1, another for the rest.
DEFAULT_PLURAL_FORMS = "nplurals=2; plural=(n != 1);"
PLURAL_FORMS = re.compile(r"\s*nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*([^;]+);?\s*$")
# A plural expression is C arithmetic on n, so it is copied into C++ as it stands; nothing
# else may pass.
PLURAL_EXPRESSION = re.compile(r"[n0-9\s()!=<>&|?:%+\-*/]+")
CONTEXT_SEPARATOR = "\x04"  # between a text's context and the text, as gettext keys them


def read_po(path, untranslated=False):
    """The header and the translated entries of one catalogue; with `untranslated`, also
    those without a translation (a template's).

    Returns (header, {key: [form, ...]}): a key is the German text, after its context and
    CONTEXT_SEPARATOR where it has one; a text without plural forms has one form."""
    entries = {}
    header = ""
    entry = {}
    field = None

    def finish():
        nonlocal header
        if "msgid" not in entry:
            return
        if entry["msgid"] == "" and "msgctxt" not in entry:
            header = entry.get("msgstr", "")
            return
        if entry.get("fuzzy"):
            return
        indices = sorted(k[1] for k in entry if isinstance(k, tuple))
        if ("msgid_plural" in entry) != bool(indices) or indices != list(range(len(indices))):
            raise SystemExit(f"{path}: the forms of {entry['msgid']!r} are not msgstr[0], msgstr[1], ...")
        forms = [entry[("msgstr", i)] for i in indices] if indices else [entry.get("msgstr", "")]
        if not untranslated and not all(forms):
            return
        key = entry["msgid"]
        if "msgctxt" in entry:
            key = entry["msgctxt"] + CONTEXT_SEPARATOR + key
        entries[key] = forms

    def start_field(name, text, where):
        nonlocal field
        if name in entry:
            raise SystemExit(f"{where}: {name} twice in one entry")
        entry[name] = unquote(text, where)
        field = name

    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            where = f"{path}:{number}"
            line = line.strip()
            if not line:
                continue
            # A comment, a context or a msgid after a msgstr begins the next entry.
            starts_entry = line.startswith(("#", "msgctxt ", "msgid "))
            if starts_entry and field is not None and field != "msgctxt" and (
                    field == "msgstr" or isinstance(field, tuple)):
                finish()
                entry, field = {}, None
            if line.startswith("#,"):
                if "fuzzy" in line:
                    entry["fuzzy"] = True
            elif line.startswith("#"):
                continue
            elif line.startswith("msgctxt "):
                start_field("msgctxt", line[8:], where)
            elif line.startswith("msgid_plural "):
                start_field("msgid_plural", line[13:], where)
            elif line.startswith("msgid "):
                start_field("msgid", line[6:], where)
            elif m := re.match(r"msgstr\[(\d+)\] ", line):
                start_field(("msgstr", int(m.group(1))), line[m.end():], where)
            elif line.startswith("msgstr "):
                start_field("msgstr", line[7:], where)
            elif line.startswith('"'):
                if field is None:
                    raise SystemExit(f"{where}: a string outside an entry")
                entry[field] += unquote(line, where)
            else:
                raise SystemExit(f"{where}: not understood: {line}")
    finish()
    return header, entries


def plural_forms(header, path):
    """(nplurals, C expression) from a catalogue's Plural-Forms header line."""
    text = DEFAULT_PLURAL_FORMS
    for line in header.split("\n"):
        name, _, value = line.partition(":")
        if name.strip().lower() == "plural-forms":
            text = value
    m = PLURAL_FORMS.fullmatch(text)
    if not m or not PLURAL_EXPRESSION.fullmatch(m.group(2)) or int(m.group(1)) < 1:
        raise SystemExit(f"{path}: Plural-Forms not understood: {text.strip()}")
    return int(m.group(1)), m.group(2).strip()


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
    """(nplurals, plural expression, entries) of a catalogue whose every form takes the
    arguments of its German text."""
    header, entries = read_po(path)
    nplurals, plural = plural_forms(header, path)
    for key, forms in entries.items():
        german = key.rpartition(CONTEXT_SEPARATOR)[2]
        if len(forms) > 1 and len(forms) != nplurals:
            raise SystemExit(f"{path}: {german!r} has {len(forms)} forms, not {nplurals}")
        # Also where the German takes none: a text may be used as a format either way.
        if any(arguments(german) != arguments(text) for text in forms):
            raise SystemExit(f"{path}: the translation of {german!r} takes other arguments")
    return nplurals, plural, entries


def page_catalogue(template, sources):
    # The page's own texts are looked up by their German text alone, in one form.
    _, wanted = read_po(template, untranslated=True)
    catalogues = {}
    for path in sources:
        _, _, entries = checked(path)
        catalogues[language_code(path)] = {
            g: forms[0] for g, forms in sorted(entries.items()) if g in wanted and len(forms) == 1}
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
        nplurals, plural, entries = checked(path)
        name = f"catalogue_{code}"
        names.append((code, name, nplurals, plural))
        ordered = sorted(entries.items(), key=lambda e: e[0].encode("utf-8"))
        lines.append(f"constexpr std::array<TranslatedText, {len(ordered)}> {name} = {{{{")
        for key, forms in ordered:
            # The forms one after the other, each ending in a NUL, as a gettext file keeps them.
            text = "\0".join(forms)
            size = len(text.encode("utf-8"))
            lines.append(f"    {{{literal(key)}, {{{literal(text)}, {size}}}}},")
        lines.append("}};")
        lines.append("")
    lines.append(f"constexpr std::array<Catalogue, {len(names)}> catalogues = {{{{")
    for code, name, nplurals, plural in names:
        lines.append(f'    {{"{code}", {name}, {nplurals},')
        lines.append("     [](unsigned long long n) -> unsigned long long {")
        lines.append(f"         return static_cast<unsigned long long>({plural});")
        lines.append("     }},")
    lines.append("}};")
    write_if_changed(output, "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
