#!/usr/bin/env bash
# Builds the Debian package from the build folder given, unpacks it into an
# empty root and checks it as a shop's machine would meet it: the unpacked
# program starts on an empty home and draws its first screen; the desktop
# entry, the metainfo and the package itself pass Debian's checks.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$build/_CPack_Packages"  # files a former run staged would be packed again
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls -t "$build"/package/tallyra_*_amd64.deb | head -n1)
echo "package: $deb"

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/tallyra usr/share/applications/app.tallyra.Tallyra.desktop \
         usr/share/metainfo/app.tallyra.Tallyra.metainfo.xml usr/share/icons/hicolor/48x48/apps/tallyra.png \
         usr/share/icons/hicolor/scalable/apps/tallyra.svg usr/share/doc/tallyra/copyright; do
  [ -e "$work/root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
# Every QML module the screens import comes from a package the package depends on
# (the program finds them only at run time, so dpkg-shlibdeps cannot see them).
depends=$(dpkg-deb -f "$deb" Depends)
qml_dir=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/qml)
src=$(cd "$(dirname "$0")/../.." && pwd)/src/app/qml
for module in $(grep -rhoE '^import (Qt[A-Za-z0-9.]*)' "$src" | awk '{print $2}' | sort -u); do
  owner=$(dpkg -S "$qml_dir/${module//.//}/qmldir" 2>/dev/null | cut -d: -f1)
  [ -n "$owner" ] || { echo "no Debian package holds the QML module $module"; exit 1; }
  case ", $depends," in
    *", $owner,"*|*", $owner "*) ;;
    *) echo "the package does not depend on $owner, which holds the QML module $module"; exit 1 ;;
  esac
done

mkdir "$work/home"
out=$(env -u XDG_CONFIG_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen \
      "$work/root/usr/bin/tallyra" --check-start 2>&1) || { echo "$out"; exit 1; }
echo "$out" | grep -q "first screen: device-setup" || { echo "$out"; exit 1; }
[ -s "$work/home/Documents/logs/tallyra.log" ] || { echo "no log written"; exit 1; }

desktop-file-validate "$work/root/usr/share/applications/app.tallyra.Tallyra.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/app.tallyra.Tallyra.metainfo.xml"
lintian --fail-on error "$deb"
echo "package checks passed"
