#!/bin/sh
# rollhome-content encrypt/decrypt from the outside: pipes, exit statuses, one-line errors.
# usage: content_cli_crypto.sh path/to/rollhome-content
set -u
tool=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Exit status of a command, with its stdout and stderr kept in files.
run() { "$@" >"$tmp/out" 2>"$tmp/err"; echo $?; }
one_line_error() { [ "$(wc -l <"$tmp/err")" -eq 1 ] && [ ! -s "$tmp/out" ]; }

# Round trip with the build's pass phrase, bytes exact (no newline added).
printf 'h\303\251llo' >"$tmp/plain"
"$tool" encrypt <"$tmp/plain" >"$tmp/res" || fail "encrypt exited $?"
"$tool" decrypt <"$tmp/res" >"$tmp/back" || fail "decrypt exited $?"
cmp -s "$tmp/plain" "$tmp/back" || fail "round trip gave '$(cat "$tmp/back")'"
[ "$(printf 'h\303\251llo' | "$tool" encrypt | "$tool" decrypt)" = "$(printf 'h\303\251llo')" ] || fail "pipe round trip"

# A resource made with another pass phrase fails with status 1 and one line.
printf 'h\303\251llo' | "$tool" encrypt --passphrase other >"$tmp/other" || fail "encrypt --passphrase exited $?"
[ "$(run "$tool" decrypt <"$tmp/other")" = 1 ] || fail "wrong pass phrase: status not 1"
one_line_error || fail "wrong pass phrase: not one line on stderr / output not empty"
grep -q 'other' "$tmp/err" && fail "error shows the pass phrase"
[ "$(run "$tool" decrypt --passphrase=other <"$tmp/other")" = 0 ] || fail "--passphrase=other does not decrypt"
cmp -s "$tmp/plain" "$tmp/out" || fail "--passphrase=other round trip"

# Damaged input and text that is not UTF-8: status 1, one line.
printf 'not base64!' >"$tmp/bad"
[ "$(run "$tool" decrypt <"$tmp/bad")" = 1 ] || fail "bad Base64: status not 1"
one_line_error || fail "bad Base64: not one line"
printf '\377\376' >"$tmp/binary"
[ "$(run "$tool" encrypt <"$tmp/binary")" = 1 ] || fail "non-UTF-8 input: status not 1"
one_line_error || fail "non-UTF-8 input: not one line"

# Wrong options: status 2, one line.
for args in "encrypt --bogus" "decrypt --passphrase" "decrypt extra"; do
  # shellcheck disable=SC2086
  [ "$(run "$tool" $args </dev/null)" = 2 ] || fail "'$args': status not 2"
  one_line_error || fail "'$args': not one line"
done

[ "$failures" -eq 0 ] && echo "content_cli_crypto: all checks passed"
[ "$failures" -eq 0 ]
