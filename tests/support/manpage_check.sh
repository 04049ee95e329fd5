#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# manpage_check.sh PAGE: fails when man-db cannot find the page's name line
# (lexgrog, what whatis and apropos index) or when groff prints any warning
# while rendering it, the way lintian renders pages in a package.
set -eu
page=$1
lexgrog "$page"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=120 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
