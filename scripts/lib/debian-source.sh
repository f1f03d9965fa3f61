# shellcheck shell=bash
# Debian source packages through apt, with a sources list and lists folder of
# our own: the machine's apt set-up is read, never changed. The deb-src
# entries are the machine's own deb entries. Sourced by the scripts that
# cross-build a Debian source package (scripts/image-libs-mingw); they define
# log() for what is said on stderr. scripts/qt-mingw keeps its own copy of
# the apt part, since its cache is keyed by its own hash and a change to it
# would rebuild Qt (25 minutes).
#
#   debian_source_init WORK         the apt folders under WORK, lists updated
#   debian_source PACKAGE VERSION WORK DEST
#                                   the newest PACKAGE of upstream version
#                                   VERSION (2.1.5 is 1:2.1.5-2, not
#                                   2.1.50), downloaded into WORK and
#                                   unpacked with Debian's patches into DEST

debian_source_options=()

debian_source_init() {
  local work=$1 apt_dir=$1/apt f
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
  : >"$apt_dir/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*\)$/deb-src \1/p' "$f" >>"$apt_dir/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  debian_source_options=(
    -o "APT::Sandbox::User=root"
    -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
    -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
  )
  apt-get "${debian_source_options[@]}" update -qq >&2
}

debian_source() {
  local package=$1 wanted=$2 work=$3 dest=$4 version download
  version=$(apt-cache "${debian_source_options[@]}" showsrc "$package" |
    sed -n 's/^Version: //p' | grep -E "^([0-9]+:)?${wanted//./\\.}([^0-9]|$)" | sort -V | tail -n 1)
  if [ -z "$version" ]; then
    log "no $package $wanted source package in the machine's Debian archive"
    return 1
  fi
  log "fetching the $package $version source package"
  download=$work/download/$package
  rm -rf "$download" "$dest"
  mkdir -p "$download"
  if ! (cd "$download" && apt-get "${debian_source_options[@]}" source --download-only -qq "$package=$version" >&2); then
    log "$package $version's source files could not be downloaded from the machine's Debian archive"
    return 1
  fi
  dpkg-source --no-check -x "$download"/*.dsc "$dest" >&2
}
