#!/usr/bin/env bash
# Runs every console example of the README and compares what it prints,
# standard output and error as a terminal shows them, with what the README
# shows. `$ cat FILE` of a file that does not exist yet makes it from the
# lines shown, so that the commands after it can read it.
# Usage: readme_examples.sh README BIN_DIR...
set -u
readme=$1
# The programs live in a folder each in the build tree.
bin_path=
for dir in "${@:2}"; do bin_path+=$(cd "$dir" && pwd):; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

examples=0
skipped=0
check() { # runs $command and compares with $expected
    [[ -n $command ]] || return 0
    # A program this build leaves out (the cheque window without Qt) has
    # no example to run here; the builds that make it run its examples.
    local program=${command%% *}
    if [[ $program == quenlith* ]] && ! PATH="${bin_path%:}" command -v "$program" >/dev/null; then
        skipped=$((skipped + 1))
        return 0
    fi
    if [[ $command =~ ^cat\ ([A-Za-z0-9_.-]+)$ && ! -e $work/${BASH_REMATCH[1]} ]]; then
        printf '%s' "$expected" >"$work/${BASH_REMATCH[1]}"
    fi
    actual=$(cd "$work" && PATH="$bin_path$PATH" LC_ALL=C.UTF-8 LANGUAGE= bash -c "$command" 2>&1; echo x)
    actual=${actual%x}
    [[ $actual == "$expected" ]] ||
        fail "README line $line: \$ $command"$'\n'"--- expected"$'\n'"$expected--- got"$'\n'"$actual"
    examples=$((examples + 1))
}

in_block=false
command=
expected=
line=0
number=0
while IFS= read -r text; do
    number=$((number + 1))
    if ! $in_block; then
        [[ $text == '```console' ]] && in_block=true
        continue
    fi
    if [[ $text == '```' || $text == '$ '* ]]; then
        check
        command=
        expected=
        if [[ $text == '```' ]]; then
            in_block=false
        else
            command=${text#\$ }
            line=$number
        fi
        continue
    fi
    expected+="$text"$'\n'
done <"$readme"
((examples > 0)) || fail "no console examples found in $readme"
echo "ok: readme_examples"
