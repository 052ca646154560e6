# bash completion for babble-check: its options, their values, and files.
# --disable= completes the rules that `babble-check --list-rules` prints
# (the first word of each line), asked of the program being completed.

_babble_check()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local option='' prefix='' i
    # bash splits a word at '=' (COMP_WORDBREAKS holds it): --format=js is the
    # three words --format, = and js. Where '=' is no break, it stays whole.
    if [[ $cur == = && $prev == --* ]]; then
        option=$prev cur=''
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)) && [[ ${COMP_WORDS[COMP_CWORD - 2]} == --* ]]; then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == --*=* ]]; then
        option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}
    elif [[ $prev == --@(format|max-findings|disable|stdin-filename) ]]; then
        option=$prev # a required value may be the next word
    fi

    case $option in
    --format)
        mapfile -t COMPREPLY < <(compgen -P "$prefix" -W 'text json sarif' -- "$cur")
        return
        ;;
    --color)
        mapfile -t COMPREPLY < <(compgen -P "$prefix" -W 'auto always never' -- "$cur")
        return
        ;;
    --max-findings)
        return # a number
        ;;
    --disable)
        # RULE[,RULE...]: the rules before the last comma stay as typed.
        local rules='' rule _ done=''
        [[ $cur == *,* ]] && done=${cur%,*},
        while read -r rule _; do
            rules+=" $rule"
        done < <("$1" --list-rules 2> /dev/null < /dev/null)
        mapfile -t COMPREPLY < <(compgen -P "$prefix$done" -W "$rules" -- "${cur##*,}")
        return
        ;;
    --stdin-filename)
        compopt -o filenames
        mapfile -t COMPREPLY < <(compgen -P "$prefix" -f -- "$cur")
        return
        ;;
    esac

    # After --, every word is a file.
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && break
    done
    if ((i == COMP_CWORD)) && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '-q --quiet --format= --max-findings= --color
            --color= --no-source --fix --unsafe-fixes --diff --disable= --list-rules
            --stdin-filename= -h --help --version' -- "$cur")
        ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace
        return
    fi
    if declare -F _filedir > /dev/null; then
        _filedir # bash-completion's, where it is loaded
    else
        compopt -o filenames
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}
complete -F _babble_check babble-check
