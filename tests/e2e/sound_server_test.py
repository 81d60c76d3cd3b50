#!/usr/bin/env python3
"""The game's sound on a real sound server: a private PulseAudio with a null sink, recorded from
the sink's monitor with clock times. One game and three games sharing the server: a tap after a
silence is heard within 50 ms of the game's own sign of it (the script's "script: release" line),
and the device stays open 1.5 s after the last sound; music starts, stops and quits without a
step; after the server is killed and started again, a running game's music comes back.

    sound_server_test.py NINETILES RESOURCES

Skips (exit 77) only when PulseAudio or its recorder is not installed or the server cannot
start; CI installs both (scripts/install-deps.sh). Runs as root too.
"""
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

RATE = 44100
LOUD = 30  # a sample further from zero than this is sound
TAP_LATENCY = 0.050
CLOSE_AFTER = 1.5
TIMEOUT = 20.0

GAME, RESOURCES = sys.argv[1], sys.argv[2]
# "--no-timing": a build many times slower than the game that ships (a sanitizer's) plays
# the same sessions for what its checker finds, but what a player would hear in time is not
# judged there: the audio threads miss their deadlines in such a build.
TIMING = "--no-timing" not in sys.argv[3:]
PULSE_LEAKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pulse-leaks.supp")
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def check_timing(ok, what):
    """A check of what is heard when: judged only in a build that runs at the game's speed."""
    if TIMING:
        check(ok, what)
    else:
        print("skip " + what + " (timing is not judged in this build)", flush=True)


def wait_for(done, timeout=TIMEOUT, what="a sign"):
    until = time.monotonic() + timeout
    while time.monotonic() < until:
        if done():
            return True
        time.sleep(0.005)
    print("timed out waiting for " + what, flush=True)
    return done()


