#!/usr/bin/env python3
"""Proves that the leader alone can cross every level chunk, at the slowest and the fastest run
speed the chunk meets, and prints how many ways across each has (its slack).

    python3 tools/chunk_check.py                       every chunk of the four cities
    python3 tools/chunk_check.py rio_easy_03 sp_can_01 some chunks
    python3 tools/chunk_check.py rio_easy_03 --render out.png
                                                       a picture of the chunk with every winning
                                                       jump (needs python3-pil and a built data/)
    python3 tools/chunk_check.py --reach [chunk ...]   also name the waiting fans, kiosks and cans
                                                       that no crossing reaches (slower)

A chunk fails when it breaks the rules every chunk keeps (tools/runa_data/chunks/README.md) or
cannot be crossed; the command then exits with 1. Standard-library Python only, but for --render.
"""
import argparse
import math
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from runa_data import chunk_physics, chunk_search, chunk_source  # noqa: E402

_CHUNKS = {}
_SPEEDS = {}


def _prove(task):
    name, label, index, reach = task
    chunk = _CHUNKS[name]
    slow, fast = _SPEEDS[chunk.city][chunk.role]
    speed = slow if label == "slowest" else fast
    sample = chunk_search.samples(chunk)[index]
    run_start = chunk.role == "easy" and chunk.number == 1 and label == "slowest"
    course = chunk_search.Course(chunk, speed, sample, chunk_search.mode_of(chunk), run_start)
    reach = reach and index == 0 and course.mode == chunk_physics.RUN
    result = chunk_search.prove(course, lines=reach)
    presses = len(result.presses()) if result.crossed else 0
    # The way across with the fewest taps, run again on its own: it must cross too.
    confirmed = not result.crossed or chunk_search.replay(course, result.presses())[1]
    missed = [t.kind + " at %d" % (t.box[0] + t.box[2] // 2) for t in chunk.things
              if reach and t.kind in ("fan", "kiosk", "can") and not result.reaches(t.box)]
    return name, label, index, speed, result.count, presses, confirmed, missed


def _count(n):
    if n == 0:
        return "NONE"
    if n < 100000:
        return str(n)
    return "%.2e" % n


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*", help="chunks to prove (default: all)")
    parser.add_argument("--render", metavar="PNG", help="draw the chunk (one) with every winning jump")
    parser.add_argument("--reach", action="store_true",
                        help="name the waiting fans, kiosks and cans no crossing on foot reaches")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    started = time.time()
    by_city = chunk_source.load_all()
    failures = []
    for city, chunks in by_city.items():
        for c in chunks:
            _CHUNKS[c.name] = c
            failures += ["%s: %s" % (c.name, p) for p in chunk_source.problems(c)]
        _SPEEDS[city] = chunk_search.city_speeds(chunks)
    names = args.names or sorted(_CHUNKS, key=lambda n: _CHUNKS[n].key)
    unknown = [n for n in names if n not in _CHUNKS]
    if unknown:
        sys.exit("chunk_check: no chunk named %s" % ", ".join(unknown))
    if args.render:
        if len(names) != 1:
            sys.exit("chunk_check: --render draws one chunk")
        return render(_CHUNKS[names[0]], args.render)
    if not args.names:
        wanted = chunk_source.wanted_names()
        for city, chunks in by_city.items():
            missing = wanted[city] - {c.name for c in chunks}
            failures += ["%s lacks %s" % (city, n) for n in sorted(missing)]
    tasks = [(n, label, i, args.reach) for n in names for label in ("slowest", "fastest")
             for i in range(len(chunk_search.samples(_CHUNKS[n])))]
    if args.jobs > 1 and len(tasks) > 1:
        with multiprocessing.get_context("fork").Pool(args.jobs) as pool:
            results = pool.map(_prove, tasks, chunksize=1)
    else:
        results = [_prove(t) for t in tasks]
    table = {}
    for name, label, index, speed, count, presses, confirmed, missed in results:
        if missed:
            failures.append("%s: at its %s speed no crossing reaches the %s" % (name, label, ", ".join(missed)))
        entry = table.setdefault((name, label), [speed, [], []])
        entry[1].append(count)
        entry[2].append(presses)
        if not confirmed:
            failures.append("%s: the %s crossing of draw %d does not cross when run again" % (name, label, index))
    # Per chunk and speed: the run speed, the crossings (the fewest over the random draws), the
    # taps of the way across with the fewest, and the slack per 1000 units of chunk (the
    # crossings' decimal digits, so that long and short chunks compare).
    print("%-20s %-8s %7s %10s %4s %5s   %7s %10s %4s %5s" % (
        "chunk", "role", "slowest", "crossings", "taps", "slack", "fastest", "crossings", "taps", "slack"))
    for name in names:
        c = _CHUNKS[name]
        cells = []
        for label in ("slowest", "fastest"):
            speed, counts, presses = table[(name, label)]
            worst = min(counts)
            slack = math.log10(worst) * 1000 / c.width if worst else 0.0
            cells.append("%7.2f %10s %4d %5.2f" % (speed, _count(worst), max(presses), slack))
            if worst == 0:
                failures.append("%s cannot be crossed at its %s speed %.2f" % (name, label, speed))
        samples = len(chunk_search.samples(c))
        print("%-20s %-8s %s   %s%s" % (name, c.role, cells[0], cells[1],
                                        "   (worst of %d draws)" % samples if samples > 1 else ""))
    for line in failures:
        print("FAULT " + line)
    print("chunk_check: %d chunks, %d crossings searched in %.1f s%s" % (
        len(names), len(tasks), time.time() - started, "" if not failures else ", %d faults" % len(failures)))
    return 1 if failures else 0


def render(chunk, path):
    """The chunk at half size with every winning jump at its slowest (orange) and fastest (blue)
    speed, and the way across with the fewest taps in a thicker line."""
    try:
        from PIL import Image, ImageDraw
    except ImportError:
        if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        sys.exit("chunk_check: --render needs python3-pil")
    from runa_data import chunk_preview
    scale = 0.5
    art = chunk_preview.Art(os.path.join(os.path.dirname(HERE), "data", "default"))
    canvas = chunk_preview.strip(art, chunk, scale)
    top = chunk_preview.SHEET_TOP
    colours = {"slowest": (240, 110, 30), "fastest": (30, 80, 220)}

    def points(line):
        return [((x + chunk_physics.HERO_W / 2) * scale, (y + chunk_physics.HALF_H - top) * scale)
                for x, y in line]

    for label, speed, results in chunk_search.check(chunk, _SPEEDS[chunk.city], lines=True):
        result = results[0]
        colour = colours[label]
        overlay = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
        draw = ImageDraw.Draw(overlay)
        lines = result.lines or []
        for line in lines[::max(1, len(lines) // 600)]:
            if len(line) > 1:
                draw.line(points(line), fill=colour + (255,), width=1)
        overlay.putalpha(overlay.getchannel("A").point(lambda a: a // 4))
        if result.crossed:
            best = chunk_search.replay(result.course, result.presses())[0]
            ImageDraw.Draw(overlay).line(points(best), fill=colour + (255,), width=3)
        canvas.alpha_composite(overlay)
        print("%s %.2f: %s ways across; fewest taps: %s" % (label, speed, _count(result.count),
                                                             result.presses()))
    canvas.save(path)
    print("chunk_check: wrote " + path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
