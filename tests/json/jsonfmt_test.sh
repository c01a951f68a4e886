#!/usr/bin/env bash
# jsonfmt_test.sh JSONFMT: the command-line formatter's output, silence and error lines.
set -uo pipefail
fmt="$1"
fail=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1: expected [$2] got [$3]"
        fail=1
    fi
}
out=$(printf '{ "a" : [1, 2.5, "\xc3\xa9"] }' | "$fmt"; echo "rc=$?")
check compact '{"a":[1,2.5,"\u00E9"]}rc=0' "$out"
out=$(printf '{"a":[]}' | "$fmt" --pretty; echo "rc=$?")
check pretty $'{\n\t"a": [\n\t]\n}rc=0' "$out"
out=$(printf ' \n\t' | "$fmt" | wc -c)
check blank 0 "$out"
printf '' | "$fmt"
check blank-rc 0 "$?"
err=$(printf 'warning\n{"a":1,}' | "$fmt" 2>&1 >/dev/null)
rc=$?
check error-rc 1 "$rc"
check error-line "Invalid character 'w' in input string" "$(printf '%s' "$err" | tail -n 1)"
out=$(printf '[1,]' | "$fmt" 2>/dev/null | wc -c)
check error-no-output 0 "$out"
exit $fail
