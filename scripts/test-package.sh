#!/usr/bin/env bash
# Builds the Debian package, installs it with `apt install ./tellura_*.deb` in a fresh Debian 12
# made by debootstrap, and starts it there from another folder without a display. Run it by
# hand as root on a Debian machine that reaches a Debian mirror (it fetches about 150 MB);
# TELLURA_DEBIAN_MIRROR picks another mirror. The program must be built (scripts/build.sh).
# Usage: test-package.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
fail() { echo "test-package: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root for debootstrap and chroot"
if ! command -v debootstrap >/dev/null; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

echo "== the package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/tellura_*.deb | head -1)

work=$(mktemp -d /tmp/tellura-bookworm.XXXXXX)
# --one-file-system: never follow a mount that is still inside the new system.
trap 'rm -rf --one-file-system "$work"' EXIT
root="$work/root"
echo "== a fresh Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" ${TELLURA_DEBIAN_MIRROR:-} >"$work/debootstrap.log" ||
  { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap"; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

echo "== apt install ./$(basename "$deb"), then start the program"
# A private mount namespace: /proc inside the new system goes away with it.
unshare --mount --propagation private bash -s "$root" "$(basename "$deb")" <<'INSIDE'
set -euo pipefail
root=$1 deb=$2
mount -t proc proc "$root/proc"
chroot "$root" /bin/sh -ec "
  apt-get update -q >/dev/null
  cd /tmp
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ./$deb
  dpkg-query -W -f='\${Recommends}' tellura | grep -q libqt6sql6-psql ||
    { echo 'the package does not recommend libqt6sql6-psql' >&2; exit 1; }
  # A launcher starts in the home folder: its own files of the same names change nothing.
  mkdir -p /root/elders
  cd /root/elders
  printf 'geen plaatje' >bar.bmp
  printf '1,l,1,kapot' >help.txt
  QT_QPA_PLATFORM=offscreen timeout 60 tellura --quit-after-start >/tmp/out 2>/tmp/err ||
    { cat /tmp/err >&2; exit 1; }
  cat /tmp/out
  grep -qx 'data /usr/share/tellura' /tmp/out || { echo 'data not in /usr/share/tellura' >&2; exit 1; }
  grep -qx 'font Liberation Sans' /tmp/out || { echo 'the surfaces font is missing' >&2; exit 1; }
  if grep -q missing /tmp/err; then cat /tmp/err >&2; exit 1; fi
"
INSIDE
echo "test-package: installed and started on a fresh Debian 12"
