#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# release_check.sh CHANGELOG VERSION DATE: the newest entry of debian/changelog
# names the version and the release day that CMake gives the program, its
# AppStream metadata and its manual pages, so a release changes all of them.
set -eu
changelog=$1 version=$2 date=$3
eintrag_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
eintrag_tag=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
status=0
if [ "$eintrag_version" != "$version" ]; then
  echo "debian/changelog: version $eintrag_version, CMake: $version" >&2
  status=1
fi
if [ "$eintrag_tag" != "$date" ]; then
  echo "debian/changelog: dated $eintrag_tag, CMake: TELVARIN_RELEASE_DATE $date" >&2
  status=1
fi
exit $status
