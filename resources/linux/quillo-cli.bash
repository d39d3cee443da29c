# SPDX-License-Identifier: MIT
# bash completion for quillo-cli: its commands, each command's options, the label template ids
# (asked of `quillo-cli templates` itself) and file names by extension.

_quillo_cli_commands="labels spreadsheet contacts table templates help"

# One line per option: the option, the commands that take it, and what its value is
# ("output", "template", "sheet", "design", "region", "number", "ids", "text"), or "-" when it
# takes none.
_quillo_cli_options=(
    "-o                         labels,spreadsheet,table                      output"
    "--output                   labels,spreadsheet,table                      output"
    "--template                 labels                                        template"
    "--sheet                    labels                                        sheet"
    "--design                   labels                                        design"
    "--repeat                   labels                                        -"
    "--start                    labels                                        number"
    "--copies                   labels                                        number"
    "--outlines                 labels                                        -"
    "--include-without-address  spreadsheet                                   -"
    "--skip-duplicates          labels,spreadsheet                            -"
    "--only                     labels,spreadsheet                            ids"
    "--exclude                  labels,spreadsheet                            ids"
    "--match                    labels,spreadsheet                            text"
    "--region                   labels,spreadsheet,contacts                   region"
    "--help                     labels,spreadsheet,contacts,table,templates   -"
    "--                         labels,spreadsheet,contacts                   -"
)

# The extensions of the files a command reads, and of the file its -o writes.
_quillo_cli_inputs()
{
    case $1 in
        labels | spreadsheet | contacts) echo 'vcf|vcard|csv|tsv|txt|xlsx' ;;
        table) echo 'csv|tsv|txt|xlsx' ;;
    esac
}
_quillo_cli_outputs()
{
    case $1 in
        labels) echo 'pdf|docx' ;;
        spreadsheet | table) echo 'xlsx' ;;
    esac
}

# The template ids in catalogue order, from the quillo-cli being completed.
_quillo_cli_template_ids()
{
    "$1" templates 2>/dev/null | grep -o '"id":"[^"]*"' | cut -d'"' -f4
}

_quillo_cli()
{
    local cur prev words cword
    _init_completion || return

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$_quillo_cli_commands --help --version" -- "$cur"))
        return
    fi

    local command=${words[1]} extensions
    extensions=$(_quillo_cli_inputs "$command")

    # After "--" every argument is a file.
    local i
    for ((i = 2; i < cword; i++)); do
        if [[ ${words[i]} == -- ]]; then
            [[ -n $extensions ]] && _filedir "$extensions"
            return
        fi
    done

    local entry option commands value
    for entry in "${_quillo_cli_options[@]}"; do
        read -r option commands value <<<"$entry"
        [[ $prev == "$option" && ,$commands, == *,$command,* ]] || continue
        case $value in
            output) _filedir "$(_quillo_cli_outputs "$command")" ;;
            template) COMPREPLY=($(compgen -W "$(_quillo_cli_template_ids "$1")" -- "$cur")) ;;
            sheet) _filedir '@(json|xml)' ;; # a sheet file of one's own or gLabels' template file
            design) _filedir quillo ;;
            region) ;; # any two-letter region code; there is no list to offer
            number) ;; # a count or a position: nothing to offer
            ids) ;;    # contact ids as `quillo-cli contacts` prints them: nothing to guess
            text) ;;   # whatever the user searches for
            -) continue ;;
        esac
        return
    done

    if [[ $cur == -* ]]; then
        local options=()
        for entry in "${_quillo_cli_options[@]}"; do
            read -r option commands value <<<"$entry"
            [[ ,$commands, == *,$command,* ]] && options+=("$option")
        done
        COMPREPLY=($(compgen -W "${options[*]}" -- "$cur"))
        return
    fi
    [[ -n $extensions ]] && _filedir "$extensions"
} &&
    complete -F _quillo_cli quillo-cli
