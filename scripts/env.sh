# Shared by every script: where things are and how Wine is set up.
# Source it; it defines ROOT, WINE and the Wine environment.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="$ROOT/build/wineprefix"
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# Wine takes the ANSI code page from the locale: pl_PL gives Windows-1250.
{ export LC_ALL=pl_PL.UTF-8; } 2>/dev/null
# No Mono or Gecko install dialogs in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
SESSION_FILE="$ROOT/build/.wine-session"
