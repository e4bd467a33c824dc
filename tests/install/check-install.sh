#!/usr/bin/env bash
# Checks what an installation puts where, and the Debian package made of it.
#   check-install.sh staged  BUILD VERSION EXPECTED
#     `cmake --install` into a staging DESTDIR (prefix /usr/local) holds exactly the files listed in
#     EXPECTED; the desktop entry and the metainfo pass their validators; each icon bitmap has its size;
#     the installed program answers --version without a display.
#   check-install.sh package BUILD VERSION EXPECTED
#     `cpack -G DEB` writes tolvex_VERSION_ARCH.deb holding exactly EXPECTED below /usr, stripped, owned
#     by root, with the dependencies a Debian system needs to start it and no build-only ones.
# Exits 77 (ctest's "skipped") when a tool it needs is missing: scripts/install-deps.sh installs them.
set -euo pipefail
mode=$1 build=$2 version=$3 expected=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvex-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {
  for tool; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
  done
}
# The list of EXPECTED below `prefix` against `actual` (one path a line, any order).
compareFiles() {
  local actual=$1 prefix=$2
  sed "s|^|$prefix|" "$expected" | LC_ALL=C sort >"$work/expected"
  LC_ALL=C sort "$actual" >"$work/actual"
  diff -u "$work/expected" "$work/actual" >&2 || fail "the installed files differ from $expected (- missing, + unexpected)"
}
# Runs a program with no display in reach.
withoutDisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" "$@"; }

staged() {
  need desktop-file-validate appstreamcli file
  local stage=$work/stage share
  DESTDIR=$stage cmake --install "$build" --prefix /usr/local >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
  (cd "$stage" && find . ! -type d | sed 's|^\./||') >"$work/installed"
  compareFiles "$work/installed" usr/local/
  share=$stage/usr/local/share

  # Hints (several main categories, as asked of us) are fine; warnings and errors are not.
  desktop-file-validate "$share/applications/com.tolvex.Tolvex.desktop" >"$work/desktop.log" 2>&1 || true
  if grep -E "error:|warning:" "$work/desktop.log" >&2; then fail "desktop-file-validate"; fi
  appstreamcli validate --no-net "$share/metainfo/com.tolvex.Tolvex.metainfo.xml" >&2 || fail "appstreamcli validate"

  # Each screenshot the metainfo names is installed under its name, with the size it gives.
  local image width height url picture
  grep -o '<image [^>]*>[^<]*</image>' "$share/metainfo/com.tolvex.Tolvex.metainfo.xml" >"$work/images" ||
    fail "the metainfo names no screenshot"
  while read -r image; do
    width=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<<"$image")
    height=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<<"$image")
    url=$(sed 's/.*>\([^<]*\)<.*/\1/' <<<"$image")
    picture=$share/tolvex/screenshots/${url##*/}
    [ -f "$picture" ] || fail "the screenshot $url is not installed as $picture"
    file -b "$picture" | grep -q "^PNG image data, $width x $height," || fail "$picture: $(file -b "$picture"), not $width x $height"
  done <"$work/images"

  for icon in "$share"/icons/hicolor/*x*/apps/com.tolvex.Tolvex.png; do
    local size=${icon#"$share"/icons/hicolor/}
    size=${size%%x*}
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
  done
  file -b "$share/icons/hicolor/scalable/apps/com.tolvex.Tolvex.svg" | grep -q "SVG" || fail "the scalable icon is no SVG"

  local answer
  answer=$(withoutDisplay "$stage/usr/local/bin/tolvex" --version) || fail "tolvex --version failed"
  [ "$answer" = "Tolvex $version" ] || fail "tolvex --version said: $answer"
}

package() {
  need cpack dpkg-deb dpkg-shlibdeps file
  local arch deb field depends name
  arch=$(dpkg --print-architecture)
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
  deb=$work/out/tolvex_${version}_${arch}.deb
  [ -f "$deb" ] || fail "no tolvex_${version}_${arch}.deb; cpack wrote: $(ls "$work/out")"

  dpkg-deb --info "$deb" >"$work/info"
  for field in "Package: tolvex" "Version: $version" "Architecture: $arch" "Section: utils"; do
    grep -qx " $field" "$work/info" || { cat "$work/info" >&2; fail "no \"$field\""; }
  done
  # Every dependency is a run-time package; the libraries the program links and Qt's platform plugins
  # are among them.
  depends=$(dpkg-deb --field "$deb" Depends)
  echo "Depends: $depends"
  tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | LC_ALL=C sort -u >"$work/depends"
  for name in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6dbus6 qt6-qpa-plugins; do
    grep -qxF "$name" "$work/depends" || fail "$name is not a dependency"
  done
  if grep -Ev '^(lib[a-z0-9.+-]+|qt6-qpa-plugins)$' "$work/depends" >&2 || grep -E -- '-dev$|gtest|gmock|benchmark' "$work/depends" >&2; then
    fail "a dependency that is not a run-time library"
  fi

  # The contents: regular files (no folders) owned by root, the program executable, the rest read-only.
  dpkg-deb --contents "$deb" >"$work/contents"
  grep -v '^d' "$work/contents" | awk '{print $6}' | sed 's|^\./||' >"$work/packaged"
  compareFiles "$work/packaged" usr/
  if awk '$2 != "root/root"' "$work/contents" | grep . >&2; then fail "files not owned by root"; fi
  grep -q '^-rwxr-xr-x .* \./usr/bin/tolvex$' "$work/contents" || fail "usr/bin/tolvex is not 0755"
  if grep -v '^d' "$work/contents" | grep -v '\./usr/bin/tolvex$' | grep -v '^-rw-r--r-- ' >&2; then
    fail "data files that are not 0644"
  fi
  dpkg-deb -x "$deb" "$work/root"
  file -b "$work/root/usr/bin/tolvex" | grep -q ", stripped" || fail "usr/bin/tolvex keeps its debugging information"

  # Debian's own checkers, where they are installed: lintian with no error and no warning (an override
  # only with its reason beside it, in data/lintian-overrides), and the metainfo as software centres
  # read it.
  if command -v lintian >/dev/null; then
    lintian --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
    cat "$work/lintian.log"
    if grep -E '^[EW]: ' "$work/lintian.log" >&2; then fail "lintian"; fi
  else
    echo "lintian is not installed: the package's check by it is left out"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$work/root/usr/share/metainfo/com.tolvex.Tolvex.metainfo.xml" >&2 ||
      fail "appstreamcli validate --pedantic"
  fi
}

case $mode in
  staged) staged ;;
  package) package ;;
  *) fail "unknown check $mode" ;;
esac
echo "OK: $mode"
