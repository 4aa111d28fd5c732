#!/usr/bin/env bash
# scripts/check-layers against a copy of src/ and ARCHITECTURE.md with one
# change planted per case: each must fail naming what is wrong; the copy as it
# is must pass.
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

# case name | file to change | line appended ("" for none) | file to edit, under src/ | sed on it ("" for none)
# | expected status | expected output
run_case() {
    local name="$1" file="$2" line="$3" cmake_file="$4" cmake_sed="$5" want_status="$6" want_text="$7"
    rm -rf "$work/src" && cp -r "$root/src" "$work/src" && cp "$root/ARCHITECTURE.md" "$work/"
    if [ -n "$file" ] && [ ! -f "$work/src/$file" ]; then
        echo "FAIL $name: src/$file, where the include is planted, is no file"
        status=1
        return
    fi
    [ -n "$line" ] && printf '%s\n' "$line" >> "$work/src/$file"
    [ -n "$cmake_sed" ] && sed -i "$cmake_sed" "$work/src/$cmake_file"
    local out got
    out="$("$root/scripts/check-layers" "$work" 2>&1)"
    got=$?
    if [ "$got" != "$want_status" ] || ! grep -qF -- "$want_text" <<<"$out"; then
        echo "FAIL $name: status $got (wanted $want_status), output:"
        echo "$out"
        status=1
    else
        echo "ok   $name"
    fi
}

run_case "the tree as it is" "" "" "" "" 0 "no cycle, every DEPS exact"
run_case "params including frame makes a cycle" params/page_mapping.cpp '#include "frame/state.hpp"' "" "" 1 \
    "the libraries form a cycle: frame -> params -> frame"
run_case "tools including html makes a cycle" tools/embed.cpp '#include "html/state.hpp"' "" "" 1 \
    "the libraries form a cycle: html -> tools -> html"
run_case "classify including catalog makes a cycle" classify/catalog_choice.cpp '#include "catalog/state.hpp"' "" "" 1 \
    "the libraries form a cycle: catalog -> classify -> catalog"
run_case "an include the DEPS do not name" html/pages.cpp '#include "templates/shablon.hpp"' "" "" 1 \
    "html includes templates"
run_case "a DEPS entry nothing includes" "" "" catalog/CMakeLists.txt 's/DEPS text platform services classify/DEPS text platform services classify html/' 1 \
    "catalog's DEPS name html, whose headers it does not include"
run_case "classify including templates goes sideways" classify/catalog_choice.cpp '#include "templates/templates.hpp"' \
    classify/CMakeLists.txt 's/DEPS text platform)/DEPS text platform templates)/' 1 \
    "classify includes templates, which ARCHITECTURE.md draws on the same floor: src/classify/catalog_choice.cpp"
run_case "templates including catalog goes up" templates/shablon.cpp '#include "catalog/state.hpp"' \
    templates/CMakeLists.txt 's/DEPS text platform)/DEPS text platform catalog)/' 1 \
    "templates includes catalog, which ARCHITECTURE.md draws above it: src/templates/shablon.cpp"
run_case "params including dialogs goes up" params/page_mapping.cpp '#include "dialogs/engine.hpp"' \
    params/CMakeLists.txt 's/DEPS text platform)/DEPS text platform dialogs)/' 1 \
    "params includes dialogs, which ARCHITECTURE.md draws above it: src/params/page_mapping.cpp"
# An include in angle brackets is read as one in quotes; a system header
# (<qpdf/...>, <sys/...>) is none of the areas'.
run_case "params including html in angle brackets makes a cycle" params/page_mapping.cpp '#include <html/state.hpp>' "" "" 1 \
    "  params -> html: src/params/page_mapping.cpp:"
# The companions' library is made by add_library: the quillary_ libraries it
# links stand for its DEPS.
run_case "the companions including params, which they do not link" tools/companions/common.cpp \
    '#include "params/parameters.hpp"' "" "" 1 \
    "src/tools/companions/CMakeLists.txt: companions includes params (src/tools/companions/common.cpp:"
run_case "the companions linking what they do not include" "" "" tools/companions/CMakeLists.txt \
    's/PUBLIC quillary_platform quillary_text/PUBLIC quillary_platform quillary_params quillary_text/' 1 \
    "companions's links name params, whose headers it does not include"
run_case "a library the drawing leaves out" "" "" ../ARCHITECTURE.md '/^editor  /d' 1 \
    "ARCHITECTURE.md's layer drawing: it does not show editor"
run_case "a drawn name that is no library" "" "" ../ARCHITECTURE.md 's/^editor  /editors /' 1 \
    "ARCHITECTURE.md's layer drawing: it shows editors, which is no library under src/"
exit $status
