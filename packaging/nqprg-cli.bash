# bash completion for nqprg-cli: commands, their options, ports and files.
_nqprg_cli()
{
    local cur prev words cword
    _init_completion -s || return

    local commands="new export import diff ports info read write fleet help"
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --port)
            local ports
            ports=$(nqprg-cli ports 2>/dev/null | awk '{print $1}')
            COMPREPLY=($(compgen -W "$ports" -- "$cur"))
            return
            ;;
        --model)
            COMPREPLY=($(compgen -W "4680 1740" -- "$cur"))
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W "json csv" -- "$cur"))
            return
            ;;
        --out | --in | --base | --journal | --ids)
            _filedir
            return
            ;;
        --band)
            return
            ;;
    esac

    local options
    case ${words[1]} in
        new) options="--model --band --out" ;;
        export) options="--format --out" ;;
        import) options="--out --base --model" ;;
        diff) options="--json" ;;
        info) options="--port" ;;
        read) options="--port --out" ;;
        write) options="--port --in --force --verify" ;;
        fleet) options="--port --in --force --no-verify --journal --ids --watch" ;;
        help)
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
    else
        _filedir
    fi
} && complete -F _nqprg_cli nqprg-cli
