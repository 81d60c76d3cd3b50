# Sourced by the measurement scripts with their own arguments: chooses where the game draws.
# XVFB=1 re-runs the calling script under a fresh Xvfb server (xvfb-run); otherwise the current
# display is used, or SDL's dummy video driver when there is none. Sound goes to SDL's dummy
# audio driver unless SDL_AUDIODRIVER says otherwise. XVFB_SCREEN sets the server's screen
# (default 1280x1024x24; 1280x1400x24 holds a whole 720 × 1280 window). SDL_RENDER_DRIVER
# (e.g. "software") is passed through to both programs and shown in the report lines.
if [[ "${XVFB:-0}" == "1" && -z "${NT_UNDER_XVFB:-}" ]]; then
    exec env NT_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x1024x24}" "$0" "$@"
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# How the run is shown in the report lines.
NT_DISPLAY_NAME="${SDL_VIDEODRIVER:-default (${DISPLAY:-wayland})}"
if [[ -n "${SDL_RENDER_DRIVER:-}" ]]; then
    NT_DISPLAY_NAME="$NT_DISPLAY_NAME, render driver $SDL_RENDER_DRIVER"
fi
