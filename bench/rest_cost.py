#!/usr/bin/env python3
"""What Tavrin costs while it waits, side by side with a Qt application that shows a tray icon and
nothing else (the floor), all started in one private X session: Xvfb, Openbox, tint2's tray, a
session bus and a sound server of their own. A second copy of that application also runs a timer
that does nothing at the resting mascot's frame rate, 8 a second: the floor of any program that
must keep such a timer, as Tavrin does while its mascot shows.

Phases, each watched for --watch seconds after --settle seconds of quiet:
  welcome    a first start: the welcome window waits for a name;
  rest       a later start, panel closed, nothing playing: memory (RSS, PSS), CPU, wakeups;
  open       the notch panel open under a still pointer;
  music      mpv (with mpv-mpris) playing, panel closed: the equaliser in the notch;
  clipboard  the memory held once a 10 MB text has been copied and stored in the history: while it
             is still on the clipboard, and once a short copy has replaced it;
  busy       --busy seconds of scripted use, time-compressed: three windows brought to the front
             in turn, the pointer moving, the panel opened and closed, texts copied; each minute
             of it carries the events of about an hour of ordinary use;
  after busy the rest figures again, after --settle seconds of quiet, and at least the 30 s the
             panel stays closed before Tavrin lets its drawing caches go.

Tavrin's figures add up the whole family: the program and every child it runs (the now-playing
helper, any settings monitor). Wakeups are the context switches of all the family's threads; the
preempted ones among them (a busy machine taking the processor from a running thread) are also
shown on their own, as they measure the load around rather than the program.
Not a test: it measures, prints a table and, with --json, writes the figures to a file."""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


