#!/usr/bin/env bash
# Every include runs down the floors: app → server → frontends → online → ui → actions →
# simulation → setup → state, with platform/ (interfaces only) usable from every floor. A
# front-end uses the core, the online floor and frontends/shared/, never another front-end;
# the server runs the headless one. Toolkit headers stay where their program lives, and no
# include climbs out of its folder by a relative path.
set -euo pipefail
cd "$(dirname "$0")/.."

core="platform state setup simulation actions ui"
# Each folder and the folders its files may include from. A folder below one listed here
# belongs to it unless it has a line of its own.
rules=(
    "platform:platform"
    "state:platform state"
    "setup:platform state setup"
    "simulation:platform state setup simulation"
    "actions:platform state setup simulation actions"
    "ui:$core"
    "online:$core online"
    "frontends/shared:$core frontends/shared"
    "frontends/headless:$core online frontends/shared frontends/headless"
    "frontends/qt:$core online frontends/shared frontends/qt"
    "frontends/web:$core online frontends/shared frontends/web"
    "server:$core frontends/shared frontends/headless server"
    "app:$core online frontends server app"
)
# Toolkit headers (a pattern of the included name) and the folders of the floors above where
# they may be; tests, benchmarks and tools outside the floors use what they test or need.
toolkits=(
    "Qt:Q[A-Za-z]*:frontends/qt app/desktop"
    "Emscripten:emscripten*:frontends/web app/web"
    "Boost:boost/*:server app/server"
)

inside() {  # path, list of folders: is the path in one of them?
    local folder
    for folder in $2; do
        [[ $1 == "$folder"/* ]] && return 0
    done
    return 1
}

status=0
complain() {
    echo "$1" >&2
    status=1
}

while IFS= read -r file; do
    allowed=""
    for rule in "${rules[@]}"; do
        inside "$file" "${rule%%:*}" && allowed=${rule#*:}
    done
    while IFS=: read -r line text; do
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
            target=${BASH_REMATCH[1]}
            if [[ $target == ./* || $target == ../* || $target == */../* ]]; then
                complain "$file:$line: a relative include ($target): name it from the top folder"
            elif [ -n "$allowed" ] && [[ $target == */* ]] && ! inside "$target" "$allowed"; then
                complain "$file:$line: ${file%/*}/ may not include $target"
            fi
        elif [ -n "$allowed" ] && [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]*)\> ]]; then
            target=${BASH_REMATCH[1]}
            for toolkit in "${toolkits[@]}"; do
                IFS=: read -r name pattern places <<<"$toolkit"
                # shellcheck disable=SC2053  # the pattern is meant to match
                if [[ $target == $pattern ]] && ! inside "$file" "$places"; then
                    complain "$file:$line: $target: $name headers only in $places"
                fi
            done
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(git ls-files | grep -E '\.(cpp|h|hpp|inc)$')
exit $status
