# fish completion for babble-words: its options and their values, the
# directories of -d and -w, and the file of -o. It takes no other argument.

complete -c babble-words -f
complete -c babble-words -s d -l database -x -a '(__fish_complete_directories)' \
    -d 'The WordNet database directory'
complete -c babble-words -s w -l word-lists -x -a '(__fish_complete_directories)' \
    -d "SCOWL's word lists"
complete -c babble-words -s o -l output -r -F -d 'Write to FILE instead of standard output (- for it)'
complete -c babble-words -l nouns -x -d 'At most N nouns (0 to 32768)'
complete -c babble-words -l adjectives -x -d 'At most N adjectives (0 to 32768)'
complete -c babble-words -l verbs -x -d 'At most N verbs (0 to 32768)'
complete -c babble-words -l adverbs -x -d 'At most N adverbs (0 to 32768)'
complete -c babble-words -s h -l help -d 'Display the help and exit'
complete -c babble-words -l version -d 'Output version information and exit'
