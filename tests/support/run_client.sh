#!/bin/sh
# Runs the client program headless on a home of its own, made afresh and removed afterwards, so
# that suites run side by side from one build never share one. Its pictures go to NAME under
# $TVL_ARTIFACT_DIR, or under ARTIFACTS when that is not set.
# Usage: run_client.sh CLIENT ARTIFACTS NAME OUTPUT-OPTION [OPTION...]
set -eu
client=$1
artifacts=${TVL_ARTIFACT_DIR:-$2}
name=$3
output=$4
shift 4
home=$(mktemp -d "${TMPDIR:-/tmp}/tvl-client-XXXXXX")
trap 'rm -rf "$home"' EXIT
"$client" --headless --home "$home" "$@" "$output" "$artifacts/$name"
