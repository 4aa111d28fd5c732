#!/usr/bin/env bash
# bench/run-bench's count of job 3's instructions, given a relative
# RELEASE_DIR: the row shows the count; a count that fails, or counts a run
# that wrote no pages, ends the run with status 1 before the embedding. Stand-ins on PATH: valgrind runs the program
# and reports a fixed count (or fails), cmake builds nothing. The embedding
# takes a 5-page book and 3 outline items.
set -uo pipefail
root="$1" build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

mkdir -p "$work/build/bin" "$work/build/bench" "$work/build/bench-run" "$work/release/bin" "$work/fake"
for program in quillary quillary-embed-djvu quillary-bookmarks; do ln -s "$build/bin/$program" "$work/build/bin/"; done
ln -s "$build/bench/make_bench_book" "$work/build/bench/"
printf '#!/bin/sh\nexit 1\n' > "$work/build/bench/make_book"  # the book below is there already
chmod +x "$work/build/bench/make_book"
ln -s "$build/bin/quillary" "$work/release/bin/"
: > "$work/release/CMakeCache.txt"

# The 5-page book of the embedding.
{ printf 'P1\n8 8\n'; for _ in 1 2 3 4 5 6 7 8; do printf '1 0 1 0 1 0 1 0\n'; done; } > "$work/page.pbm"
cjb2 "$work/page.pbm" "$work/page.djvu" || exit 1
djvm -c "$work/build/bench-run/single-1000.djvu" "$work"/page.djvu "$work"/page.djvu "$work"/page.djvu \
  "$work"/page.djvu "$work"/page.djvu || exit 1

printf '#!/bin/sh\nexit 0\n' > "$work/fake/cmake"
cat > "$work/fake/valgrind" <<'END'
#!/bin/sh
[ "${COUNT_FAILS:-0}" = 1 ] && { echo "valgrind: the count failed" >&2; exit 1; }
# 2: the program stops at a question before any page, and the count is of that stop.
[ "${COUNT_FAILS:-0}" = 2 ] && { echo "==1== Collected : 9566624" >&2; exit 0; }
shift 2  # --tool=callgrind --callgrind-out-file=FILE
"$@" || exit
echo "==1== Collected : 123456789" >&2
END
chmod +x "$work/fake/cmake" "$work/fake/valgrind"

# name | COUNT_FAILS | wanted status | text the output holds | text it must not hold
run_case() {
  local name="$1" fails="$2" want_status="$3" want_text="$4" unwanted_text="$5" out got
  out="$(cd "$work" && PATH="$work/fake:$PATH" COUNT_FAILS="$fails" BUILD_DIR=build RELEASE_DIR=release \
    EMBED_ITEMS=3 "$root/bench/run-bench" 2>&1)"
  got=$?
  if [ "$got" != "$want_status" ] || ! grep -qF -- "$want_text" <<<"$out" || grep -qF -- "$unwanted_text" <<<"$out"
  then
    echo "FAIL $name: status $got (wanted $want_status), output:"
    echo "$out"
    status=1
  else
    echo "ok   $name"
  fi
}

run_case "a relative RELEASE_DIR is counted" 0 0 "123456789 instructions" "failed"
run_case "a failed count ends the run" 1 1 "run-bench: job 3 under callgrind failed" "embedding, 1000 pages"
run_case "a count of a run that wrote no pages ends the run" 2 1 "run-bench: job 3 under callgrind wrote no pages" "9566624 instructions"
exit $status
