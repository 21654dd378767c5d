# Sourced by the scripts that build libraries from Debian's source packages (the browser build,
# the fuzz build).

# fetch_debian_sources DIR PACKAGE...: unpacks the packages' sources into DIR/src. A private apt
# setup in DIR/apt: deb-src lines for the mirrors this machine already uses, with its own lists
# and cache, so the system's apt configuration is left as it is. The security archive is left
# out: some mirrors of it carry no sources, and the release's sources build the same.
fetch_debian_sources() {
  local dir=$1
  shift
  local apt=$dir/apt
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$dir/src"
  : >"$apt/sources.list.d/src.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    awk -v RS= -v ORS='\n\n' '!/debian-security/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
      >>"$apt/sources.list.d/src.sources"
  done
  : >"$apt/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f ]] || continue
    sed -n -e '/debian-security/d' -e 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt/sources.list"
  done
  local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
              -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1
              -o APT::Sandbox::User="$(id -un)")
  apt-get "${opts[@]}" -q update
  (cd "$dir/src" && apt-get "${opts[@]}" -q source --only-source "$@")
}

# debian_source_dir DIR NAME: the unpacked source folder of NAME in DIR/src (empty when none).
debian_source_dir() { find "$1/src" -maxdepth 1 -type d -name "$2-[0-9]*" 2>/dev/null | sort | tail -1; }
