#!/usr/bin/env bash
# Installs the pinned JavaScript client into the build tree (npm ci, once per lockfile) and runs it
# against the conformance realm. Usage: run.sh <conformance realm binary> <work folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
realm=$1
work=$2
command -v node >/dev/null || { echo "conformance: node is not installed (scripts/setup installs it)"; exit 1; }
command -v npm >/dev/null || { echo "conformance: npm is not installed (scripts/setup installs it)"; exit 1; }
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
cp "$here/conformance.mjs" "$work/"
exec node "$work/conformance.mjs" "$realm"
