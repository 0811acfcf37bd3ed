#!/usr/bin/env bash
# The prefix setup makes the layout, links the drives, writes the family key through the registry
# tool, and running it a second time changes nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
: "${DUVRAK_BUILD_DIR:?the build folder}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$root/scripts/make-prefix" "$prefix"
[ "$(readlink "$prefix/dosdevices/c:")" = ../drive_c ] || fail "c: does not link to drive_c"
[ "$(readlink "$prefix/dosdevices/z:")" = / ] || fail "z: does not link to /"
[ -d "$prefix/drive_c/Program Files/Qvx/Duvrak" ] || fail "no family folder"
[ -f "$prefix/lib/libdvwin.so" ] || fail "platform libraries not installed"
head -1 "$prefix/registry/HKLM.reg" | grep -q 'Windows Registry Editor Version 5.00' || fail "HKLM.reg header"
grep -qF '"Path"="C:\\Program Files\\Qvx\\Duvrak"' "$prefix/registry/HKLM.reg" || fail "family Path value"

snapshot() { (cd "$prefix" && find . -printf '%p %l %s %T@\n' | sort && cat registry/*.reg); }
before="$(snapshot)"
sleep 1
"$root/scripts/make-prefix" "$prefix"
[ "$before" = "$(snapshot)" ] || fail "a second run changed the prefix"
echo "make-prefix: ok"
