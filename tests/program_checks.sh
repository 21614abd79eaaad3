#!/usr/bin/env bash
# Checks of the built program as a teacher and an install check start it, which need the real
# program: program_checks.sh PROGRAM start | full-disk. Exit 77: the check cannot run here.
set -uo pipefail
prog=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "program_checks: $*" >&2; exit 1; }
cd "$work"

start_checks() {
  "$prog" --help >out 2>err; rc=$?
  [ $rc -eq 0 ] && head -1 out | grep -qx "Gebruik:" || fail "--help: exit $rc, $(head -1 out)"
  "$prog" -h >out2 2>/dev/null && cmp -s out out2 || fail "-h does not print the usage"

  # No display at all: a Dutch sentence and exit 3, nothing of Qt's English abort.
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE= "$prog" >out 2>err
  rc=$?
  [ $rc -eq 3 ] || fail "without a display: exit $rc, $(cat err)"
  grep -q "er is geen beeldscherm" err || fail "without a display: $(cat err)"
  ! grep -qi "qt.qpa\|could not connect\|platform plugin" err || fail "Qt's English: $(cat err)"
  # An unknown option is refused in Dutch, with or without a display; the version is said.
  for unknown in -x onzin; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE= "$prog" "$unknown" \
      >out 2>err
    rc=$?
    [ $rc -eq 2 ] || fail "$unknown: exit $rc, $(cat err)"
    head -1 err | grep -qx "Onbekende optie: $unknown." || fail "$unknown: $(head -1 err)"
    grep -qx "Gebruik:" err || fail "$unknown: no usage"
  done
  for version in --version -v -V; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prog" $version 2>err) ||
      fail "$version: exit $?"
    [ "$out" = "Tellura Bovenbouw 2.2" ] && [ ! -s err ] || fail "$version: $out $(cat err)"
  done
  # Under cron, ssh or root there is no XDG_RUNTIME_DIR: a command says only what it means.
  env -u XDG_RUNTIME_DIR -u DISPLAY "$prog" --database-schema >out 2>err ||
    fail "--database-schema without XDG_RUNTIME_DIR: $(cat err)"
  [ ! -s err ] || fail "--database-schema without XDG_RUNTIME_DIR said: $(cat err)"

  # The teacher's commands need none.
  code=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prog" --nieuwe-toets \
    --themas 1,2,3 --vragen 5 2>err) || fail "a new code without a display: $(cat err)"
  [[ $code =~ ^[A-Z2-9]{4}-[A-Z2-9]{4}$ ]] || fail "no code: $code"

  # The teacher's password from a pipe: its key in the file named, the password nowhere.
  printf 'juf Jansen 2027\n' | "$prog" --docentwachtwoord --bestand "$work/etc/tellura.conf" \
    >out 2>err || fail "--docentwachtwoord: $(cat err)"
  grep -q '^wachtwoord="pbkdf2-sha256\$600000\$' "$work/etc/tellura.conf" ||
    fail "no key: $(cat "$work/etc/tellura.conf")"
  ! grep -q "Jansen" out err "$work/etc/tellura.conf" || fail "the password was shown or kept"
  printf 'kort\n' | "$prog" --docentwachtwoord --bestand "$work/etc/kort.conf" >out 2>err
  [ $? -eq 2 ] && [ ! -e "$work/etc/kort.conf" ] || fail "a short password was taken"

  # The start-up check reads every script as the windows would.
  QT_QPA_PLATFORM=offscreen "$prog" --quit-after-start >out 2>err ||
    fail "the start-up check failed on a sound installation: $(cat err)"
  grep -qx "font Liberation Sans" out || fail "font: $(cat out)"
  : >demo3.txt
  printf '1,l,1,Afgebroken\r\n' >help.txt
  if QT_QPA_PLATFORM=offscreen "$prog" --quit-after-start >out 2>err; then
    fail "an empty demo3.txt and a help.txt without [end] went unnoticed"
  fi
  grep -q "unreadable demo3.txt: Het bestand \"demo3.txt\" is leeg of beschadigd" err ||
    fail "demo3.txt not named: $(cat err)"
  grep -q "unreadable help.txt" err || fail "help.txt not named: $(cat err)"
  rm demo3.txt help.txt

  # Without Liberation Sans (and without the system's rules of which font stands in for
  # which), a sans-serif font, not whatever font comes first.
  dejavu=/usr/share/fonts/truetype/dejavu
  if [ -f "$dejavu/DejaVuSans.ttf" ]; then
    cat >fonts.conf <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$dejavu</dir><cachedir>$work/fontcache</cachedir></fontconfig>
CONF
    FONTCONFIG_FILE=$work/fonts.conf QT_QPA_PLATFORM=offscreen "$prog" --quit-after-start \
      >out 2>err || fail "the start-up check without Liberation Sans: $(cat err)"
    grep -qx "font DejaVu Sans" out || fail "fallback font: $(cat out)"
    grep -q "missing font Liberation Sans, DejaVu Sans instead" err || fail "$(cat err)"
  else
    echo "program_checks: no DejaVu Sans, the fallback font is not checked"
  fi
  echo "program_checks: start passed"
}

