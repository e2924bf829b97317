#!/usr/bin/env bash
# Starts a local game on this terminal: prepares play/ from the supplied
# game directory (keeping the players and the daily files of earlier games),
# writes a local-mode PCBOARD.SYS for the sysop, or for the caller NAME
# ("Vera Cole") when it is set, and runs the door there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$top/${1:-build}" && pwd)
play="$top/play"
mkdir -p "$play"

# Display files always come fresh; what the daily run or the sysop changes
# is copied only once.
keep_once="SKULNEWS TENMOST SKULBRAG SKULPERM SKULKTON.CFG"
for file in "$top"/game/*; do
  name=$(basename "$file")
  if [[ " $keep_once " == *" $name "* ]] && [ -e "$play/$name" ]; then continue; fi
  cp "$file" "$play/$name"
done

# PCBOARD.SYS, 128 bytes: the sysop (or NAME) at the console, colour on,
# 60 minutes. The BBS keeps names in capitals.
name=${NAME:-SYSOP}
name=${name^^}
first=${name%% *}
field() { printf '%-*.*s' "$1" "$1" "$2"; }
{
  field 2 "-1"; field 2 " 0"; field 2 " 0"; field 2 " 0"; field 1 "Y"; field 2 " 0"
  field 1 "Y"; field 1 " "; field 5 "Local"; field 5 "Local"
  printf '\x01\x00'                       # the caller's record number
  field 15 "$first"; field 12 ""; printf '\x00\x00\x00\x00'
  field 5 "$(date +%H:%M)"; printf '\x3c\x00\x00\x01'
  printf '\x00'; field 5 ""; field 5 ""; printf '\x00\x00\x00\x00'
  field 4 ""; field 25 "$name"; printf '\x3c\x00'
  field 1 "1"; field 5 "00:00"; field 2 " 0"; field 2 ""; field 4 ""; field 1 "0"; field 2 ""
} > "$play/PCBOARD.SYS"

cd "$play"
exec "$build/skulkton" PCBOARD.SYS
