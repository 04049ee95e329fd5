#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# katalog_check.sh TOOL DIR: telvarin-katalog fills what it knows and refuses a
# template with a placeholder it does not know, leaving no output behind.
set -eu
tool=$1 dir=$2
mkdir -p "$dir"
printf 'Version @PROJECT_VERSION@, @ARTEN_ANZAHL@ kinds\n' >"$dir/gut.in"
"$tool" "$dir/gut.in" "$dir/gut" PROJECT_VERSION=9.8.7
anzahl=$("$tool" --anzahl)
[ "$(cat "$dir/gut")" = "Version 9.8.7, $anzahl kinds" ] || { echo "wrong filling: $(cat "$dir/gut")" >&2; exit 1; }
rm -f "$dir/falsch"
printf 'Version @PROJECT_VERSON@\n' >"$dir/falsch.in"
if "$tool" "$dir/falsch.in" "$dir/falsch" PROJECT_VERSION=9.8.7 2>"$dir/falsch.err"; then
  echo "a misspelt placeholder was accepted" >&2
  exit 1
fi
grep -q 'PROJECT_VERSON' "$dir/falsch.err" || { echo "the error does not name the placeholder" >&2; exit 1; }
[ ! -e "$dir/falsch" ] && [ ! -e "$dir/falsch.neu" ] || { echo "output left behind" >&2; exit 1; }