# A tiny file system of its own, in a namespace of its own, fills up while the PDF is written:
# the old file stays byte for byte and nothing else is left behind.
full_disk_checks() {
  code=$(QT_QPA_PLATFORM=offscreen "$prog" --nieuwe-toets --themas 1,2,3 --vragen 5 2>/dev/null)
  mkdir usb
  head -c 100000 /dev/urandom >before.pdf
  if ! unshare -rm true 2>/dev/null; then
    echo "program_checks: no mount namespace here, skipped"
    exit 77
  fi
  unshare -rm bash -c '
    mount -t tmpfs -o size=256k tmpfs usb || exit 77
    cp before.pdf usb/klas.pdf
    "$1" --toets "$2" --pdf usb/klas.pdf --overschrijven >/dev/null 2>over.err
    echo $? >over.rc
    "$1" --toets "$2" --pdf usb/nieuw.pdf >/dev/null 2>new.err
    echo $? >new.rc
    cmp -s before.pdf usb/klas.pdf && echo same >klas.state
    ls -A usb >left
  ' _ "$prog" "$code"
  rc=$?
  [ $rc -eq 77 ] && { echo "program_checks: tmpfs cannot be mounted here, skipped"; exit 77; }
  [ "$(cat over.rc)" = 1 ] || fail "--overschrijven on a full disk: exit $(cat over.rc)"
  [ "$(cat new.rc)" = 1 ] || fail "a new file on a full disk: exit $(cat new.rc)"
  grep -q "^Kan \"usb/klas.pdf\" niet schrijven: de schijf is vol.$" over.err ||
    fail "$(cat over.err)"
  grep -q "^Kan \"usb/nieuw.pdf\" niet schrijven: de schijf is vol.$" new.err ||
    fail "$(cat new.err)"
  [ -f klas.state ] || fail "the old PDF changed on a full disk"
  [ "$(cat left)" = klas.pdf ] || fail "left behind on the full disk: $(cat left)"

  # A link is replaced itself; the file it points to stays as it was.
  cp before.pdf target.pdf
  ln -s target.pdf link.pdf
  if QT_QPA_PLATFORM=offscreen "$prog" --toets "$code" --pdf link.pdf >/dev/null 2>err; then
    fail "a link was written over without --overschrijven"
  fi
  QT_QPA_PLATFORM=offscreen "$prog" --toets "$code" --pdf link.pdf --overschrijven 2>err >/dev/null ||
    fail "over a link: $(cat err)"
  [ ! -L link.pdf ] && [ -s link.pdf ] || fail "the link was not replaced"
  cmp -s before.pdf target.pdf || fail "the link's target was written"
  echo "program_checks: full-disk passed"
}

case ${2:-} in
  start) start_checks ;;
  full-disk) full_disk_checks ;;
  *) fail "usage: program_checks.sh PROGRAM start|full-disk" ;;
esac
