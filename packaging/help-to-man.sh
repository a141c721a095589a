#!/usr/bin/env bash
# Turns the help a program prints (--help) into its manual page, so that the page says exactly
# what the program says. The help's shape: "Użycie: ..." first, plain paragraphs, headings ending
# with ":" at the start of a line, entries as "  usage" followed by "      summary".
#   help-to-man.sh NAME "one-line description" "version text" < help.txt > NAME.1
set -euo pipefail
name=$1 summary=$2 version=$3
export LC_ALL=C.UTF-8  # upper-case Polish letters in the headings

# Headings in capitals, as manual pages have them.
while IFS= read -r line; do
  [[ $line =~ ^[^\ ].*:$ ]] && line=${line^^}
  printf '%s\n' "$line"
done | awk -v name="$name" -v summary="$summary" -v version="$version" '
function esc(s) {                       # roff: backslashes, minus signs, a leading dot or quote
    gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s)
    if (s ~ /^[.'"'"']/) s = "\\&" s
    return s
}
BEGIN {
    printf ".TH %s 1 \"\" \"%s\" \"Polecenia użytkownika\"\n", toupper(name), version
    printf ".SH NAZWA\n%s \\- %s\n", esc(name), esc(summary)
}
/^Użycie: / { sub(/^Użycie: /, ""); printf ".SH SKŁADNIA\n.nf\n%s\n.fi\n", esc($0); described = 0; next }
/^$/        { blank = 1; next }
/^[^ ].*:$/ { sub(/:$/, ""); printf ".SH \"%s\"\n", esc($0); blank = 0; next }
/^      /   { sub(/^ +/, ""); print esc($0); blank = 0; next }
/^  /       { sub(/^ +/, ""); printf ".TP\n\\fB%s\\fR\n", esc($0); blank = 0; next }
{
    if (!described) { print ".SH OPIS"; described = 1 } else if (blank) print ".PP"
    print esc($0); blank = 0
}'
