#!/usr/bin/env bash
# Fails when the machine carries what the test set-up must never leave: an account of the FTP peers that can log
# in, or an FTP service installed, enabled, running or listening outside a test run.
set -uo pipefail

root_cmd=()
[ "$(id -u)" -eq 0 ] || root_cmd=(sudo)

problems=()

for account in ftptest kestrova-ftp; do
  entry=$(getent passwd "$account") || continue
  shell=${entry##*:}
  if grep -qxF "$shell" /etc/shells; then
    problems+=("the account $account has the login shell $shell")
  fi
  hash=$("${root_cmd[@]}" getent shadow "$account" | cut -d: -f2)
  case "$hash" in
    '!'* | '*'*) ;;
    *) problems+=("the account $account has a password, or none is needed") ;;
  esac
done

for service in proftpd vsftpd pure-ftpd; do
  if command -v systemctl >/dev/null && [ "$(systemctl is-enabled "$service" 2>/dev/null)" = enabled ]; then
    problems+=("the service $service is enabled")
  fi
  if compgen -G "/etc/rc[2-5].d/S*$service" >/dev/null; then
    problems+=("the service $service starts with the machine")
  fi
  # The test peers run their own unpacked copies; only the system's program is a service.
  for pid in $(pgrep -x "$service"); do
    if [ "$("${root_cmd[@]}" readlink "/proc/$pid/exe" 2>/dev/null)" = "/usr/sbin/$service" ]; then
      problems+=("the system's $service is running (process $pid)")
    fi
  done
done

# Port 21 (0015) in the LISTEN state (0A), on any address.
if awk 'NR > 1 && $2 ~ /:0015$/ && $4 == "0A" { found = 1 } END { exit !found }' /proc/net/tcp /proc/net/tcp6; then
  problems+=("something listens on the FTP port 21")
fi

if [ ${#problems[@]} -gt 0 ]; then
  printf 'The machine is not as the test set-up must leave it:\n' >&2
  printf '  - %s\n' "${problems[@]}" >&2
  exit 1
fi
