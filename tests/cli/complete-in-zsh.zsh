# zsh -f complete-in-zsh.zsh COMPLETION_DIR LINE...
# Completes each LINE in an interactive zsh on a pseudo-terminal, with the
# completion functions of COMPLETION_DIR, and prints one line per LINE: the
# matches offered, sorted, separated by spaces. Nothing is ever run.
zmodload zsh/zpty || exit 2
dir=$1
shift
zpty shell zsh -f -i
# Marker words are printed by the shell, never echoed as typed: the typed form
# is split by quotes.
zpty -w shell "PS1=''; PS2=''; fpath=(${(q)dir} \$fpath); autoload -U compinit; compinit -u -D"
# The completion system adds matches through compadd; this one also prints
# them (after the system's own matching). No list is shown, no menu entered.
zpty -w shell 'unsetopt autolist automenu; compadd() {
  if (( ${@[(I)-[OAD]]} )); then builtin compadd "$@"; return; fi
  local -a got; builtin compadd -O got "$@"; local m; for m in $got; do print -r -- "MA""TCH:$m"; done
  builtin compadd "$@"
}'
zpty -w shell 'complete-and-mark() { zle complete-word; print -r -- "END""OFMATCHES" }; zle -N complete-and-mark'
zpty -w shell 'bindkey "^I" complete-and-mark; print "RE""ADY"'
line=
until [[ $line == READY* ]]; do zpty -r shell line || exit 2; done
for typed in "$@"; do
  zpty -w -n shell "$typed"$'\t'
  matches=()
  while zpty -r shell line; do
    line=${${line//$'\r'/}%$'\n'}
    [[ $line == *ENDOFMATCHES* ]] && break
    [[ $line == *MATCH:* ]] && matches+=("${line#*MATCH:}")
  done
  print -r -- "${(j: :)${(@ou)matches}}"
  zpty -w -n shell $'\C-u'
done
zpty -d shell
