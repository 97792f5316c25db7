#!/usr/bin/env bash
# Keeps the tests' precompiled headers whole.
#
# A compile killed half-way (the machine out of memory, a build stopped)
# can leave a cut-off .gch behind whose time stamp is newer than its inputs:
# the build tool then takes it as made, and every compile that includes it
# fails until somebody deletes it by hand. So:
#
#   klvPch.sh <launcher and compiler command...>
#     runs a compile. One that writes a .gch writes it to a temporary file
#     beside it and moves it into place only once the compiler succeeded,
#     then notes what it wrote (inode, size, time) in <gch>.made. Every other
#     compile runs as it is.
#
#   klvPch.sh --check <gch> <stamp>
#     runs before the header is compiled in every build: a .gch that is not
#     the one noted (cut off, written by something else, no note) is deleted
#     and the stamp touched, so the header is compiled again in this build.
set -u

signature() { stat -c '%i %s %y' -- "$1" 2> /dev/null; }

if [ "${1:-}" = "--check" ]; then
  gch="$2"
  stamp="$3"
  if [ -e "$gch" ] && [ "$(signature "$gch")" != "$(cat -- "$gch.made" 2> /dev/null)" ]; then
    echo "klvPch: $gch is not the precompiled header its last compile wrote; it is made again" >&2
    rm -f -- "$gch" "$gch.made"
    touch -- "$stamp"
  fi
  [ -e "$stamp" ] || touch -- "$stamp"
  exit 0
fi

args=("$@")
out=""
for ((i = 0; i + 1 < ${#args[@]}; ++i)); do
  if [ "${args[i]}" = "-o" ]; then
    out="${args[i + 1]}"
    index=$((i + 1))
  fi
done
case "$out" in
  *.gch) ;;
  *) exec "$@" ;;
esac

# Named *.gch too, so that the compiler cache knows it for a header.
tmp="${out%.gch}.part$$.gch"
# Made by the compiler itself, never taken from the cache: once, the cache
# handed back a header image made before one of its headers changed (every
# test that included that header again then failed with redefinitions),
# and there are only a few of these to make.
export CCACHE_DISABLE=1
args[index]="$tmp"
rm -f -- "$out.made"
"${args[@]}"
rc=$?
if [ "$rc" -ne 0 ]; then
  rm -f -- "$tmp"
  exit "$rc"
fi
mv -f -- "$tmp" "$out" || { rm -f -- "$tmp"; exit 1; }
signature "$out" > "$out.made.part$$" && mv -f -- "$out.made.part$$" "$out.made"
