#!/usr/bin/env bash
# Installs the tools the SWF parser and player tests run: Debian's chromium
# (and node/npm when missing), and the npm packages pinned by package-lock.json
# into BUILD_DIR/tools. Does nothing slow when everything is already in place.
#
#   tests/tools/install.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$1/tools"
dest=$(cd "$1/tools" && pwd)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
command -v chromium >/dev/null 2>&1 || missing+=(chromium)
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "install.sh: installing ${missing[*]} from Debian" >&2
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$major" -lt 18 ]; then
  echo "install.sh: node $(node --version) is too old; the test tools need node 18 or newer" >&2
  exit 1
fi

# Only registry tarballs may come in through the lock file.
if grep -E '"resolved": *"' "$here/package-lock.json" | grep -vqE '"resolved": *"https://registry\.npmjs\.org/'; then
  echo "install.sh: package-lock.json resolves a package outside the npm registry" >&2
  exit 1
fi

stamp="$dest/.lock-sha256"
want=$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -d "$dest/node_modules" ]; then
  exit 0
fi

cp "$here/package.json" "$here/package-lock.json" "$dest/"
rm -f "$stamp"
(cd "$dest" && npm ci --no-audit --no-fund --loglevel=error)
echo "$want" >"$stamp"
echo "install.sh: test tools installed in $dest" >&2
