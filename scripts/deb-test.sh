#!/usr/bin/env bash
# Builds the Debian package in build-deb (the "deb" preset), checks that this Debian can install
# it (every dependency satisfied, dpkg's own dry run when root), unpacks it with dpkg-deb -x
# into a temporary root, and runs what it installed: pravix on the example drawing 471 (the
# program must equal the annotated example to the byte), telban in render mode on that program,
# the --version of both, and man on both manual pages. The documentation folder must hold the
# README, the copyright file and the Debian changelog of this version, and lintian must find no
# error in the package (its warnings are shown).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-deb"

# lintian is needed by this test alone.
"$root/scripts/install-deps.sh" lintian
(cd "$root" && cmake --preset deb >/dev/null && cmake --build --preset deb -j"$(nproc)" >/dev/null)
rm -f "$build"/contour-saw_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/contour-saw_*.deb)"
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

fail() {
  echo "deb-test: $*" >&2
  exit 1
}

# Every dependency, or one of its alternatives, is installed here.
depends="$(dpkg-deb --field "$deb" Depends)"
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
  found=0
  IFS='|' read -ra alternatives <<<"$group"
  for alternative in "${alternatives[@]}"; do
    name="$(echo "$alternative" | sed 's/(.*)//; s/ //g')"
    if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
      found=1
    fi
  done
  [ "$found" -eq 1 ] || fail "dependency not installable here: $group"
done
if [ "$(id -u)" -eq 0 ]; then
  dpkg --dry-run --install "$deb" >/dev/null || fail "dpkg --dry-run --install refuses the package"
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
usr="$tmp/root/usr"
for file in bin/pravix bin/telban share/man/man1/pravix.1.gz share/man/man1/telban.1.gz \
  share/contour-saw/examples/PRAVIX.CFG share/contour-saw/examples/telban.cfg \
  share/contour-saw/examples/telban.deu share/contour-saw/examples/telban.eng \
  share/contour-saw/examples/471.DXF share/doc/contour-saw/README.md.gz \
  share/doc/contour-saw/copyright share/doc/contour-saw/changelog.Debian.gz; do
  [ -e "$usr/$file" ] || fail "missing in the package: /usr/$file"
done

doc="$usr/share/doc/contour-saw"
zcat "$doc/README.md.gz" | cmp -s - "$root/README.md" || fail "README.md.gz is not the README"
# The licence text of the copyright file (the paragraph that begins with "License: Expat")
# is that of LICENSE, line by line.
awk 'previous == "" && $0 == "License: Expat" { text = 1; next }
     text { sub(/^ /, ""); if ($0 == ".") $0 = ""; print } { previous = $0 }' \
  "$doc/copyright" >"$tmp/licence"
tail -n +5 "$root/LICENSE" | cmp -s - "$tmp/licence" || fail "copyright does not hold the LICENSE text"
head -1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
version="$(dpkg-deb --field "$deb" Version)"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -q "^contour-saw ($version) " ||
  fail "changelog.Debian.gz does not begin with version $version"
for gz in "$doc/README.md.gz" "$doc/changelog.Debian.gz"; do
  # gzip -n: no name and no time stamp in the header, so the package builds the same each time.
  [ "$(od -An -tu4 -j4 -N4 "$gz" | tr -d ' ')" = 0 ] || fail "$gz carries a time stamp"
done

# Errors fail the test; warnings and notes are shown.
lintian --fail-on error "$deb" || fail "lintian found errors in the package"

work="$tmp/work"
mkdir "$work"
cp "$usr"/share/contour-saw/examples/* "$work"/
cd "$work"
"$usr/bin/pravix" 471 "" </dev/null >pravix.txt 2>&1 || fail "pravix 471 ended with $?: $(cat pravix.txt)"
cmp -s 471.CNC "$root/tests/fixtures/nc/471.CNC" || fail "the installed pravix wrote another 471.CNC"
"$usr/bin/telban" --render 471.png 471 </dev/null >telban.txt 2>&1 ||
  fail "telban --render ended with $?: $(tail -5 telban.txt)"
[ -s 471.png ] || fail "telban wrote no picture"
"$usr/bin/pravix" --version | head -1
"$usr/bin/telban" --version | head -1
for page in pravix telban; do
  warnings="$(MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
echo "deb-test: the package installs and runs"
