#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing, and unpacks the FTP
# servers of the test peers into the build tree. It installs no service and makes no login account: the only
# account it adds is one without a password or a shell, that the FTP servers of the tests act as.
set -euo pipefail

packages=(
  # build and tests
  cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev libbenchmark-dev python3
  # engine services over the operating system
  libssl-dev nlohmann-json3-dev
  # test peers: pyftpdlib and a DNS server that start no service; the libraries of the unpacked FTP servers
  python3-pyftpdlib dnsmasq-base openssl libwrap0 libsodium23
  libhiredis0.14 libmemcached11 libmemcachedutil2 libpcre2-posix3 libcap2 libacl1 libpam0g
)

root_cmd=()
[ "$(id -u)" -eq 0 ] || root_cmd=(sudo)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${root_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${root_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# The FTP servers conflict with one another, and installing them would enable and start services that serve the
# machine's accounts on every address: they are unpacked into the build tree, so that no install script runs.
peers_dir="$(cd "$(dirname "$0")/.." && pwd)/build/test-peers"
for package in vsftpd pure-ftpd proftpd-core; do
  if [ ! -d "$peers_dir/$package/usr/sbin" ]; then
    mkdir -p "$peers_dir/debs"
    rm -f "$peers_dir/debs/${package}"_*.deb
    # apt-get download warns that it runs unsandboxed as root; the download works all the same.
    (cd "$peers_dir/debs" && { apt-get download -qq "$package" 2>/dev/null \
      || { "${root_cmd[@]}" apt-get update -qq && apt-get download -qq "$package"; }; })
    dpkg-deb -x "$peers_dir/debs/${package}"_*.deb "$peers_dir/$package"
  fi
done

# The account the FTP servers act as after a login: no password, no shell, so nobody can log in as it.
peer_account=kestrova-ftp
if ! getent passwd "$peer_account" >/dev/null; then
  "${root_cmd[@]}" useradd --system --home-dir / --no-create-home --shell /usr/sbin/nologin "$peer_account"
fi

# Earlier versions of this step made a login account with a known password and installed proftpd as a service.
if getent passwd ftptest >/dev/null; then
  "${root_cmd[@]}" usermod --password '!*' --shell /usr/sbin/nologin ftptest
fi
if [ -e /etc/init.d/proftpd ] || [ -e /lib/systemd/system/proftpd.service ]; then
  if command -v systemctl >/dev/null; then
    "${root_cmd[@]}" systemctl disable --now proftpd.service proftpd.socket >/dev/null 2>&1 || true
  fi
  "${root_cmd[@]}" service proftpd stop >/dev/null 2>&1 || true
  "${root_cmd[@]}" update-rc.d proftpd disable >/dev/null 2>&1 || true
fi

"$(dirname "$0")/check-machine.sh"
