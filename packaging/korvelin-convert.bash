# Bash completion for korvelin-convert: its options, the values they take (summary forms,
# output formats, report, workbook and picture files, folders, of terrain tiles too, a
# unit's folder or auto) and course files.

_korvelin_convert() {
  local cur prev words cword
  _init_completion -s || return

  case $prev in
    --summary)
      COMPREPLY=($(compgen -W 'text json' -- "$cur"))
      return
      ;;
    --report)
      _filedir '@(csv|json)'
      return
      ;;
    --format)
      COMPREPLY=($(compgen -W 'crs fit crs,fit' -- "$cur"))
      return
      ;;
    --export)
      _filedir xlsx
      return
      ;;
    --profile)
      _filedir '@(svg|png)'
      return
      ;;
    -o | --output-dir | --dem)
      _filedir -d
      return
      ;;
    --device)
      _filedir -d
      COMPREPLY+=($(compgen -W 'auto' -- "$cur"))
      return
      ;;
    -j | --jobs | --start | --speed | --cue-lead | --split-every | --split-at)
      # a number, a time, course point names: nothing to offer
      return
      ;;
    -h | --help | --version)
      return
      ;;
  esac

  # --opt=VALUE: $split says the value stands after "=" in $cur
  $split && return

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '-q --quiet -j --jobs --summary --report --export --profile
      -o --output-dir --format --device --start --speed --salvage --dem --dem-replace --climbs
      --turn-cues --cue-lead --reverse --split-every --split-at --join --basic-types -h
      --help --version' -- "$cur"))
    return
  fi
  _filedir '@(crs|tcx|gpx|fit)'
} && complete -F _korvelin_convert korvelin-convert
