#!/usr/bin/env bash
# Builds the libraries the Windows (x86_64, MinGW-w64) build of Ordwell links, once,
# as static libraries from Debian bookworm source packages:
#   zlib, libpng, pixman, cairo (win32 surface and fonts, PNG, PDF, SVG; no FreeType,
#   fontconfig or X), HDF5 (C library only), googletest; plus Debian's nlohmann-json
#   headers and CMake files copied in.
# Where: ${ORDWELL_CACHE:-$HOME/.cache/ordwell}/windows-deps/<key>/ (include, lib,
#   lib/pkgconfig, CMake package files; build-times.txt). Beside it: sources/ (the
#   downloaded source packages), apt/ (a private apt configuration and lists: the
#   machine's own apt set-up is never touched), logs/<key>/, wine/ (the Wine prefix).
# Key: the first 16 hex digits of a SHA-256 over this recipe's version, the toolchain
#   file, and for each source package its name, version, the SHA-256 of its .dsc and
#   whether the Debian changes were applied (a mirror may lack them); plus the
#   versions of the compiler and of nlohmann-json3-dev. A new Debian version, a changed
#   recipe or toolchain gives a new key and a new build; an existing complete prefix
#   is reused as it is.
# Usage: scripts/build_windows_deps.sh   (as root on Debian 12 when packages are missing)
# Prints the prefix as the last line of standard output: pass it to CMake as
# ORDWELL_WINDOWS_DEPS with -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake.
# ORDWELL_WINDOWS_JOBS sets the parallel jobs (default 2); builds run at nice 10.
set -euo pipefail

recipe_version=1  # raise when a build step below changes: the key then changes too
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain=$(cd "$here/.." && pwd)/cmake/mingw-w64-x86_64.cmake
cache=${ORDWELL_CACHE:-$HOME/.cache/ordwell}/windows-deps
jobs=${ORDWELL_WINDOWS_JOBS:-2}
triple=x86_64-w64-mingw32
cc=$triple-gcc-posix
cxx=$triple-g++-posix
# Debian source packages, built in this order, each by build_<name> (. and - as _).
packages=(zlib libpng1.6 pixman cairo hdf5 googletest)

say() { echo "build_windows_deps: $*" >&2; }
die() { say "error: $*"; exit 1; }

install_tools() {
  local wanted=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev
                cmake ninja-build make pkg-config xz-utils bzip2 nlohmann-json3-dev)
  local missing=() p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  [ "$(id -u)" -eq 0 ] || die "missing packages (${missing[*]}); run as root to install them"
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2
  apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}" >&2
}

# The machine's mirror for an apt suite (one-line and deb822 lists), else Debian's own.
mirror_for() {
  local suite=$1 fallback=$2 found
  found=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v s="$suite" '$1 == "deb" { i = 2; if ($i ~ /^\[/) while ($i !~ /\]$/) i++; if ($i ~ /^\[/ || $i ~ /\]$/) i++;
                                      if ($(i + 1) == s) { print $i; exit } }' || true)
  if [ -z "$found" ]; then
    found=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
      awk -v s="$suite" 'BEGIN { RS = ""; FS = "\n" }
        { uri = ""; ok = 0
          for (n = 1; n <= NF; n++) {
            if ($n ~ /^URIs:/) { split($n, u, " "); uri = u[2] }
            if ($n ~ /^Suites:/) { m = split($n, w, " "); for (k = 2; k <= m; k++) if (w[k] == s) ok = 1 }
          }
          if (ok && uri != "") { print uri; exit } }' || true)
  fi
  echo "${found:-$fallback}"
}

apt_options() {
  echo "-o Dir::Etc::sourcelist=$cache/apt/sources.list -o Dir::Etc::sourceparts=-" \
       "-o Dir::State::Lists=$cache/apt/lists -o Dir::Cache=$cache/apt/cache" \
       "-o Dir::Etc::preferences=/dev/null -o Dir::Etc::preferencesparts=-" \
       "-o APT::Get::List-Cleanup=0"
}

