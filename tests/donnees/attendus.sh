#!/bin/sh
# Writes the expected outputs of cas.txt with the given program: run it only with a version whose
# results are the reference (`tests/donnees/attendus.sh build/kav`, from the source folder).
set -e
kav=$(realpath "$1")
cd "$(dirname "$0")/../.."
grep -v '^#' tests/donnees/cas.txt | while IFS=: read -r nom args; do
  [ -n "$nom" ] || continue
  # shellcheck disable=SC2086
  "$kav" $args >"tests/donnees/attendu/$nom.out" 2>"tests/donnees/attendu/$nom.err" </dev/null && code=0 || code=$?
  echo "$code" >"tests/donnees/attendu/$nom.code"
  [ -s "tests/donnees/attendu/$nom.err" ] || rm "tests/donnees/attendu/$nom.err"
done
