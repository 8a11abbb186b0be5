#!/bin/sh
# The manual pages as they are installed (gzipped): each formats without a
# warning, and each documents every option its program's --help names.
# Usage: man_pages_test.sh MAN_DIR DURAD_CLI WORDS_CLI
set -u
dir=$1 durad_cli=$2 words_cli=$3
status=0
for gz in "$dir"/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$gz" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$gz: $warnings"
    status=1
  fi
done
for page in durad-cli words-cli; do
  [ -f "$dir/$page.1.gz" ] || { echo "$dir/$page.1.gz is missing"; status=1; }
done
# Every option of the usage, in the page as it reads (roff's \- is a plain -).
check() {
  page=$1 program=$2
  text=$(zcat "$dir/$page.1.gz" | sed 's/\\-/-/g')
  for option in $("$program" --help | grep -oE -- '(^|[][ |,(])--?[a-z][a-z0-9-]*' | sed 's/^[][ |,(]*//' | sort -u); do
    if ! printf '%s\n' "$text" | grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)"; then
      echo "$page.1 does not document $option"
      status=1
    fi
  done
}
check durad-cli "$durad_cli"
check words-cli "$words_cli"
exit $status
