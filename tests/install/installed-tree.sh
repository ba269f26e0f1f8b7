#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a user would: the programs must find
# their data folder and modules beside them with no VISTAMO_DATA set, the desktop files must pass
# their validators, and the application must start and end cleanly when asked to.
#
# usage: installed-tree.sh CMAKE BUILD_DIR DATA_BUILD_DIR      (exit 77: skipped)
set -uo pipefail

cmake=$1 build=$2 built_data=$3

skip() { echo "SKIP: $*"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli update-mime-database ffprobe; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
for program in vistamo vistamo-cli; do
  [ -x "$built_data/$program" ] || skip "$program is not built"
done

work=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/prefix
if ! env -u DESTDIR "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
data=$prefix/share/vistamo

# --- the layout ---
for file in bin/vistamo bin/vistamo-cli \
            share/vistamo/ZenoEncoder.so share/vistamo/libxToMp2.so share/vistamo/Tips.txt \
            "share/vistamo/GettingStart/Getting Starte.htm" share/vistamo/GettingStart/help.css \
            share/vistamo/profile/avoutput/profile_group.xml share/vistamo/menu_pic/default.mp3 \
            share/applications/vistamo.desktop share/icons/hicolor/scalable/apps/vistamo.svg \
            share/metainfo/org.vistamo.vistamo.metainfo.xml share/mime/packages/vistamo.xml; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# Every part of the build's data folder is installed; its programs are not.
for entry in "$built_data"/*; do
  name=$(basename "$entry")
  if [ -f "$entry" ] && [ -x "$entry" ] && [[ $name != *.so ]]; then
    [ -e "$data/$name" ] && fail "the program $name is in the data folder"
  else
    [ -e "$data/$name" ] || fail "$name of the data folder is not installed"
  fi
done

# --- the desktop files ---
# Each validator's output is shown only when it fails.
check() {
  local what=$1
  shift
  "$@" >"$work/check.log" 2>&1 || { cat "$work/check.log"; fail "$what"; }
}
check desktop-file-validate desktop-file-validate "$prefix/share/applications/vistamo.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$prefix/share/metainfo/org.vistamo.vistamo.metainfo.xml"
# The metainfo's file name, its id and the desktop entry it launches agree.
check "appstreamcli validate-tree" appstreamcli validate-tree --no-net "$prefix"
check update-mime-database update-mime-database "$prefix/share/mime"
grep -q '^50:application/x-vistamo-project:\*\.prg$' "$prefix/share/mime/globs2" 2>/dev/null ||
  fail "*.prg is not known as application/x-vistamo-project"

# --- the programs, with nothing pointing into the build tree ---
while IFS='=' read -r name _; do
  unset "$name"
done < <(env | grep '^VISTAMO_')
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_DIRS
export HOME=$work/home VISTAMO_HOME=$work/vistamo-home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

photos=("$data"/samples/*)
video=$work/out.mp4
if "$prefix/bin/vistamo-cli" make "${photos[@]:0:3}" -o "$video" --seconds 1 --transition-seconds 0 \
     --save-project "$work/made.prg" >"$work/make.log" 2>&1; then
  for stream in v:0 a:0; do
    [ -n "$(ffprobe -v error -select_streams "$stream" -show_entries stream=codec_type -of csv=p=0 "$video")" ] ||
      fail "the video has no stream $stream"
  done
  # The default music comes from the installed data folder.
  grep -qF "<originalFileName>$data/menu_pic/default.mp3</originalFileName>" "$work/made.prg" ||
    fail "the made project does not use the installed data folder: $(grep -m1 originalFileName "$work/made.prg")"
else
  cat "$work/make.log"
  fail "vistamo-cli make"
fi

log=$VISTAMO_HOME/log.txt
"$prefix/bin/vistamo" >"$work/app.log" 2>&1 &
app_pid=$!
started=
for _ in $(seq 200); do  # at most about 20 s
  grep -q "Software start!" "$log" 2>/dev/null && { started=1; break; }
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -n "$started" ]; then
  kill -TERM "$app_pid"
  for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "vistamo did not end after SIGTERM"
  else
    wait "$app_pid"
    status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "vistamo ended with status $status after SIGTERM"
    grep -q "Quit software!" "$log" || fail "the run log does not say \"Quit software!\""
  fi
else
  fail "vistamo did not start"
fi
if [ "$failures" -ne 0 ]; then
  echo "--- vistamo's output"; cat "$work/app.log"
  echo "--- run log"; cat "$log" 2>/dev/null
fi

[ "$failures" -eq 0 ] && echo "installed tree: all good"
exit $((failures != 0))
