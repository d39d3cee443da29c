#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the window's screenshots under Xvfb, in the light and the dark theme, into
# docs/screenshots/: the empty window, the crowded sidebar at the minimum size, the sample
# contacts on Avery 5160, a picture with centred text, the designs menu open, an error alert,
# the Contacts view with two lists that share people (searched, and whole), the label sheet
# picker (grouped, and searched) and the new-sheet dialog (sound, and with labels off the
# page), and 5,000 contacts while their new preview is still being drawn; and four of them
# in German and French. Builds what it needs first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLO_BUILD_DIR:-$root/build}"
out="$root/docs/screenshots"
cmake -S "$root" -B "$build" -G Ninja -DQUILLO_BUILD_SCREENSHOTS=ON >/dev/null
cmake --build "$build" --target quillo-screenshots
mkdir -p "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
for scheme in light dark; do
  rm -rf "$home"/.config "$home"/.local "$home"/run
  mkdir -m 700 "$home/run"
  env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
      XDG_RUNTIME_DIR="$home/run" LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb \
      xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
      "$build/app/quillo-screenshots" "$out" "$scheme" "$root/tests/data/ui/contacts-31.csv" \
      "$root/tests/data/ui/club-12.csv"
done

# The window in German and French, light theme: the crowded sidebar at the minimum size
# (German has the longest texts), the sample contacts, the designs menu and an error alert, as
# a German or French user runs it (LANG alone; addresses then follow that region too).
shots="$home/shots"
for locale in de_DE fr_FR; do
  language="${locale%_*}"
  rm -rf "$home"/.config "$home"/.local "$home"/run "$shots"
  mkdir -m 700 "$home/run"
  mkdir "$shots"
  env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
      XDG_RUNTIME_DIR="$home/run" LANG="$locale.UTF-8" TZ=UTC QT_QPA_PLATFORM=xcb \
      xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
      "$build/app/quillo-screenshots" "$shots" light "$root/tests/data/ui/contacts-31.csv" \
      "$root/tests/data/ui/club-12.csv"
  for name in minimum-crowded loaded designs-menu error; do
    cp "$shots/$name.png" "$out/$name-$language.png"
  done
done
