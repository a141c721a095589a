#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it: lintian finds no error, the desktop
# entry and the AppStream data validate, it holds the files it should, its programs run from the
# unpacked package and answer as the ordinary build does, and none of them holds a test seam. Run
# as root it also installs, starts, removes and purges the package and checks that the user's data
# folder is untouched. scripts/test.sh runs it after the unit tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD

for tool in dpkg-deb lintian desktop-file-validate appstreamcli cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-package: POMINIĘTE: brak narzędzia $tool (scripts/deps.sh instaluje je jako root)"
    exit 0
  fi
done

./scripts/package.sh >/dev/null
debs=(vendrola_*.deb)
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "check-package: BŁĄD: $*"; failures=$((failures + 1)); }
pass() { echo "check-package: ok: $*"; }

# lintian: errors fail, warnings are shown.
if lintian --fail-on error "$deb" >"$work/lintian" 2>&1; then
  pass "lintian bez błędów ($(grep -c '^W:' "$work/lintian" || true) ostrzeżeń)"
else
  cat "$work/lintian"; fail "lintian zgłasza błędy"
fi
grep '^[EW]:' "$work/lintian" || true

# The control fields.
[[ $(dpkg-deb -f "$deb" Package) == vendrola ]] || fail "nazwa pakietu"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libqt6svg6 libqt6network6 libgcab-1.0-0 libssl3 libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends bez $lib (z dpkg-shlibdeps): $depends"
done
[[ $deb == "vendrola_${version}_$(dpkg --print-architecture).deb" ]] || fail "nazwa pliku $deb"
zcat_changelog() { dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/vendrola/changelog.gz | zcat; }
[[ $(zcat_changelog | head -1) == "vendrola ($version) "* ]] || fail "changelog nie zaczyna się od wersji $version"

# The files.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expected=(
  /usr/bin/vendrola /usr/bin/vendrola-cli
  /usr/share/applications/pl.vendrola.Vendrola.desktop
  /usr/share/metainfo/pl.vendrola.Vendrola.metainfo.xml
  /usr/share/mime/packages/vendrola.xml
  /usr/share/icons/hicolor/scalable/apps/vendrola.svg
  /usr/share/man/man1/vendrola.1.gz /usr/share/man/man1/vendrola-cli.1.gz
  /usr/share/bash-completion/completions/vendrola-cli
  /usr/share/doc/vendrola/copyright /usr/share/doc/vendrola/changelog.gz
  /usr/share/doc/vendrola/README.md /usr/share/vendrola/tabele/banki-pl.tsv
)
for size in 16 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/vendrola.png")
done
for f in "${expected[@]}"; do
  grep -qx "$f" "$work/files" || fail "w pakiecie brak $f"
done
if grep -v -e '^/usr/bin/' -e '^/usr/share/' -e '^/$' -e '^/usr/$' "$work/files"; then
  fail "pliki poza /usr/bin i /usr/share"
fi
pass "pakiet $deb ma $(grep -vc '/$' "$work/files") plików"

dpkg-deb -x "$deb" "$work/pkg"
pkg=$work/pkg
desktop-file-validate "$pkg/usr/share/applications/pl.vendrola.Vendrola.desktop" && pass "desktop-file-validate" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$pkg/usr/share/metainfo/pl.vendrola.Vendrola.metainfo.xml" >"$work/appstream" 2>&1 &&
  pass "appstreamcli validate" || { cat "$work/appstream"; fail "appstreamcli validate"; }
for size in 16 48 256; do
  file "$pkg/usr/share/icons/hicolor/${size}x${size}/apps/vendrola.png" | grep -q "PNG image data, $size x $size" ||
    fail "ikona ${size}x${size} nie jest obrazem PNG tej wielkości"
done

