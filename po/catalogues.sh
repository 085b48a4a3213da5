#!/usr/bin/env bash
# The game's translations. `po/catalogues.sh update` makes volpara.pot from the sources and
# merges it into every LANG.po; `po/catalogues.sh check` fails when the template is out of
# date, a catalogue does not pass msgfmt --check, or a text is left untranslated or fuzzy.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

template() {  # writes the template made from today's sources to $1
    local package=(--no-location --sort-output --package-name=volpara
        --package-version="$(sed -n 's/^project(volpara VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)")
    git ls-files '*.cpp' '*.h' | grep -Ev '^(tests|bench|fuzz|tools)/' |
        xgettext --from-code=UTF-8 --language=C++ --keyword=tr --keyword=trc:1c,2 \
            --keyword=trn:1,1 --keyword=N_ --keyword=translated \
            "${package[@]}" --files-from=- -o "$1"
    # The browser page's own texts, written as tr('...') in its scripts.
    git ls-files 'frontends/web/page/*.js' |
        xgettext --from-code=UTF-8 --language=JavaScript --keyword=tr --join-existing \
            "${package[@]}" --files-from=- -o "$1"
    # A date that changes on every run would make every check fail.
    sed -i '/^"POT-Creation-Date: /d' "$1"
}

case "${1:-}" in
    update)
        template po/volpara.pot
        for po in po/*.po; do
            msgmerge --quiet --update --backup=none --no-location --sort-output "$po" po/volpara.pot
            msgattrib --no-obsolete --no-location --sort-output -o "$po" "$po"
        done
        ;;
    check)
        fresh=$(mktemp)
        trap 'rm -f "$fresh"' EXIT
        template "$fresh"
        if ! diff -u po/volpara.pot "$fresh"; then
            echo "po/volpara.pot is out of date: run po/catalogues.sh update" >&2
            exit 1
        fi
        for po in po/*.po; do
            msgfmt --check --output-file=/dev/null "$po"
            msgcmp --use-untranslated "$po" po/volpara.pot
            stats=$(LC_ALL=C msgfmt --statistics --output-file=/dev/null "$po" 2>&1)
            if [[ "$stats" == *fuzzy* || "$stats" == *untranslated* ]]; then
                echo "$po: $stats" >&2
                exit 1
            fi
        done
        ;;
    *)
        echo "usage: po/catalogues.sh update|check" >&2
        exit 2
        ;;
esac
