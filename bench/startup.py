#!/usr/bin/env python3
"""Start-up of the desktop program against a bare Qt Widgets window of the same size, and
against the same window with a one-entry menu bar (the least that starts the font system).

Both programs start the same way under Xvfb with openbox, several times in turn; each run
measures the time from exec to the first painted frame handed to the window system, the peak
memory (VmHWM) at that moment, and the peak memory once the program has settled (the sound
module is loaded right after the first frame). Prints min and median of each and the ratios.

    bench/startup.py [--build build] [--runs 15] [--settle 1.5]

Needs xvfb and openbox (apt-get install xvfb openbox) and a build with the desktop program.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def wait_for(predicate, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.002)
    return False


def vm_hwm(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def run_once(command, env, log, settle):
    if os.path.exists(log):
        os.remove(log)
    start = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: os.path.exists(log) and os.path.getsize(log) > 0, 30):
            raise RuntimeError(f"no frame painted: {' '.join(command)}")
        with open(log) as f:
            painted_ns, hwm_at_paint = (int(v) for v in f.read().split())
        time.sleep(settle)
        hwm_settled = vm_hwm(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait()
    return (painted_ns - start) / 1e6, hwm_at_paint / 1024, hwm_settled / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--settle", type=float, default=1.5)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    game = os.path.join(build, "app/desktop/volpara")
    bare = os.path.join(build, "bench/volpara_bare_window")
    probe = os.path.join(build, "bench/libvolpara_first_paint_probe.so")
    for path in (game, bare, probe):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: build with the desktop program and the benchmarks first")
    for tool in ("Xvfb", "openbox"):
        if not shutil.which(tool):
            sys.exit(f"missing {tool}: apt-get install xvfb openbox")

    work = tempfile.mkdtemp(prefix="volpara-startup-")
    display = ":%d" % (90 + os.getpid() % 100)
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=work, HOME=work,
               XDG_CONFIG_HOME=work, XDG_DATA_HOME=work,
               VOLPARA_SETTINGS=os.path.join(work, "volpara!.ini"))
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    manager = None
    try:
        socket = "/tmp/.X11-unix/X" + display[1:]
        if not wait_for(lambda: os.path.exists(socket), 10):
            sys.exit("Xvfb did not start")
        manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        log = os.path.join(work, "first-paint")
        probed = dict(env, LD_PRELOAD=probe, FIRST_PAINT_LOG=log)
        programs = {"bare window": [bare, "800", "538"],
                    "bare + menu": [bare, "800", "538", "menu"], "volpara": [game]}
        results = {name: [] for name in programs}
        for name, command in programs.items():  # warm the file cache
            run_once(command, probed, log, 0.2)
        for _ in range(args.runs):
            for name, command in programs.items():
                results[name].append(run_once(command, probed, log, args.settle))
    finally:
        if manager:
            manager.terminate()
            manager.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    columns = ("first paint ms", "VmHWM at paint MiB", "VmHWM settled MiB")
    summary = {}
    print(f"{args.runs} runs each, Xvfb with openbox")
    for name, runs in results.items():
        summary[name] = []
        for i, column in enumerate(columns):
            values = [run[i] for run in runs]
            low, middle = min(values), statistics.median(values)
            summary[name].append((low, middle))
            print(f"{name:12} {column:20} min {low:8.1f}  median {middle:8.1f}")
    for yardstick in ("bare window", "bare + menu"):
        for i, column in enumerate(columns):
            (game_min, game_median), (bare_min, bare_median) = (
                summary["volpara"][i], summary[yardstick][i])
            print(f"{'ratio to ' + yardstick:24} {column:20} min {game_min / bare_min:8.2f}  "
                  f"median {game_median / bare_median:8.2f}")


if __name__ == "__main__":
    main()
