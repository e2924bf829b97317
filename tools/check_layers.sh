#!/bin/sh
# The tree's own rules, run by `make test`:
# - a folder includes only the folders the table in docs/ARCHITECTURE.md
#   allows (tests and fixtures may also include tests/);
# - game code opens files only through platform::DataIo;
# - nothing linked into the door includes <iostream>;
# - door/'s files include only their own tier and those below, in no circle;
# - every trap site lies in its folder's range of platform/trap_sites.h and
#   no number names two sites.
# Usage: tools/check_layers.sh [SOURCE_DIR]
cd "${1:-$(dirname "$0")/..}" || exit 2
table=docs/ARCHITECTURE.md
register=platform/trap_sites.h
status=0

# "| `street/` | `platform/`, `door/` |" -> "street platform door"
rules=$(sed -nE 's/^\| `([a-z]+)\/` \|([^|]*)\|.*/\1 \2/p' "$table" | tr -d '`/,')
if [ -z "$rules" ]; then
  echo "$table: no include table"
  exit 2
fi
folders=$(echo "$rules" | awk '{ print $1 }')

sources() { find $folders -name '*.h' -o -name '*.cc' 2>/dev/null | sort; }
is_test='(_test\.cc|_fixture\.h|/test_[a-z_]*\.h)$'

bad_includes=$(sources | xargs grep -Hn '^#include "[a-z_]*/' |
  awk -v rules="$rules" -v is_test="$is_test" '
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; i++) {
        m = split(lines[i], w, " ")
        for (j = 1; j <= m; j++) may[w[1], w[j]] = 1
      }
    }
    {
      split($0, part, ":")
      file = part[1]
      folder = file; sub(/\/.*/, "", folder)
      target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
      if (may[folder, target] || (target == "tests" && file ~ is_test)) next
      print file ":" part[2] ": " folder "/ may not include " target "/"
    }')
if [ -n "$bad_includes" ]; then
  echo "$bad_includes"
  echo "(the folders each may include are in $table)"
  status=1
fi

# The folders of the programs; in them only the DataIo itself, the two
# devices, the door's own open of the caller's output and the daily run's
# lock file (which holds nothing) are opened directly.
raw_opens=$(sources | grep -E '^(platform|door|records|street|scenes|commerce|daily|admin|programs)/' |
  grep -vE "$is_test" | grep -vE '^platform/(data_io|line_serial|line_stream|console_terminal|run_lock)\.cc$' |
  xargs grep -HnE 'std::(i|o)?fstream|fopen\(|(^|[^A-Za-z0-9_.>])(::)?open\([^)]')
if [ -n "$raw_opens" ]; then
  echo "$raw_opens"
  echo "(game files are opened through platform::DataIo)"
  status=1
fi

# Each file that includes <iostream> sets up the standard streams and the
# C++ locale when the program starts: half a megabyte of the door's peak
# resident set. The sysop's programs may; the door prints without them.
door_streams=$(sources | grep -E '^(platform|door|records|street|scenes|commerce|daily|programs)/' |
  grep -vE "$is_test" | grep -vE '^programs/(skuleven|skultool)_main\.cc$' | xargs grep -Hn '^#include <iostream>')
if [ -n "$door_streams" ]; then
  echo "$door_streams"
  echo "(the door writes with platform::WriteWhole or a std::ostream it is given)"
  status=1
fi

# "{"records", 2100, 2999}," -> "records 2100 2999"
ranges=$(sed -nE 's/^ *\{"([a-z]+)", ([0-9]+), ([0-9]+)\},.*/\1 \2 \3/p' "$register")
bad_sites=$(sources | grep -vE "$is_test" | xargs awk -v ranges="$ranges" '
  BEGIN {
    n = split(ranges, lines, "\n")
    for (i = 1; i <= n; i++) { split(lines[i], w, " "); folder[i] = w[1]; first[i] = w[2]; last[i] = w[3] }
  }
  FNR == 1 { inside = 0 }
  /enum TrapSite/ { inside = 1 }
  inside && match($0, /= *[0-9]+/) {
    number = substr($0, RSTART, RLENGTH); sub(/= */, "", number); number += 0
    here = FILENAME; sub(/\/.*/, "", here)
    ok = 0
    for (i = 1; i <= n; i++) if (folder[i] == here && number >= first[i] && number <= last[i]) ok = 1
    if (!ok) print FILENAME ":" FNR ": trap site " number " lies outside the ranges of " here "/"
    if (number in seen) print FILENAME ":" FNR ": trap site " number " is also " seen[number]
    seen[number] = FILENAME ":" FNR
  }
  inside && /};/ { inside = 0 }')
if [ -n "$bad_sites" ]; then
  echo "$bad_sites"
  echo "(the ranges are in $register)"
  status=1
fi

# A site given as a bare number has no name the register can be checked by.
bare_sites=$(sources | grep -vE "$is_test" | xargs grep -HnE 'Failure\([^;]*, *[0-9]+ *,')
if [ -n "$bare_sites" ]; then
  echo "$bare_sites"
  echo "(name every trap site in an enum TrapSite)"
  status=1
fi

# door/'s inner tiers: "| 2 output | `output`, `status_bar` |" gives each
# named file its tier; a file includes only its own tier and those below,
# and no files include each other in a circle.
tiers=$(sed -nE 's/^\| ([0-9]) [a-z-]+ \|([^|]*)\|.*/\1 \2/p' "$table" | tr -d '`,' |
  awk '{ for (i = 2; i <= NF; i++) print $i, $1 }')
door_includes=$(ls door/*.h door/*.cc | grep -vE "$is_test" | xargs grep -Ho '^#include "door/[a-z_0-9]*\.h"' |
  sed -E 's|^door/([a-z_0-9]+)\.[a-z]+:#include "door/([a-z_0-9]+)\.h"|\1 \2|' | awk '$1 != $2' | sort -u)
bad_tiers=$({ echo "$tiers"; echo "--"; ls door/*.h door/*.cc | grep -vE "$is_test" |
  sed -E 's|^door/([a-z_0-9]+)\..*|\1 \1|' | sort -u; echo "--"; echo "$door_includes"; } | awk '
  $0 == "--" { part++; next }
  part == 0 { tier[$1] = $2; next }
  part == 1 { if (!($1 in tier)) print "door/" $1 ": in no tier of door/ (docs/ARCHITECTURE.md)"; next }
  ($1 in tier) && ($2 in tier) && tier[$2] > tier[$1] { print "door/" $1 " (tier " tier[$1] ") may not include door/" $2 ".h (tier " tier[$2] ")" }')
if [ -n "$bad_tiers" ]; then
  echo "$bad_tiers"
  status=1
fi
circle=$(echo "$door_includes" | tsort 2>&1 >/dev/null)
if [ -n "$circle" ]; then
  echo "$circle"
  echo "(files of door/ include each other in a circle)"
  status=1
fi

exit $status
