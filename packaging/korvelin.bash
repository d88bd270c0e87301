# Bash completion for korvelin, the window: its options and the course files it loads.

_korvelin() {
  local cur prev words cword
  _init_completion || return

  case $prev in
    -h | --help | -v | --version)
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '-h --help -v --version' -- "$cur"))
    return
  fi
  _filedir '@(crs|tcx|gpx|fit)'
} && complete -F _korvelin korvelin