def children_of():
    """Each live process's children, by parent id."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        found.setdefault(int(fields[1]), []).append(int(entry))
    return found


def family(pid):
    tree = children_of()
    members, todo = [], [pid]
    while todo:
        member = todo.pop()
        members.append(member)
        todo.extend(tree.get(member, []))
    return members


def read(path):
    try:
        with open(path) as file:
            return file.read()
    except OSError:
        return ""


def threads(pid):
    """Each of the process's threads so far: (CPU seconds, context switches), by thread id. The CPU
    time is the scheduler's own count in nanoseconds, exact for a thread that runs for microseconds
    at a time, where the tick-sampled times of /proc/PID/stat are not."""
    counts = {}
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return counts
    for task in tasks:
        schedstat = read(f"/proc/{pid}/task/{task}/schedstat").split()
        switched = preempted = 0
        for line in read(f"/proc/{pid}/task/{task}/status").splitlines():
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                switched += int(line.split()[1])
            if line.startswith("nonvoluntary_ctxt_switches"):
                preempted += int(line.split()[1])
        counts[(pid, task)] = (int(schedstat[0]) / 1e9 if schedstat else 0.0, switched,
                               f"{name_of(pid)}/{read(f'/proc/{pid}/task/{task}/comm').strip()}", preempted)
    return counts


def memory(pid):
    """Resident, proportional and anonymous memory in MB, from smaps_rollup."""
    values = {}
    for line in read(f"/proc/{pid}/smaps_rollup").splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
            values[parts[0][:-1]] = int(parts[1]) / 1024
    return {"rss": values.get("Rss", 0.0), "pss": values.get("Pss", 0.0), "anon": values.get("Anonymous", 0.0)}


def resident_by_kind(pid):
    """Resident memory in MB by what holds it: the allocator's main heap, other anonymous memory
    (the other heap, blocks of pages of their own, stacks), and the files mapped (ICU's code and
    data, fonts, the program, every other library and file)."""
    kinds = dict.fromkeys(("heap", "other anonymous", "ICU", "fonts", "program", "other files"), 0.0)
    program = os.path.realpath(f"/proc/{pid}/exe")
    kind = None
    for line in read(f"/proc/{pid}/smaps").splitlines():
        fields = line.split()
        if fields and "-" in fields[0] and not fields[0].endswith(":"):
            name = fields[5] if len(fields) > 5 else ""
            kind = ("heap" if name == "[heap]" else "other anonymous" if not name.startswith("/")
                    else "ICU" if "/libicu" in name else "fonts" if name.startswith("/usr/share/fonts/")
                    else "program" if name == program else "other files")
        elif fields and fields[0] == "Rss:" and kind:
            kinds[kind] += int(fields[1]) / 1024
    return kinds


def name_of(pid):
    return read(f"/proc/{pid}/comm").strip()


class Watched:
    """A program and its children, sampled together."""

    def __init__(self, label, process):
        self.label = label
        self.process = process

    def members(self):
        return family(self.process.pid) if self.process.poll() is None else []

    def sample(self):
        members = self.members()
        return {"time": time.monotonic(), "threads": {key: v for pid in members for key, v in threads(pid).items()}}

    def memory(self):
        total = {"rss": 0.0, "pss": 0.0, "anon": 0.0}
        parts = []
        for pid in self.members():
            held = memory(pid)
            parts.append(f"{name_of(pid)} {held['rss']:.1f}")
            for key in total:
                total[key] += held[key]
        total["processes"] = ", ".join(parts)
        return total


def rates(before, after):
    elapsed = after["time"] - before["time"]
    # A process or thread that came in between counts whole; one that went takes its last part
    # with it (a pooled thread that expires, a child that ends).
    cpu = wakeups = preempted = 0
    by_thread = {}
    cpu_by_thread = {}
    for key, (ran, switched, name, taken) in after["threads"].items():
        earlier = before["threads"].get(key, (0.0, 0, name, 0))
        cpu += ran - earlier[0]
        wakeups += switched - earlier[1]
        preempted += taken - earlier[3]
        by_thread[name] = by_thread.get(name, 0) + (switched - earlier[1]) / elapsed
        cpu_by_thread[name] = cpu_by_thread.get(name, 0) + 100 * (ran - earlier[0]) / elapsed
    return {"cpu_percent": 100 * cpu / elapsed, "wakeups_per_s": wakeups / elapsed,
            "preempted_per_s": preempted / elapsed,
            "wakeups_by_thread": {name: rate for name, rate in sorted(by_thread.items(), key=lambda i: -i[1]) if rate},
            "cpu_percent_by_thread": {name: share for name, share in sorted(cpu_by_thread.items(), key=lambda i: -i[1])
                                      if share}}


def watch(programs, seconds):
    before = [program.sample() for program in programs]
    time.sleep(seconds)
    after = [program.sample() for program in programs]
    return [rates(b, a) for b, a in zip(before, after)]


class Session:
    """Xvfb, a session bus, a sound server, Openbox and tint2, all ended with the session."""

    def __init__(self, folder, display=None, compositor=False):
        self.children = []
        read_end, write_end = os.pipe()
        # Without a display named, Xvfb takes the first free one and writes it down the pipe.
        self.start(["Xvfb", *([display] if display else []), "-displayfd", str(write_end), "-screen", "0",
                    "1920x1080x24", "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                sys.exit("Xvfb did not start")
            display += chunk
        os.close(read_end)
        os.environ["DISPLAY"] = ":" + display.decode().strip()
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        if shutil.which("pulseaudio"):
            self.start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                        "-L", "module-native-protocol-unix", "-L", "module-null-sink", "-L", "module-always-sink"],
                       env=dict(os.environ, HOME=folder))
        self.start(["openbox", "--sm-disable"])
        if compositor:
            self.start(["xcompmgr"])
        time.sleep(1)
        self.start(["tint2", "-c", "/etc/xdg/tint2/tint2rc"])
        time.sleep(2)

    def start(self, argv, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        child = subprocess.Popen(argv, **options)
        self.children.append(child)
        return child

    def close(self):
        for child in reversed(self.children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def tavrin_windows():
    """Tavrin's named windows: (width, height, x, y) each."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    windows = []
    for line in tree.splitlines():
        if '"Tavrin": ("Tavrin" "Tavrin")' in line:
            size, place = line.split()[-2:]
            width, height = (int(v) for v in size.split("+")[0].split("x"))
            x, y = (int(v) for v in place.lstrip("+").split("+"))
            windows.append((width, height, x, y))
    return windows


