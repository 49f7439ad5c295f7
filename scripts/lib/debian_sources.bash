# The Debian source packages of the libraries that the web page and the
# Windows build compile themselves (sourced by scripts/web.sh and
# scripts/windows.sh), and the cache folder for one set of their versions.
debian_sources=(libsdl2 libbinio adplug zlib libpng1.6 giflib)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

# The .dsc files that apt would fetch, one a line. When apt knows no source
# packages yet, a deb-src line for the system's release is added first.
debian_source_dscs() {
  local uris
  uris=$(apt-get source --print-uris -qq "${debian_sources[@]}" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" || true)
  if [ "$(printf '%s\n' "$uris" | grep -c '\.dsc$')" -ne ${#debian_sources[@]} ]; then
    . /etc/os-release
    echo "deb-src http://deb.debian.org/debian $VERSION_CODENAME main" |
      $sudo tee /etc/apt/sources.list.d/colony-src.list >/dev/null
    $sudo apt-get update -qq
    uris=$(apt-get source --print-uris -qq "${debian_sources[@]}" | grep -o "'[^']*\.dsc'" | tr -d "'")
  fi
  printf '%s\n' "$uris" | sed 's|.*/||'
}

# library_cache ROOT TEXT: the cache folder in $cache, ROOT/KEY, where KEY
# stands for the source versions and TEXT (the compiler, the build files).
# False when its libraries are built; true when they are to be built, with
# the folder emptied and every source package unpacked into $cache/src.
library_cache() {
  local key
  key=$( { debian_source_dscs; printf '%s\n' "$2"; } | sha256sum | cut -c1-16)
  cache=$1/$key
  [ -e "$cache/done" ] && return 1
  rm -rf "$cache"
  mkdir -p "$cache/src"
  (cd "$cache/src" && apt-get source -qq "${debian_sources[@]}" >../fetch.log 2>&1) ||
    { cat "$cache/fetch.log" >&2; exit 1; }
}

# folder PATTERN: the unpacked source package whose folder name matches.
folder() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }
