#!/usr/bin/env bash
# Writes the bash completion of vendrola-cli from the help it prints (vendrola-cli --help): its
# commands, each command's subcommands ("backup make | backup list", "check (nip|regon|...)") and
# the options its usage names. Made when the package is built, so it follows the program.
#   make-completion.sh < help.txt > vendrola-cli
set -euo pipefail

table=$(awk '
/^  [a-z]/ && !/^  albo:/ {
    line = $0; sub(/^ +/, "", line)
    n = split(line, alternatives, / \| /)
    split(alternatives[1], first, " "); command = first[1]
    if (!(command in seen)) { seen[command] = 1; order[++count] = command }
    for (a = 1; a <= n; a++) {
        split(alternatives[a], w, " ")
        if (w[1] != command) continue
        if (w[2] ~ /^[a-z][a-z-]*$/ && n > 1) subs[command] = subs[command] " " w[2]
        if (w[2] ~ /^\([a-z|-]+\)$/) { s = w[2]; gsub(/[()]/, "", s); gsub(/\|/, " ", s); subs[command] = subs[command] " " s }
    }
}
/^  (albo: )?[a-z]/ || /^  --/ {
    line = $0; sub(/^  albo: vendrola-cli /, "  ", line)
    split(line, w, " "); if (w[1] ~ /^--/) next
    while (match(line, /--[a-z][a-z0-9-]*/)) {
        option = substr(line, RSTART, RLENGTH); line = substr(line, RSTART + RLENGTH)
        if (index(" " options[w[1]] " ", " " option " ") == 0) options[w[1]] = options[w[1]] " " option
    }
}
END {
    for (i = 1; i <= count; i++) {
        c = order[i]; all = all " " c
        printf "        %s) subs=\"%s\"; options=\"%s\" ;;\n", c, substr(subs[c], 2), substr(options[c], 2)
    }
    printf "COMMANDS=%s\n", substr(all, 2)
}')
commands=$(sed -n 's/^COMMANDS=//p' <<<"$table")
cases=$(grep -v '^COMMANDS=' <<<"$table")

cat <<SCRIPT
# bash completion for vendrola-cli, made from "vendrola-cli --help" when the package was built.
_vendrola_cli()
{
    local cur prev words cword
    _init_completion || return

    if [[ \$prev == --root ]]; then
        _filedir -d
        return
    fi
    # The command is the first word that is neither an option nor the folder of --root.
    local i command=""
    for ((i = 1; i < cword; i++)); do
        if [[ \${words[i]} == --root ]]; then
            ((i++))
            continue
        fi
        [[ \${words[i]} == -* ]] && continue
        command=\${words[i]}
        break
    done
    if [[ -z \$command ]]; then
        COMPREPLY=(\$(compgen -W "$commands --root --version --help" -- "\$cur"))
        return
    fi

    local subs="" options=""
    case \$command in
$cases
    esac
    if [[ \$cur == -* ]]; then
        COMPREPLY=(\$(compgen -W "\$options" -- "\$cur"))
    elif [[ -n \$subs && \$cword -eq \$((i + 1)) ]]; then
        COMPREPLY=(\$(compgen -W "\$subs" -- "\$cur"))
    else
        _filedir
    fi
}
complete -F _vendrola_cli vendrola-cli
SCRIPT