def panel_open():
    """Whether the notch panel is open: its window, centred at the top of the 1920-pixel screen,
    spans far wider than the closed notch."""
    return any(width > 400 and height > 100 and y == 0 and abs(x + width / 2 - 960) <= 2
               for width, height, x, y in tavrin_windows())


def toggle_panel():
    """Clicks Tavrin's tray icon, which opens or closes the notch panel, and parks the pointer
    where nothing of Tavrin's lies."""
    for width, height, x, y in tavrin_windows():
        if (width, height) == (22, 22):
            xdotool("mousemove", x + 11, y + 11, "click", 1)
            break
    time.sleep(0.5)
    xdotool("mousemove", 1500, 700)


def set_panel(wanted):
    """Opens or closes the notch panel, clicking again while a click went unheard, and stops the
    run when it will not: figures of a phase with the panel in the wrong state mean nothing."""
    for _ in range(3):
        if panel_open() == wanted:
            return
        toggle_panel()
        time.sleep(1)
    if panel_open() != wanted:
        sys.exit(f"the notch panel would not {'open' if wanted else 'close'}")


def copy(session, text_or_path, is_file=False):
    """Makes xclip own the clipboard with the text; the previous owner is let go."""
    for child in [c for c in session.children if getattr(c, "clipboard", False)]:
        child.terminate()
        child.wait()
        session.children.remove(child)
    argv = ["xclip", "-selection", "clipboard", "-quiet"]
    if is_file:
        argv.append(text_or_path)
        owner = session.start(argv)
    else:
        owner = session.start(argv, stdin=subprocess.PIPE)
        owner.stdin.write(text_or_path.encode())
        owner.stdin.close()
    owner.clipboard = True


def finish_welcome(home):
    """Marks the welcome done in the data folder, as the name step does."""
    database = os.path.join(home, ".local/share/Tavrin/ostrel.sqlite")
    connection = sqlite3.connect(database)
    row = connection.execute("SELECT value FROM users_settings WHERE key = 'app_settings'").fetchone()
    settings = json.loads(row[0]) if row else {}
    settings["welcomeCompleted"] = True
    connection.execute(
        "INSERT INTO users_settings (id, key, value, updated_at) VALUES (lower(hex(randomblob(16))), 'app_settings', ?,"
        " datetime('now')) ON CONFLICT(key) DO UPDATE SET value = excluded.value", (json.dumps(settings),))
    connection.commit()
    connection.close()


def start_tavrin(session, program, home, scale=None):
    environment = dict(os.environ, TAVRIN_HOME=home, QT_QPA_PLATFORM="xcb")
    if scale:
        environment["QT_SCALE_FACTOR"] = str(scale)
    return session.start([program], env=environment)


def tone(folder):
    path = os.path.join(folder, "tone.ogg")
    subprocess.run(["sox", "-q", "-n", "-r", "22050", "-c", "1", "--comment", "TITLE=Rest cost",
                    "--add-comment", "ARTIST=Bench", path, "synth", "60", "sine", "440"], check=True)
    return path


def busy(session, seconds, folder):
    windows = []
    for name in ("editor", "browser", "terminal"):
        window = session.start([sys.executable, os.path.join(SOURCE, "Tests/PlatformX11Tests/TestWindow.py"),
                                "--instance", name, "--class", name.capitalize()], stdout=subprocess.PIPE)
        windows.append(window.stdout.readline().decode().strip())
    counts = {"switches": 0, "copies": 0, "openings": 0}
    ends = time.monotonic() + seconds
    step = 0
    while time.monotonic() < ends:
        xdotool("windowactivate", windows[step % 3])
        counts["switches"] += 1
        for _ in range(10):
            xdotool("mousemove", random.randint(200, 1700), random.randint(300, 1000))
            time.sleep(0.05)
        if step % 2 == 0:
            copy(session, f"copied text {step} " + "words " * random.randint(1, 60))
            counts["copies"] += 1
        if step % 5 == 0:
            toggle_panel()
            time.sleep(1.5)
            toggle_panel()
            time.sleep(1)
            counts["openings"] += 1
        step += 1
    for window in windows:
        xdotool("windowclose", window)
    return counts


