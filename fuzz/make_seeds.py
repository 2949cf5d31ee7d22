#!/usr/bin/env python3
"""Derives the seed corpus of every fuzz target from samples/ and lib/ (deterministic).

    python3 fuzz/make_seeds.py

Inputs that pack several files (load, compile) are a selector byte and the files joined by the
separator of fuzz/FuzzInputs.h.
"""
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
SEPARATOR = b"\0\x1e\x1e\0"
# Windows in the order of their profiles (AircraftWindow).
WINDOWS = ["B737", "CRJ", "A320", "A300", "B747", "RJ85"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def sample(window):
    folder = os.path.join(ROOT, "samples", window, "Flight Simulator Files")
    plan = [n for n in sorted(os.listdir(folder)) if n.endswith(".pln")][0]
    return read(os.path.join(folder, "Tevaris.FLT")), read(os.path.join(folder, plan))


def pack(selector, parts):
    return bytes([selector]) + SEPARATOR.join(parts)


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    shutil.rmtree(CORPUS, ignore_errors=True)
    head = read(os.path.join(ROOT, "lib", "Tevaris.abl"))
    tail = read(os.path.join(ROOT, "lib", "Tevaris2.abl"))

    for window in WINDOWS:
        flight, plan = sample(window)
        write("line_reader", window + ".FLT", flight)
        write("line_reader", window + ".pln", plan)
    flight, plan = sample("B737")
    write("line_reader", "cr-only", plan.replace(b"\r\n", b"\r"))
    write("line_reader", "lf-only", plan.replace(b"\r\n", b"\n"))
    write("line_reader", "no-end-mark", plan.rstrip(b"\r\n"))
    write("line_reader", "head.abl", head)

    numbers = [b"100.000000", b"99.9", b"50,5", b"", b"abc", b"-0.5", b"+000364.00",
               b"-000010.50", b"35000", b"035000", b"350.5", b" 1 2\t3\n4", b"1e308", b"1E309",
               b"-1e-400", b"1e", b"1E+", b"0.000000000000001", b"123456789012345678",
               b"-0", b"12,5", b"0,5", b".5", b"5."]
    for window in WINDOWS:
        for line in b"\r\n".join(sample(window)).split(b"\r\n"):
            key, _, value = line.partition(b"=")
            if value and value[:1] in b"+-0123456789" and value not in numbers:
                numbers.append(value)
    for i, text in enumerate(numbers):
        write("number_text", "n%03d" % i, text)

    for index, window in enumerate(WINDOWS):
        flight, plan = sample(window)
        write("load", window, pack(index, [flight, plan, b""]))
        write("load", window + "-reload-comma", pack(index | 0xC0, [flight, plan, b""]))
        # Edits typed after the load: tanks, altitude and speeds (field numbers of FlightInfo).
        edits = b"\r".join([bytes([10]) + b"150", bytes([14]) + b"99999", bytes([15]) + b"200",
                            bytes([11]) + b"55.5", bytes([12]) + b""])
        write("load", window + "-edits", pack(index | 0x80, [flight, plan, edits]))
        write("compile", window, pack(index, [flight, plan, head, tail, b""]))
        write("compile", window + "-engine-off", pack(index | 0x18, [flight, plan, head, tail, b""]))
        write("compile", window + "-fleet-edits-comma",
              pack(index | 0xE0, [flight, plan, head, tail, edits]))
    flight, plan = sample("B737")
    write("compile", "no-library", pack(0x10, [flight, plan, b"", b"", b""]))


if __name__ == "__main__":
    main()
