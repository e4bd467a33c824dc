#!/usr/bin/env bash
# Brings the catalogues in translations/ up to date with the texts in src/:
#   scripts/update-translations.sh [lupdate]            rewrites them
#   scripts/update-translations.sh [lupdate] --check    changes nothing; fails when one is not current
# tolvex.ts, the template, holds every text; tolvex_en.ts only the texts with a number, whose English
# plural forms ("%Ln files" as "1 file" and "%Ln files") are written by hand; every other
# tolvex_<language>.ts is a translation. The core marks its texts with TOLVEX_TR_NOOP
# (platform/Translatable.h), which lupdate reads as QT_TRANSLATE_NOOP. Each text carries where it is
# written (a path relative to the catalogue and a line), which Linguist and translation platforms show.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
check=${2:-}

options=(-silent -locations relative -no-ui-lines -source-language en
  -tr-function-alias QT_TRANSLATE_NOOP+=TOLVEX_TR_NOOP,QT_TRANSLATE_N_NOOP+=TOLVEX_TR_N_NOOP)

update() {  # update FOLDER: the catalogues in FOLDER from src/
  local folder=$1
  "$lupdate" "${options[@]}" -no-obsolete "$root/src" -ts "$folder/tolvex.ts"
  "$lupdate" "${options[@]}" -no-obsolete -pluralonly -target-language en "$root/src" -ts "$folder/tolvex_en.ts"
  for ts in "$folder"/tolvex_*.ts; do
    [ "$(basename "$ts")" = tolvex_en.ts ] && continue
    "$lupdate" "${options[@]}" "$root/src" -ts "$ts"
  done
}

if [ "$check" != --check ]; then
  update "$root/translations"
  exit 0
fi

# lupdate reads a "\u" escape with as many hex digits as follow ("\u201Cflatpak" as U+201CF…), so its
# key differs from the text the compiler makes and the text is never found: such texts spell the
# character itself.
status=0
if misread=$(grep -rnE '\\u[0-9A-Fa-f]{4}[0-9A-Fa-f]' "$root/src" --include='*.cpp' --include='*.h' |
  grep -v '/lzfse/'); then
  echo "$misread" >&2
  echo "The escapes above are followed by a hex digit, which lupdate takes as part of them: write the characters." >&2
  status=1
fi

# The fresh catalogues are made beside translations/, so their locations read as the real ones do. A
# text whose line moved is still found: lines are compared without their numbers, which the next
# update brings up to date.
work=$(mktemp -d "$root/.translations-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root"/translations/*.ts "$work/"
update "$work"
withoutLines() { sed -E 's/(<location [^>]*) line="[-+]?[0-9]+"/\1/' "$1"; }
for ts in "$work"/*.ts; do
  if ! diff -u <(withoutLines "$root/translations/$(basename "$ts")") <(withoutLines "$ts"); then
    echo "translations/$(basename "$ts") is not current with the texts in src/." >&2
    status=1
  fi
done
if grep -q 'type="unfinished"' "$root/translations/tolvex_en.ts"; then
  grep -B3 'type="unfinished"' "$root/translations/tolvex_en.ts" | grep '<source>' >&2
  echo "translations/tolvex_en.ts: the English plural forms of the texts above are not written." >&2
  status=1
fi
if [ $status -ne 0 ]; then
  echo "Run: cmake --build <build> --target tolvex_update_translations (then write any English plural forms)." >&2
fi
exit $status