COLUMNS = ("Tavrin", "bare tray app", "bare + 8 Hz timer")


def table(rows):
    print(f"{'':44}" + "".join(f" {name:>18}" for name in COLUMNS))
    for label, *values in rows:
        print(f"{label:44}" + "".join(f" {value:>18}" for value in values))


PHASES = ("welcome", "rest", "open", "music", "clipboard", "busy")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tavrin", default=os.path.join(os.getcwd(), "build/Tavrin"))
    parser.add_argument("--bare", default=os.path.join(os.getcwd(), "build/bench/BareTrayApp"))
    parser.add_argument("--settle", type=float, default=60)
    parser.add_argument("--watch", type=float, default=120)
    parser.add_argument("--busy", type=float, default=180)
    parser.add_argument("--json")
    parser.add_argument("--compositor", action="store_true", help="run xcompmgr in the session")
    parser.add_argument("--scale", type=float, help="Tavrin's QT_SCALE_FACTOR (default: none)")
    parser.add_argument("--display", help="the private X server's display, such as :81 (default: the first free one)")
    parser.add_argument("--phases", default=",".join(PHASES),
                        help="the phases to run, comma-separated, in their fixed order (default: all)")
    args = parser.parse_args()
    phases = set(args.phases.split(","))
    if not phases <= set(PHASES):
        sys.exit(f"phases are {', '.join(PHASES)}")
    for program in (args.tavrin, args.bare):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is not built")
    # Neither is a dependency of the program's own target: without them the mascot draws nothing
    # and no music is ever seen, and the figures would say so only by being low.
    build = os.path.dirname(os.path.abspath(args.tavrin))
    for part, target in (("NowPlaying/libtunewire.so", "tunewire"), ("Resources/Mascot/plain.png", "MascotArt")):
        if not os.path.exists(os.path.join(build, part)):
            sys.exit(f"{os.path.join(build, part)} is missing: build the {target} target")

    folder = tempfile.mkdtemp(prefix="tavrin-rest-")
    session = Session(folder, args.display, args.compositor)
    figures = {}
    rows = []
    try:
        home = os.path.join(folder, "home")
        os.makedirs(home)
        bare = Watched("bare", session.start([args.bare], env=dict(os.environ, QT_QPA_PLATFORM="xcb")))
        timed = Watched("bare + 8 Hz timer",
                        session.start([args.bare, "125"], env=dict(os.environ, QT_QPA_PLATFORM="xcb")))

        def watched(label):
            """Watches both for --watch seconds; adds the CPU and wakeup rows."""
            cost = watch([tavrin, bare, timed], args.watch)
            figures[label] = cost
            rows.append((f"{label}: CPU %", *(f"{each['cpu_percent']:.3f}" for each in cost)))
            rows.append((f"{label}: wakeups/s", *(f"{each['wakeups_per_s']:.1f}" for each in cost)))
            # Of those, the switches a busy machine forced on a thread that was still running: they
            # come from the load around, not from the program, and make loaded runs look worse.
            rows.append((f"{label}:   of which preempted/s", *(f"{each['preempted_per_s']:.1f}" for each in cost)))
            threads = ", ".join(f"{name} {rate:.1f}" for name, rate in cost[0]["wakeups_by_thread"].items())
            print(f"{label}: Tavrin's wakeups/s by thread: {threads}", flush=True)
            shares = ", ".join(f"{name} {share:.3f}" for name, share in cost[0]["cpu_percent_by_thread"].items())
            print(f"{label}: Tavrin's CPU % by thread: {shares}", flush=True)

        def at_rest(label, settle):
            time.sleep(settle)
            held = [tavrin.memory(), bare.memory(), timed.memory()]
            figures[f"{label}: memory"] = held
            for key, name in (("rss", "RSS"), ("pss", "PSS"), ("anon", "anonymous")):
                rows.append((f"{label}: {name} MB", *(f"{each[key]:.1f}" for each in held)))
            print(f"{label}: Tavrin's processes (RSS MB): {held[0]['processes']}", flush=True)
            kinds = figures[f"{label}: resident by kind"] = resident_by_kind(tavrin.process.pid)
            print(f"{label}: Tavrin's RSS by kind (MB): " + ", ".join(f"{kind} {mb:.1f}" for kind, mb in kinds.items()),
                  flush=True)
            watched(label)

        # A first start: the welcome window waits for a name. Run even when not watched, as it
        # makes the data folder the later start finds.
        tavrin = Watched("tavrin", start_tavrin(session, args.tavrin, home, args.scale))
        if "welcome" in phases:
            time.sleep(args.settle)
            watched("welcome window waiting")
        else:
            time.sleep(5)
        tavrin.process.terminate()
        tavrin.process.wait(30)
        finish_welcome(home)

        # A later start, left alone.
        tavrin = Watched("tavrin", start_tavrin(session, args.tavrin, home, args.scale))
        xdotool("mousemove", 1500, 700)
        if "rest" in phases:
            at_rest("rest after start", args.settle)
        else:
            time.sleep(5)

        # The panel open, the pointer still.
        if "open" in phases:
            set_panel(True)
            time.sleep(args.settle / 4)
            watched("panel open, idle")
            set_panel(False)
            time.sleep(3)

        # Music playing, the panel closed.
        if "music" in phases and shutil.which("mpv") and os.path.exists("/etc/mpv/scripts/mpris.so"):
            player = session.start(["mpv", "--no-config", "--really-quiet", "--script=/etc/mpv/scripts/mpris.so",
                                    "--ao=null", "--no-video", "--loop-file=inf", tone(folder)])
            time.sleep(args.settle / 4)
            watched("music playing")
            player.terminate()
            player.wait()
            time.sleep(3)

        # A 10 MB text copied: what stays held once the history has it.
        if "clipboard" in phases:
            copy(session, "a short text before the large one")
            time.sleep(5)
            before = tavrin.memory()["rss"]
            large = os.path.join(folder, "large.txt")
            words = ["alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"]
            with open(large, "w") as file:
                written = 0
                while written < 10 * 1024 * 1024:
                    line = " ".join(random.choice(words) for _ in range(12)) + "\n"
                    file.write(line)
                    written += len(line)
            copy(session, large, is_file=True)
            time.sleep(15)
            held_on_clipboard = tavrin.memory()["rss"] - before
            figures["clipboard on the clipboard"] = {"held_mb": held_on_clipboard}
            rows.append(("10 MB item still on the clipboard: RSS MB", f"{held_on_clipboard:+.1f}", "—", "—"))
            copy(session, "a short text after the large one")
            time.sleep(args.settle / 2)
            held = tavrin.memory()["rss"] - before
            figures["clipboard"] = {"held_mb": held}
            rows.append(("10 MB clipboard item: RSS held MB", f"{held:+.1f}", "—", "—"))

        if "busy" in phases:
            counts = busy(session, args.busy, folder)
            figures["busy"] = counts
            print(f"busy use: {args.busy:.0f} s, {counts['switches']} switches, {counts['copies']} copies, "
                  f"{counts['openings']} panel openings", flush=True)
            set_panel(False)
            xdotool("mousemove", 1500, 700)
            at_rest("rest after busy use", max(args.settle, 35))
    finally:
        session.close()
        shutil.rmtree(folder, ignore_errors=True)

    table(rows)
    if args.json:
        with open(args.json, "w") as file:
            json.dump(figures, file, indent=2)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    main()
