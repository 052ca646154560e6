# fish completion for babble-check: its options, their values, and files.
# --disable= completes the rules that `babble-check --list-rules` prints
# (the first word of each line), asked of the program being completed.

function __babble_check_rules
    set -l program (commandline -opc)[1]
    command -q -- $program; or return
    $program --list-rules 2>/dev/null </dev/null | string replace -r '\s.*' ''
end

complete -c babble-check -s q -l quiet -d 'Print the findings only, not the summary'
complete -c babble-check -l format -x -a 'text json sarif' -d 'Print the findings as text, JSON or SARIF'
complete -c babble-check -l max-findings -x -d 'Print at most N findings of each kind (0 for all)'
# --color takes its value only after '=': the values complete as whole words.
complete -c babble-check -l color -d 'Color the findings (--color=auto, always or never)'
complete -c babble-check -f -n 'string match -q -- "--color=*" (commandline -ct)' \
    -a '--color=auto --color=always --color=never'
complete -c babble-check -l no-source -d 'Show no source line under a finding'
complete -c babble-check -l fix -d 'Apply the safe fixes to the file'
complete -c babble-check -l unsafe-fixes -d 'With --fix or --diff, the unsafe fixes too'
complete -c babble-check -l diff -d 'Print the fixes as a unified diff and change nothing'
complete -c babble-check -l disable -x -a '(__fish_complete_list , __babble_check_rules)' \
    -d 'Silence these rules (RULE,RULE...)'
complete -c babble-check -l list-rules -d 'List the rules and exit'
complete -c babble-check -l stdin-filename -r -F -d 'Name standard input thus in the findings'
complete -c babble-check -s h -l help -d 'Display the help and exit'
complete -c babble-check -l version -d 'Output version information and exit'
