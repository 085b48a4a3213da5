#!/usr/bin/env bash
# Every include runs down the floors: app → frontends → ui → actions → simulation → setup →
# state, with platform/ (interfaces only) usable from every floor. Qt and Emscripten headers
# stay in their front-ends.
set -euo pipefail
cd "$(dirname "$0")/.."

floors=(state setup simulation actions ui frontends app)
allowed() {  # the folders the floor $1 may include from
    local i
    for i in "${!floors[@]}"; do
        if [ "${floors[$i]}" = "$1" ]; then
            echo "platform ${floors[*]:0:$((i + 1))}"
            return
        fi
    done
}

status=0
check() {  # folder, allowed include folders
    local dir=$1 ok=$2 file line target
    while IFS=: read -r file line target; do
        target=${target#*\"}
        target=${target%%/*}
        if [[ " $ok " != *" $target "* ]]; then
            echo "$file:$line: $dir/ includes $target/" >&2
            status=1
        fi
    done < <(git ls-files "$dir" | grep -E '\.(cpp|h)$' | xargs -r grep -Hn '^#include "[a-z_]*/' || true)
}

for floor in "${floors[@]}"; do check "$floor" "$(allowed "$floor")"; done
check platform "platform"

# Toolkit headers only where their front-end lives.
if git ls-files state setup simulation actions ui platform frontends/headless |
    grep -E '\.(cpp|h)$' | xargs -r grep -Hn -E '^#include <(Q[A-Za-z]+|emscripten)' >&2; then
    echo "a toolkit header below frontends/" >&2
    status=1
fi
exit $status