refresh_source_lists() {
  mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
  local main security
  main=$(mirror_for bookworm http://deb.debian.org/debian)
  security=$(mirror_for bookworm-security http://deb.debian.org/debian-security)
  cat > "$cache/apt/sources.list" <<EOF
deb-src $main bookworm main
deb-src $main bookworm-updates main
deb-src $security bookworm-security main
EOF
  # shellcheck disable=SC2046
  if ! apt-get $(apt_options) update -qq >"$cache/apt/update.log" 2>&1; then
    ls "$cache"/apt/lists/*Sources* >/dev/null 2>&1 || die "apt-get update failed: $cache/apt/update.log"
    say "apt-get update failed, using the source lists from before"
  fi
}

# Lines "version dsc-sha256 dsc-name" of every known version of a source package, newest first.
source_versions() {
  # shellcheck disable=SC2046
  apt-cache $(apt_options) showsrc --only-source "$1" 2>/dev/null |
    awk '/^Package:/ { v = ""; insha = 0 }
         /^Version:/ { v = $2 }
         /^Checksums-Sha256:/ { insha = 1; next }
         /^[^ ]/ { insha = 0 }
         insha && $3 ~ /\.dsc$/ && v != "" { print v, $1, $3 }' | sort -u | sort_versions
}

sort_versions() {
  local lines=() line i j
  while read -r line; do lines+=("$line"); done
  for ((i = 1; i < ${#lines[@]}; i++)); do
    line=${lines[i]}; j=$((i - 1))
    while [ $j -ge 0 ] && dpkg --compare-versions "${lines[j]%% *}" lt "${line%% *}"; do
      lines[j + 1]=${lines[j]}; j=$((j - 1))
    done
    lines[j + 1]=$line
  done
  [ ${#lines[@]} -gt 0 ] && printf '%s\n' "${lines[@]}"
}

file_ok() { [ -f "$1" ] && [ "$(sha256sum "$1" | cut -d' ' -f1)" = "$2" ]; }

# Files listed in a .dsc as "sha256 name".
dsc_files() {
  awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1, $3 }' "$1"
}

# Picks the newest version whose .dsc and upstream tarballs can be had; sets
# chosen_<pkg>="version dsc-sha256 dsc-name mode" (mode: debian, or upstream when the
# Debian changes could not be fetched).
choose_source() {
  local pkg=$1 v sha name mode f fsha all_there upstream_there
  while read -r v sha name; do
    if ! file_ok "$cache/sources/$name" "$sha" || ! dsc_has_all "$cache/sources/$name"; then
      # shellcheck disable=SC2046
      (cd "$cache/sources" && apt-get $(apt_options) source --download-only --only-source "$pkg=$v" \
        >>"$cache/apt/source.log" 2>&1) || true
    fi
    file_ok "$cache/sources/$name" "$sha" || continue
    all_there=1; upstream_there=1
    while read -r fsha f; do
      file_ok "$cache/sources/$f" "$fsha" && continue
      all_there=0
      case $f in *.debian.tar.*|*.diff.gz) ;; *) upstream_there=0 ;; esac
    done < <(dsc_files "$cache/sources/$name")
    if [ $all_there = 1 ]; then mode=debian
    elif [ $upstream_there = 1 ]; then mode=upstream
    else continue
    fi
    printf -v "chosen_${pkg//[.-]/_}" '%s' "$v $sha $name $mode"
    [ $mode = upstream ] && say "$pkg $v: Debian changes not on the mirror, building the upstream source"
    return 0
  done < <(source_versions "$pkg")
  die "no version of the source package $pkg could be fetched (see $cache/apt/source.log)"
}

dsc_has_all() {
  local fsha f
  while read -r fsha f; do file_ok "$cache/sources/$f" "$fsha" || return 1; done < <(dsc_files "$1")
}

chosen() { local var="chosen_${1//[.-]/_}"; echo "${!var}"; }

unpack() {
  local pkg=$1 dir=$2 v sha name mode tarball
  read -r v sha name mode <<<"$(chosen "$pkg")"
  rm -rf "$dir"
  if [ "$mode" = debian ]; then
    dpkg-source --no-check -x "$cache/sources/$name" "$dir" >/dev/null
  else
    tarball=$(dsc_files "$cache/sources/$name" | awk '$2 ~ /\.orig\.tar\./ { print $2 }')
    mkdir -p "$dir"
    tar -xf "$cache/sources/$tarball" -C "$dir" --strip-components=1
  fi
  # Debian's patches touch autotools inputs: the shipped aclocal.m4, configure and
  # Makefile.in must still look newer, or make would run an automake we lack.
  find "$dir" -name aclocal.m4 -not -path '*/debian/*' -exec touch {} +
  find "$dir" \( -name configure -o -name config.h.in -o -name Makefile.in \) -not -path '*/debian/*' \
    -exec touch {} +
}

cross_cmake() {
  nice -n 10 cmake "$@" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORDWELL_WINDOWS_DEPS="$prefix" \
    -DORDWELL_WINEPREFIX="$wineprefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release
}

build_zlib() {
  # Upstream offers only a Makefile for MinGW and that file is not in Debian's source:
  # the library is a handful of C files.
  local f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do
    nice -n 10 "$cc" -O2 -c "$f.c" -o "$f.o"
  done
  "$triple-ar" rcs libz.a ./*.o
  install -D -m 644 libz.a "$prefix/lib/libz.a"
  install -m 644 zlib.h zconf.h "$prefix/include/"
  cat > "$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib compression library
Version: $(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' zlib.h)
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF
}

build_libpng1_6() {
  mkdir build && cd build
  cross_cmake .. -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON
  nice -n 10 cmake --build . -j "$jobs"
  cmake --install .
}

configure_cross() {
  PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH='' nice -n 10 ./configure \
    --host=$triple CC="$cc" CXX="$cxx" --prefix="$prefix" --disable-shared --enable-static "$@"
}

build_pixman() {
  configure_cross --disable-gtk --disable-libpng --disable-openmp
  nice -n 10 make -C pixman -j "$jobs"
  make -C pixman install
  make install-pkgconfigDATA
}

build_cairo() {
  # CAIRO_WIN32_STATIC_BUILD: no DllMain in a static library (the locks start lazily).
  configure_cross CPPFLAGS="-I$prefix/include -DCAIRO_WIN32_STATIC_BUILD=1" LDFLAGS="-L$prefix/lib" \
    --enable-win32=yes --enable-win32-font=yes --enable-png=yes --enable-pdf=yes --enable-svg=yes \
    --enable-ps=no --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb \
    --disable-xcb-shm --disable-ft --disable-fc --disable-script --disable-interpreter --disable-trace \
    --disable-gobject --disable-symbol-lookup --disable-test-surfaces --disable-gtk-doc \
    --disable-valgrind --disable-qt --disable-gl --disable-egl --disable-glx --disable-wgl \
    --disable-tee --disable-xml --disable-drm
  nice -n 10 make -C src -j "$jobs"
  make -C src install
  # The Windows libraries the surfaces and fonts call reach only the DLL's link line;
  # cairo builds with _FORTIFY_SOURCE, whose checks MinGW keeps in libssp.
  sed -i -e 's|^Cflags: \(.*\)|Cflags: \1 -DCAIRO_WIN32_STATIC_BUILD=1|' \
    -e 's|^Libs: \(.*\)|Libs: \1 -lgdi32 -lmsimg32 -lssp|' "$prefix/lib/pkgconfig/cairo.pc"
}

build_hdf5() {
  # The library includes <sys/wait.h> wherever it finds <unistd.h>; Windows has none.
  mkdir -p compat/sys build && : > compat/sys/wait.h
  # CMake runs from inside the build folder: the configure checks run test programs
  # through Wine and expect their output beside them.
  cd build
  cross_cmake .. -DCMAKE_C_FLAGS="-I$PWD/../compat" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON -DONLY_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
    -DHDF5_BUILD_TOOLS=OFF -DHDF5_BUILD_UTILS=OFF -DHDF5_BUILD_EXAMPLES=OFF -DHDF5_BUILD_HL_LIB=OFF \
    -DHDF5_BUILD_CPP_LIB=OFF -DHDF5_BUILD_FORTRAN=OFF -DHDF5_BUILD_JAVA=OFF -DHDF5_BUILD_DOC=OFF \
    -DHDF5_ENABLE_Z_LIB_SUPPORT=ON -DHDF5_ENABLE_SZIP_SUPPORT=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DHDF5_INSTALL_CMAKE_DIR=lib/cmake/hdf5
  nice -n 10 cmake --build . -j "$jobs"
  cmake --install .
  # The generated hdf5.pc names zlib as "-l/path/libz.a" and hides -lhdf5 among the
  # private libraries.
  local version
  version=$(awk '/^Version:/ { print $2 }' "$prefix/lib/pkgconfig/hdf5.pc")
  cat > "$prefix/lib/pkgconfig/hdf5.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: hdf5
Description: HDF5 (Hierarchical Data Format 5) Software Library
Version: $version
Requires: zlib
Cflags: -I\${includedir}
Libs: -L\${libdir} -lhdf5 -lws2_32 -lwsock32
EOF
}

build_googletest() {
  mkdir build && cd build
  cross_cmake .. -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
  nice -n 10 cmake --build . -j "$jobs"
  cmake --install .
}

add_nlohmann_json() {
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

# Nothing here is shared, so a consumer's plain `pkg-config --libs` must name the
# private dependencies too.
merge_private_pkgconfig() {
  local pc
  for pc in "$prefix"/lib/pkgconfig/*.pc; do
    [ -L "$pc" ] && continue
    awk '/^Libs.private:/ { sub(/^Libs.private: */, ""); lp = lp " " $0; next }
         /^Requires.private:/ { sub(/^Requires.private: */, ""); rp = rp " " $0; next }
         { line[++n] = $0 }
         END { for (i = 1; i <= n; i++) {
                 l = line[i]
                 if (l ~ /^Libs:/) { l = l lp; had_libs = 1 }
                 if (l ~ /^Requires:/) { l = (rp == "" ? l : l "," rp); had_req = 1 }
                 print l }
               if (!had_req && rp != "") print "Requires:" rp }' "$pc" > "$pc.new"
    mv "$pc.new" "$pc"
  done
}

