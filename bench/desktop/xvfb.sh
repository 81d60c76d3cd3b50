# Sourced by the desktop bench scripts: a fresh Xvfb of screen $SCREEN on a free display
# (the server picks the number and writes it to a file), with GLX, and a scratch folder
# $WORK; both go when the script exits, as does the program in $PROGRAM_PID if one is left.
WORK="$(mktemp -d)"
XVFB_PID="" PROGRAM_PID=""
cleanup() {
    if [[ -n "$PROGRAM_PID" ]]; then
        kill "$PROGRAM_PID" 2>/dev/null || true
    fi
    if [[ -n "$XVFB_PID" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "$SCREEN" +extension GLX -nolisten tcp -noreset \
    3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for ((i = 0; i < 100; i++)); do
    [[ -s "$WORK/display" ]] && break
    sleep 0.05
done
[[ -s "$WORK/display" ]] || { cat "$WORK/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$WORK/display")"
