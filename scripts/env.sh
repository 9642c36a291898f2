# Shared by every script: where things are and how Wine is set up.
# Source it; it defines ROOT, WINE and the Wine environment.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The demo runs in a prefix of its own, apart from the tests.
export WINEPREFIX="${STARTIX_PREFIX:-$ROOT/build/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install dialogs in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE_BIN=/usr/lib/wine/wine64
[ -x "$WINE_BIN" ] || WINE_BIN=$(command -v wine64 || command -v wine)
export WINE_BIN
# Every Windows program goes through scripts/wine-run, which sets the Polish locale.
WINE="$ROOT/scripts/wine-run"
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
SESSION_FILE="$WINEPREFIX.session"
