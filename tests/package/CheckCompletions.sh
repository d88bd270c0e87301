#!/usr/bin/env bash
# Checks that each program's bash completion offers every option its --help lists (the
# lines of the option table, "  -o, --output-dir DIR ..."), among the words it offers
# (compgen -W '...'), so that an option added to a program is not left out of its
# completion.
# Usage: CheckCompletions.sh PROGRAM COMPLETION [PROGRAM COMPLETION]...
set -euo pipefail
while [ $# -ge 2 ]; do
  program=$1 completion=$2
  shift 2
  name=$(basename "$program")
  help=$("$program" --help) || {
    echo "FAILED: $name --help" >&2
    exit 1
  }
  options=$(sed -n 's/^  \(-[a-zA-Z0-9], \)\{0,1\}\( *--[a-z][a-z-]*\).*/\1\2/p' <<<"$help" | tr -s ' ,' '\n\n' | sed '/^$/d')
  [ -n "$options" ] || {
    echo "FAILED: no options found in $name --help" >&2
    exit 1
  }
  offered=" $(tr '\n' ' ' <"$completion" | grep -o "compgen -W '[^']*'" | sed "s/^compgen -W '//; s/'$//" | tr '\n' ' ') "
  offered=$(tr -s ' ' <<<"$offered")
  for option in $options; do
    [[ $offered == *" $option "* ]] || {
      echo "FAILED: the completion of $name does not offer $option" >&2
      exit 1
    }
  done
  echo "The completion of $name offers its $(wc -w <<<"$options") options."
done
