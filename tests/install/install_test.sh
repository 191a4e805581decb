#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a user get from
# there: both programs run from an empty folder and find the installed fonts, the desktop
# entry validates, the MIME type knows scene files by their signature, the icons and the
# manual pages are in place and the manual names every option of the renderer.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with blank"
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

for f in bin/volmar bin/volmar-render share/applications/volmar.desktop share/mime/packages/volmar.xml \
         share/man/man1/volmar.1 share/man/man1/volmar-render.1 share/icons/hicolor/scalable/apps/volmar.svg \
         share/icons/hicolor/16x16/apps/volmar.png share/icons/hicolor/32x32/apps/volmar.png \
         share/icons/hicolor/48x48/apps/volmar.png share/icons/hicolor/64x64/apps/volmar.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
fonts=$(ls "$prefix/share/volmar/fonts" | grep -c '\.SOL$')
[ "$fonts" -eq 94 ] || fail "$fonts character files installed, not 94"

desktop-file-validate "$prefix/share/applications/volmar.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=volmar %f' "$prefix/share/applications/volmar.desktop" || fail "the desktop entry does not pass the file"

if command -v rsvg-convert >/dev/null; then
  rsvg-convert "$prefix/share/icons/hicolor/scalable/apps/volmar.svg" -o "$work/icon.png" || fail "the SVG icon does not read"
fi

# The MIME type: a scene file is known by its signature whatever its name.
update-mime-database "$prefix/share/mime" || fail "the MIME type does not load"
if command -v gio >/dev/null; then
  printf 'Kesta 0001' >"$work/scene.data"
  type=$(XDG_DATA_DIRS="$prefix/share" gio info -a standard::content-type "$work/scene.data" | sed -n 's/.*content-type: //p')
  [ "$type" = "application/x-volmar-scene" ] || fail "a file with the signature is '$type'"
fi

# The programs run from an empty folder elsewhere, and the renderer writes a picture there.
mkdir "$work/empty"
cd "$work/empty"
"$prefix/bin/volmar" --version | grep -q '^volmar ' || fail "volmar does not run"
"$prefix/bin/volmar-render" --version | grep -q '^volmar-render ' || fail "volmar-render does not run"
"$prefix/bin/volmar-render" --create cube -o cube.png
[ -s cube.png ] || fail "the installed renderer wrote no picture"
rm cube.png
# No character file here: the letters come from the installed fonts.
"$prefix/bin/volmar-render" --text "Ab 1" --save TEXT.SOL 2>"$work/text.err" ||
  fail "3-D text does not find the installed fonts: $(cat "$work/text.err")"
[ -s TEXT.SOL ] || fail "the installed renderer saved no text scene"
rm TEXT.SOL

# The manual pages format cleanly, and the renderer's page names each of its options.
for page in volmar volmar-render; do
  warnings=$(groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
for option in $("$prefix/bin/volmar-render" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  roff=${option//-/\\\\-}
  grep -q -- "$roff" "$prefix/share/man/man1/volmar-render.1" ||
    fail "volmar-render.1 does not describe $option (add it to packaging/volmar-render.1)"
done
echo "install test: passed"
