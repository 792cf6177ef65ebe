#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
  # build and tests
  cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev libbenchmark-dev python3
  # engine services over the operating system
  libssl-dev nlohmann-json3-dev
  # test peers: FTP and DNS servers on loopback (vsftpd and pure-ftpd are unpacked below, they conflict)
  proftpd-core python3-pyftpdlib dnsmasq-base libwrap0 libsodium23 openssl
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

peer_sudo=()
[ "$(id -u)" -eq 0 ] || peer_sudo=(sudo)

# vsftpd and pure-ftpd each conflict with every other FTP server package, so they are unpacked, not installed,
# into a folder of the build tree that the test peers read.
peers_dir="$(cd "$(dirname "$0")/.." && pwd)/build/test-peers"
for package in vsftpd pure-ftpd; do
  if [ ! -d "$peers_dir/$package/usr/sbin" ]; then
    mkdir -p "$peers_dir/debs"
    rm -f "$peers_dir/debs/${package}"_*.deb
    # apt-get download warns that it runs unsandboxed as root; the download works all the same.
    (cd "$peers_dir/debs" && { apt-get download -qq "$package" 2>/dev/null \
      || { "${peer_sudo[@]}" apt-get update -qq && apt-get download -qq "$package"; }; })
    dpkg-deb -x "$peers_dir/debs/${package}"_*.deb "$peers_dir/$package"
  fi
done

# The system user that vsftpd logs in (its shell must be listed in /etc/shells).
if ! getent passwd ftptest >/dev/null; then
  "${peer_sudo[@]}" useradd -m -s /bin/bash ftptest
  echo 'ftptest:ftppass' | "${peer_sudo[@]}" chpasswd
fi
