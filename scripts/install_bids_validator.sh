#!/usr/bin/env bash
# Installs the BIDS validator (both engines: the classic one on Node, the schema-based
# one on Deno) from the npm registry into a cache folder outside the source tree, when
# it is not there yet. Prints the folder.
#   folder: ${ORDWELL_TOOLS_DIR:-$HOME/.cache/ordwell}/bids-validator
# Once installed nothing is fetched again; npm's own cache serves a reinstall offline.
set -euo pipefail
validator_version=1.15.0
deno_version=2.9.6
dir="${ORDWELL_TOOLS_DIR:-$HOME/.cache/ordwell}/bids-validator"
stamp="$dir/installed-$validator_version-deno-$deno_version"
if [ -f "$stamp" ]; then
  echo "$dir"
  exit 0
fi
if ! command -v npm >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends nodejs npm
fi
# Installed beside the folder and moved into place: an interrupted run leaves no half
# installation behind that looks complete.
partial="$dir.partial.$$"
trap 'rm -rf "$partial"' EXIT
mkdir -p "$partial"
echo '{"name": "ordwell-bids-validator", "private": true}' >"$partial/package.json"
npm install --prefix "$partial" --prefer-offline --no-audit --no-fund --loglevel=error \
  "bids-validator@$validator_version" "deno@$deno_version" >&2
"$partial/node_modules/.bin/bids-validator" --version >/dev/null
DENO_NO_UPDATE_CHECK=1 DENO_DIR="$partial/deno-dir" "$partial/node_modules/.bin/deno" --version >/dev/null
touch "$partial/installed-$validator_version-deno-$deno_version"
rm -rf "$dir"
mv "$partial" "$dir"
echo "$dir"
