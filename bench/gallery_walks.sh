#!/usr/bin/env bash
# Memory across screens: the client walks every gallery entry twice in one process (pictures on
# the first walk only) and prints its resident size after each walk; the second may be at most
# 5% above the first, or screens, views or pictures outlive the walk that made them.
#   bench/gallery_walks.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# jemalloc gives freed pages back at once, so the resident size is what the process holds, not
# what the allocator keeps for a while after a walk's pictures were encoded.
if ! MALLOC_CONF=dirty_decay_ms:0,muzzy_decay_ms:0 "$build/tvl_client" --gallery "$work/gallery" --walks 2 >"$work/out" 2>"$work/log"; then
  echo "gallery_walks: the gallery failed:"
  grep "tvl_client: gallery:" "$work/log" || tail -5 "$work/log"
fi
awk '/^gallery: walk [0-9]+: resident/ { mb[$3 + 0] = $5 }
  END {
    if (!(1 in mb) || !(2 in mb)) { print "gallery_walks: no resident sizes printed"; exit }
    growth = 100 * (mb[2] - mb[1]) / mb[1]
    printf "resident after walk 1 %.1f MB, after walk 2 %.1f MB: %+.1f%% (%s 5%%)\n",
      mb[1], mb[2], growth, growth <= 5 ? "within" : "over"
  }' "$work/out"