class Server:
    """PulseAudio with one null sink "nt", its socket in a private runtime folder."""

    def __init__(self, folder):
        self.folder = folder
        self.socket = os.path.join(folder, "native")
        self.env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=folder,
                        PULSE_SERVER="unix:" + self.socket)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.process = None

    def start(self):
        if os.path.exists(self.socket):
            os.unlink(self.socket)
        log = open(os.path.join(self.folder, "pulseaudio.log"), "a")
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "-L", "module-null-sink sink_name=nt rate=44100",
             "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket],
            env=self.env, stdout=log, stderr=log)
        return wait_for(lambda: self.ready() or self.process.poll() is not None,
                        what="the sound server") and self.ready()

    def ready(self):
        return os.path.exists(self.socket) and subprocess.run(
            ["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL).returncode == 0

    def kill(self):
        if self.process is not None:
            self.process.kill()
            self.process.wait()
            self.process = None


class Recorder:
    """The sink's monitor, each sample stamped with the clock time it reached the recorder."""

    def __init__(self, server):
        self.server = server
        self.samples = []  # (time, left sample)
        self.lock = threading.Lock()
        self.process = None

    def start(self):
        self.process = subprocess.Popen(
            ["parec", "--raw", "--format=s16le", "--rate=%d" % RATE, "--channels=2",
             "--latency-msec=5", "-d", "nt.monitor"], env=self.server.env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        threading.Thread(target=self._read, args=(self.process,), daemon=True).start()

    def _read(self, process):
        while True:
            data = process.stdout.read1(4096)
            if not data:
                return
            now = time.monotonic()
            frames = len(data) // 4
            values = struct.unpack("<%dh" % (frames * 2), data[:frames * 4])
            with self.lock:
                for i in range(frames):
                    self.samples.append((now - (frames - 1 - i) / RATE, values[2 * i]))

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait()

    def first_sound_after(self, moment):
        with self.lock:
            for at, value in self.samples:
                if at >= moment and abs(value) > LOUD:
                    return at
        return None

    def largest_step(self, start, end):
        with self.lock:
            part = [value for at, value in self.samples if start <= at <= end]
        return max((abs(b - a) for a, b in zip(part, part[1:])), default=0)


class Devices:
    """`pactl subscribe`: when the games' playback streams come and go."""

    def __init__(self, server):
        self.removed = []
        self.process = subprocess.Popen(["pactl", "subscribe"], env=server.env,
                                        stdout=subprocess.PIPE, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if "'remove' on sink-input" in line:
                self.removed.append(time.monotonic())

    def stop(self):
        self.process.terminate()


class Game:
    """One run of the game with a script; its verbose log lines stamped as they come."""

    def __init__(self, server, folder, script, prefs):
        os.makedirs(os.path.join(folder, "data"), exist_ok=True)
        with open(os.path.join(folder, "data", "preferences.json"), "w") as f:
            json.dump(dict(prefs, helpSeen=1), f)
        with open(os.path.join(folder, "script.txt"), "w") as f:
            f.write("\n".join(script) + "\n")
        env = dict(server.env, SDL_AUDIODRIVER="pulseaudio", SDL_VIDEODRIVER="dummy")
        # Under the leak checker: SDL 2.26's PulseAudio hotplug thread asks the server for each
        # new sink's details and never releases the request (libpulse's pa_operation), a few
        # dozen bytes per device the server announces. Only those are let through.
        env["LSAN_OPTIONS"] = ":".join(
            filter(None, [os.environ.get("LSAN_OPTIONS"), "suppressions=" + PULSE_LEAKS]))
        self.lines = []
        self.process = subprocess.Popen(
            [GAME, "--verbose", "--no-ads", "--size", "720x1280", "--resources", RESOURCES,
             "--data-dir", os.path.join(folder, "data"), "--script",
             os.path.join(folder, "script.txt")],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            self.lines.append((time.monotonic(), line.rstrip("\n")))

    def stamps(self, text):
        return [at for at, line in list(self.lines) if text in line]

    def finish(self):
        try:
            self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        if self.process.returncode != 0:
            print("game ended with status %d; its last lines:" % self.process.returncode)
            for _, line in list(self.lines)[-40:]:
                print("  " + line)
        return self.process.returncode


# In the 720 x 1280 window, where every button of the bar keeps its slot: the how-to-play
# button, whose click sounds, the card's close, which is silent, and the music switch.
HELP = "tap 360 1210"
CLOSE = "tap 650 215"
MUSIC_SWITCH = "tap 437 1210"


def taps_after_silence(server, recorder, devices, folder, games):
    """Taps after 2.5 s of silence each, in `games` games sharing the server, staggered."""
    started = time.monotonic()
    runs = []
    for n in range(games):
        # The first opening of the card decodes its pictures (a slow frame of its own); the
        # taps measured come after it.
        script = ["wait %.2f" % (1.5 + 0.8 * n), HELP, "wait 1", CLOSE, "wait 2.5"]
        for _ in range(3):
            script += [HELP, "wait 1", CLOSE, "wait %.2f" % (1.7 + 0.8 * games)]
        script.append("quit")
        runs.append(Game(server, os.path.join(folder, "taps%d-%d" % (games, n)), script,
                         {"musicOn": 0}))
    for n, game in enumerate(runs):
        check(game.finish() == 0, "%d games: game %d ends well" % (games, n))
    time.sleep(0.2)  # the recorder's last buffers: it runs on its own clock
    latencies = []
    for game in runs:
        for release in game.stamps("script: release")[2::2]:
            heard = recorder.first_sound_after(release - 0.2)
            latencies.append(None if heard is None else heard - release)
    worst = max((l for l in latencies if l is not None), default=None)
    check_timing(len(latencies) == 3 * games and None not in latencies and worst < TAP_LATENCY,
          "%d games: every tap after a silence heard within 50 ms (%s ms)" %
          (games, ", ".join("-" if l is None else "%.0f" % (l * 1000) for l in latencies)))
    if games == 1:
        device_stays_open(recorder, [at for at in devices.removed if at >= started])


def device_stays_open(recorder, closings):
    """Each stream of one game closes no sooner than 1.5 s after the sound before it."""
    ok = bool(closings)
    for removed in closings:
        with recorder.lock:
            before = [at for at, value in recorder.samples if at <= removed and abs(value) > LOUD]
        if before and removed - before[-1] < CLOSE_AFTER:
            ok = False
            print("a stream closed %.2f s after the last sound" % (removed - before[-1]))
    check_timing(ok, "the device stays open 1.5 s after the last sound (%d closings)" % len(closings))


def music_session(server, recorder, folder, name):
    """Music on: it starts, is switched off and on, and the game quits over it. Gives the
    largest step at each change and the steepest of the steady music, or None."""
    started = time.monotonic()
    game = Game(server, os.path.join(folder, name),
                ["wait 2.5", MUSIC_SWITCH, "wait 1", MUSIC_SWITCH, "wait 1.5", "quit"],
                {"musicOn": 1, "soundOn": 0})
    check(game.finish() == 0, "music: the game ends well")
    time.sleep(0.2)
    with recorder.lock:
        loud = [at for at, value in recorder.samples if at > started and abs(value) > LOUD]
    presses = game.stamps("script: release")
    check(bool(loud) and len(presses) == 2, "music: it sounds")
    if not loud or len(presses) != 2:
        return None
    # Each change: its start, off, on, and the quit; for reference, the steepest the music
    # itself gets while it plays on steadily, away from every change (its passages differ).
    moments = {"start": loud[0], "off": presses[0], "on": presses[1], "quit": loud[-1]}
    steady = max(recorder.largest_step(a + 0.2, b - 0.2)
                 for a, b in ((loud[0], presses[0]), (presses[1], loud[-1])))
    return {name: recorder.largest_step(at - 0.1, at + 0.15) for name, at in moments.items()}, steady


def music_without_steps(server, recorder, folder):
    """No change of the music steps: each fades. The recorder, a process of its own, can lose
    a few samples when the machine is busy, which reads as a step anywhere; a step that only
    one of two sessions shows is such a loss, so a session with a step is played once more and
    the second judged (a click of the game's own shows in both)."""
    result = music_session(server, recorder, folder, "music")
    if result is None:
        return
    steps, steady = result
    if TIMING and any(step > steady * 1.2 + 50 for step in steps.values()):
        print("again: a step in the first session (%s against %d)" %
              (", ".join("%s %d" % item for item in steps.items()), steady), flush=True)
        result = music_session(server, recorder, folder, "music-again")
        if result is None:
            return
        steps, steady = result
    for name, step in steps.items():
        check_timing(step <= steady * 1.2 + 50,
                     "music: no step at %s (%d against %d in steady music)" % (name, step, steady))


def sound_returns(server, recorder, folder):
    """The server goes away under a playing game and comes back: so does the music."""
    game = Game(server, os.path.join(folder, "restart"), ["wait 12", "quit"],
                {"musicOn": 1, "soundOn": 0})
    heard = wait_for(lambda: recorder.first_sound_after(time.monotonic() - 0.3) is not None,
                     what="the music")
    check(heard, "restart: the music plays")
    recorder.stop()
    server.kill()
    wait_for(lambda: any("plays on silently" in line for _, line in game.lines),
             what="the game noticing")
    check(game.process.poll() is None, "restart: the game plays on without the server")
    check(server.start(), "restart: the server is back")
    recorder.samples = []
    recorder.start()
    back = wait_for(lambda: recorder.first_sound_after(0) is not None, what="the music again")
    check(back, "restart: the music comes back")
    check(game.finish() == 0, "restart: the game ends well")


def main():
    for tool in ("pulseaudio", "parec", "pactl"):
        if shutil.which(tool) is None:
            print("SKIP: %s is not installed (Debian: pulseaudio, pulseaudio-utils)" % tool)
            return 77
    folder = tempfile.mkdtemp(prefix="nt-sound-")
    server = Server(folder)
    try:
        if not server.start():
            print("SKIP: the sound server did not start:\n" +
                  open(os.path.join(folder, "pulseaudio.log")).read())
            return 77
        recorder = Recorder(server)
        recorder.start()
        devices = Devices(server)
        taps_after_silence(server, recorder, devices, folder, 1)
        taps_after_silence(server, recorder, devices, folder, 3)
        devices.stop()
        music_without_steps(server, recorder, folder)
        sound_returns(server, recorder, folder)
        recorder.stop()
    finally:
        server.kill()
        shutil.rmtree(folder, ignore_errors=True)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
