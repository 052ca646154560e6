# bash completion for babble-words: its options and their values, the
# directories of -d and -w, and the file of -o. It takes no other argument.

_babble_words()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local option='' prefix=''
    # bash splits a word at '=' (COMP_WORDBREAKS holds it): --output=out is
    # the three words --output, = and out. Where '=' is no break, it stays
    # whole.
    if [[ $cur == = && $prev == --* ]]; then
        option=$prev cur=''
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)) && [[ ${COMP_WORDS[COMP_CWORD - 2]} == --* ]]; then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == --*=* ]]; then
        option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}
    elif [[ $prev == -@(d|w|o|-database|-word-lists|-output|-nouns|-adjectives|-verbs|-adverbs) ]]; then
        option=$prev # a value may be the next word
    fi

    case $option in
    -d | --database | -w | --word-lists)
        compopt -o filenames
        mapfile -t COMPREPLY < <(compgen -P "$prefix" -d -- "$cur")
        return
        ;;
    -o | --output)
        compopt -o filenames
        mapfile -t COMPREPLY < <(compgen -P "$prefix" -f -- "$cur")
        return
        ;;
    --nouns | --adjectives | --verbs | --adverbs)
        return # a number
        ;;
    esac

    mapfile -t COMPREPLY < <(compgen -W '-d --database= -w --word-lists= -o --output=
        --nouns= --adjectives= --verbs= --adverbs= -h --help --version' -- "$cur")
    ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace
}
complete -F _babble_words babble-words