main() {
  install_tools
  mkdir -p "$cache/sources"
  exec 9>"$cache/.lock"
  flock 9

  refresh_source_lists
  : > "$cache/apt/source.log"
  local pkg key_input key
  key_input="recipe $recipe_version"$'\n'"toolchain $(sha256sum "$toolchain" | cut -d' ' -f1)"
  key_input+=$'\n'"compiler $("$cxx" -dumpfullversion) $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
  key_input+=$'\n'"nlohmann-json3-dev $(dpkg-query -W -f='${Version}' nlohmann-json3-dev)"
  for pkg in "${packages[@]}"; do
    choose_source "$pkg"
    key_input+=$'\n'"$pkg $(chosen "$pkg")"
  done
  key=$(printf '%s\n' "$key_input" | sha256sum | cut -c1-16)
  prefix=$cache/$key
  wineprefix=$cache/wine
  if [ -f "$prefix/.complete" ]; then
    say "reusing $prefix"
    echo "$prefix"
    return
  fi

  say "building into $prefix"
  rm -rf "$prefix" "$cache/work-$key"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$cache/logs/$key" "$cache/work-$key"
  printf '%s\n' "$key_input" > "$prefix/key-input.txt"
  export WINEDEBUG=-all WINEPREFIX=$wineprefix
  local started total_started elapsed log
  total_started=$(date +%s)
  for pkg in "${packages[@]}"; do
    started=$(date +%s)
    log=$cache/logs/$key/$pkg.log
    unpack "$pkg" "$cache/work-$key/$pkg"
    say "building $pkg $(chosen "$pkg" | cut -d' ' -f1) (log: $log)"
    if ! (cd "$cache/work-$key/$pkg" && "build_${pkg//[.-]/_}") >"$log" 2>&1; then
      tail -n 30 "$log" >&2
      die "$pkg failed to build, see $log"
    fi
    elapsed=$(( $(date +%s) - started ))
    echo "$pkg $(chosen "$pkg" | cut -d' ' -f1) ${elapsed}s" >> "$prefix/build-times.txt"
    say "$pkg built in ${elapsed}s"
  done
  add_nlohmann_json
  merge_private_pkgconfig
  rm -rf "$prefix/share/man" "$prefix/share/doc" "$cache/work-$key"
  echo "total $(( $(date +%s) - total_started ))s" >> "$prefix/build-times.txt"
  touch "$prefix/.complete"
  say "done: $prefix ($(du -sh "$prefix" | cut -f1))"
  echo "$prefix"
}

main "$@"