# The programs of the unpacked package, each with a home and a root of its own.
# A program with a fresh home, no display and nothing else of the builder's environment.
clean_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen)
run() { "${clean_env[@]}" "$@"; }
mkdir -p "$work/home"
cli=$pkg/usr/bin/vendrola-cli
reference=$top/build/src/app/vendrola-cli
for args in "--version" "number 12"; do
  # shellcheck disable=SC2086
  got=$(run "$cli" --root "$work/root" $args)
  if [[ -x $reference ]]; then
    # shellcheck disable=SC2086
    want=$(run "$reference" --root "$work/root-ref" $args)
  else
    case $args in --version) want="Vendrola $version" ;; *) want="dwanaście" ;; esac
  fi
  [[ $got == "$want" ]] && pass "vendrola-cli $args: $got" || fail "vendrola-cli $args: \"$got\", a powinno być \"$want\""
done
[[ $(run "$pkg/usr/bin/vendrola" --version) == "Vendrola $version" ]] || fail "vendrola --version"

# The manual pages and the completion follow the help the programs print.
help=$(run "$cli" --root "$work/root" --help)
man_cli=$(zcat "$pkg/usr/share/man/man1/vendrola-cli.1.gz")
man_gui=$(zcat "$pkg/usr/share/man/man1/vendrola.1.gz")
commands=$(sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' <<<"$help" | grep -v '^albo$' | sort -u)
for c in $commands; do
  grep -q "^\\\\fB${c//-/\\\\-}\b" <<<"$man_cli" || fail "vendrola-cli(1) bez polecenia $c"
done
for s in /about /ustawienia /kopiezapasowe "\\\\-\\\\-root"; do
  grep -q "^\\\\fB$s" <<<"$man_gui" || fail "vendrola(1) bez $s"
done
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$pkg/usr/share/man/man1/vendrola-cli.1.gz" 2>&1 >/dev/null || true)
  [[ -z $warnings ]] || fail "groff o vendrola-cli(1): $warnings"
fi
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
  complete_words() {  # complete_words WORD...: what completion offers for the last word
    bash -c 'source /usr/share/bash-completion/bash_completion; source "$0"
             COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
             _vendrola_cli; echo "${COMPREPLY[*]}"' \
      "$pkg/usr/share/bash-completion/completions/vendrola-cli" "$@"
  }
  [[ $(complete_words vendrola-cli bac) == backup ]] || fail "uzupełnianie: bac -> $(complete_words vendrola-cli bac)"
  [[ $(complete_words vendrola-cli --root /tmp backup r) == restore ]] || fail "uzupełnianie: backup r"
  [[ $(complete_words vendrola-cli check p) == pesel ]] || fail "uzupełnianie: check p"
  [[ $(complete_words vendrola-cli slip x.pdf --cas) == --cashier ]] || fail "uzupełnianie: slip --cas"
  pass "uzupełnianie poleceń vendrola-cli"
else
  echo "check-package: pominięte uzupełnianie: brak pakietu bash-completion"
fi

# No test seam: not one of the test-only environment names the sources use is in a program.
seams=$(grep -rhoE '"VENDROLA_(TEST_[A-Z_]+|FAULT_POINT)"' src | tr -d '"' | sort -u)
[[ -n $seams ]] || fail "nie znalazłem nazw furtek testowych w źródłach"
for name in $seams; do
  for program in vendrola vendrola-cli; do
    if grep -qa "$name" "$pkg/usr/bin/$program"; then fail "$program zawiera $name"; fi
  done
done
if [[ -x $reference ]] && ! grep -qa VENDROLA_FAULT_POINT "$reference"; then
  fail "zwykła kompilacja bez VENDROLA_FAULT_POINT: sprawdzenie furtek niczego nie dowodzi"
fi
pass "bez furtek testowych: $(echo $seams)"

# Installing, starting, removing and purging leave the user's data alone.
if [[ $(id -u) -ne 0 ]]; then
  echo "check-package: POMINIĘTE: instalacja pakietu (wymaga roota)"
elif dpkg-query -W -f='${Status}' vendrola 2>/dev/null | grep -q "install ok installed"; then
  echo "check-package: POMINIĘTE: instalacja pakietu (vendrola jest już zainstalowana w tym systemie)"
else
  home=$work/home
  data=$home/.local/share/vendrola
  if [[ -x $reference ]]; then
    run "$reference" --root "$data" generate --office large >/dev/null
  else
    run "$cli" --root "$data" generate --office large >/dev/null
  fi
  # The whole folder, for removing and purging; its bases alone (the writer lock's file and the
  # settings are the program's to rewrite), for starting.
  sums() { (cd "$data" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
  sums | grep -v -e '/\.blokada-zapisu\.lck$' -e ' \./rejestr/' >"$work/before"
  grep -q ' \./dane/Rivazedur\.dat$' "$work/before" || fail "przykładowe biuro bez bazy delegacji"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" >"$work/apt" 2>&1 || { cat "$work/apt"; fail "apt install"; }
  [[ -x /usr/bin/vendrola-cli ]] || fail "po instalacji brak /usr/bin/vendrola-cli"
  [[ $(run vendrola-cli --version) == "Vendrola $version" ]] || fail "zainstalowany vendrola-cli --version"
  run vendrola-cli persons "$data/dane/Kontrahenci.dat" >/dev/null || fail "zainstalowany vendrola-cli persons"
  # The program with its windows, briefly, ended as the end of a session ends it. While it runs
  # it has published itself in its root (uruchomione/<process>.txt): that shows where it runs.
  start_briefly() {  # start_briefly ROOT LOG ARGS...
    local root=$1 log=$2 pid
    shift 2
    "${clean_env[@]}" vendrola "$@" >"$log" 2>&1 &  # env becomes vendrola: $! is its process
    pid=$!
    for _ in $(seq 30); do [[ -f $root/uruchomione/$pid.txt ]] && break; sleep 0.5; done
    [[ -f $root/uruchomione/$pid.txt ]] || { cat "$log"; fail "vendrola $* nie uruchomił się na $root"; }
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "vendrola nie skończył po SIGTERM"; fi
    wait "$pid" 2>/dev/null || true
  }
  start_briefly "$data" "$work/gui.log"
  (cd "$data" && sha256sum --quiet -c "$work/before") || fail "uruchomienie zmieniło dane użytkownika"
  # A double click on a base file of another folder opens the program there.
  cp -a "$data" "$work/biuro"
  start_briefly "$work/biuro" "$work/gui2.log" "$work/biuro/dane/Rivazedur.dat"
  # Every base the program keeps in a data folder is of the MIME type that opens it.
  mime=$pkg/usr/share/mime/packages/vendrola.xml
  for base in "$data"/dane/*.dat "$work"/biuro/dane/*.dat; do
    grep -qF "pattern=\"$(basename "$base")\"" "$mime" || fail "typ MIME bez wzorca $(basename "$base")"
  done
  if command -v update-mime-database >/dev/null; then
    grep -q '^80:application/x-vendrola-base:Rivazedur.dat:cs$' /usr/share/mime/globs2 ||
      fail "baza typów MIME systemu bez application/x-vendrola-base"
  fi
  sums >"$work/started"
  apt-get remove -y -q vendrola >"$work/apt" 2>&1 || { cat "$work/apt"; fail "apt remove"; }
  [[ ! -e /usr/bin/vendrola ]] || fail "po usunięciu został /usr/bin/vendrola"
  dpkg --purge vendrola >"$work/apt" 2>&1 || { cat "$work/apt"; fail "dpkg --purge"; }
  [[ -z $(dpkg-query -W -f='${Status}' vendrola 2>/dev/null | grep -v not-installed) ]] || fail "pakiet nie zniknął"
  sums >"$work/purged"
  cmp -s "$work/started" "$work/purged" || fail "usunięcie pakietu zmieniło dane użytkownika"
  pass "instalacja, uruchomienie, usunięcie i czyszczenie: dane użytkownika nietknięte ($(wc -l <"$work/before") plików)"
fi

if ((failures)); then
  echo "check-package: $failures błędów"
  exit 1
fi
echo "check-package: wszystko w porządku"
