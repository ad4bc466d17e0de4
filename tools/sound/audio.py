"""Small sox and oggenc steps shared by the effect, music and voice makers (Debian: sox, vorbis-tools).

Every sox run is repeatable (-R: fixed random seeds) and writes 16-bit files without dither (-D),
so the same input gives the same bytes.
"""
import array
import math
import os
import re
import subprocess

RATE = 44100
# The loudest a shipped sample may be: 1 dB below full scale, 3 dB before lossy encoding (whose
# ringing may raise a peak by a decibel or two).
PEAK_LIMIT_DB, ENCODED_PEAK_LIMIT_DB = -1.0, -3.0
# Fade lengths at the ends of a one-shot sound, in seconds: short enough to keep the attack, long
# enough that no sound starts or stops with a click.
FADE_IN, FADE_OUT = 0.003, 0.02


def run(args, stdin=None):
    done = subprocess.run(args, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(args), done.stderr.decode(errors="replace")))
    return done


def sox(*args):
    return run(["sox", "-R", "-D", "-V1"] + [str(a) for a in args])


def stats(path):
    """sox `stats` of a file as a dict of floats (keys as sox prints them: "Pk lev dB", "RMS Pk dB", ...)."""
    text = run(["sox", "-R", "-V1", str(path), "-n", "stats"]).stderr.decode()
    values = {}
    for line in text.splitlines():
        found = re.match(r"^(.*?)\s{2,}(-?[0-9.]+|-inf)\s*$", line)
        if found:
            values[found.group(1).strip()] = float("-inf") if found.group(2) == "-inf" else float(found.group(2))
    return values


def loudest_db(path):
    """The RMS level of the loudest 50 ms of a mono file (windows every 10 ms), in dB of full
    scale: the loudness the effects and voices are matched by (the shipped-set test measures the same)."""
    raw = run(["sox", "-R", "-V1", str(path), "-t", "raw", "-e", "floating-point", "-b", "32", "-"]).stdout
    samples = array.array("f", raw)
    rate = int(float(run(["sox", "--i", "-r", str(path)]).stdout))
    window, hop = rate // 20, rate // 100
    squares = [0.0]
    for s in samples:
        squares.append(squares[-1] + s * s)
    loudest = max((squares[min(at + window, len(samples))] - squares[at]) / window
                  for at in range(0, max(len(samples) - window, 0) + 1, hop))
    return 10 * math.log10(max(loudest, 1e-18))


def level_to(source, target, rms_peak_db, extra=(), peak_db=PEAK_LIMIT_DB):
    """Writes `source` to `target` (16-bit, the format its extension names) with the gain that
    brings its loudest 50 ms to `rms_peak_db`, held so that no sample passes `peak_db`."""
    gain = rms_peak_db - loudest_db(source)
    gain = min(gain, peak_db - stats(source)["Pk lev dB"])
    sox(source, "-b", "16", "-e", "signed-integer", target, "gain", "%.2f" % gain, *extra)
    return gain


def fade_ends(source, target, fade_in=FADE_IN, fade_out=FADE_OUT):
    """Trims the silence at both ends of a one-shot sound and fades its ends."""
    trimmed = target + ".trim.wav"
    sox(source, "-e", "floating-point", "-b", "32", trimmed,
        "highpass", "25",
        "silence", "1", "0.0005", "-55d", "reverse", "silence", "1", "0.0005", "-55d", "reverse")
    # A second run: the fade-out needs the trimmed length.
    sox(trimmed, target, "fade", "t", str(fade_in), "-0", str(fade_out))
    os.remove(trimmed)


def ogg(source, target, quality, serial):
    """Encodes to Ogg Vorbis with a fixed stream serial number (oggenc draws one at random otherwise)."""
    run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", str(target), str(source)])


def remove_tree_files(folder, extensions):
    if not os.path.isdir(folder):
        return
    for name in os.listdir(folder):
        if os.path.splitext(name)[1] in extensions:
            os.remove(os.path.join(folder, name))
