#!/usr/bin/env bash
# The savefile commands end to end: write-default, check, dump, and a damaged file.
set -euo pipefail
tool="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" write-default "$dir/data.fun" || fail "write-default"
[ "$(stat -c %a "$dir/data.fun")" = 600 ] || fail "the file is not owner-only"
out=$("$tool" check "$dir/data.fun") || fail "check of the default file: $out"
[[ "$out" == *"readable (2252 bytes"* ]] || fail "check says: $out"

"$tool" dump "$dir/data.fun" > "$dir/dump.json" || fail "dump"
grep -q '"isFirstTime": true' "$dir/dump.json" || fail "dump lacks the defaults"
grep -q '"currentLanguage": 1' "$dir/dump.json" || fail "dump lacks the language"
[ "$(head -c 1 "$dir/dump.json")" = "{" ] || fail "dump is not a JSON object"

printf 'tail' >> "$dir/data.fun"
out=$("$tool" check "$dir/data.fun") || fail "bytes after the end must be accepted"
[[ "$out" == *"4 bytes after the end of the stream are ignored"* ]] || fail "check says: $out"

head -c 700 "$dir/data.fun" > "$dir/cut.fun"
if out=$("$tool" check "$dir/cut.fun"); then fail "a cut file passed the check"; fi
[[ "$out" == *"unreadable: offset "* ]] || fail "check of a cut file says: $out"
if "$tool" dump "$dir/cut.fun" > /dev/null 2>&1; then fail "a cut file was dumped"; fi

if "$tool" check "$dir/missing.fun" > /dev/null 2>&1; then fail "a missing file passed"; fi
set +e
"$tool" frobnicate x > /dev/null 2>&1
[ $? = 2 ] || fail "an unknown command must exit 2"
set -e
echo "savefile commands: ok"
