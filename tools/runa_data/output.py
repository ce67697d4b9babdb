"""Deterministic writers: PNG and WebP without timestamps, JSON in a fixed key order, WAV.

Every file of the bundle goes through `Output`, which writes below one root folder and remembers
what it wrote, so that a check run can compare a fresh build with the committed files.
"""
import io
import json
import os
import struct



def png_bytes(image, level=9):
    """An RGBA image as PNG bytes: no text chunks, no time stamp, fixed compression (a large
    preview may take a faster level)."""
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", compress_level=level)
    return buffer.getvalue()


def webp_bytes(image):
    """An RGBA image as lossless WebP bytes (lossless keeps straight alpha edges clean)."""
    buffer = io.BytesIO()
    image.save(buffer, format="WEBP", lossless=True, quality=100, method=4)
    return buffer.getvalue()


def image_bytes(image, name, level=9):
    if name.endswith(".png"):
        return png_bytes(image, level)
    if name.endswith(".webp"):
        return webp_bytes(image)
    raise ValueError("unknown image extension: " + name)


def _layout(value, indent, width):
    """Short containers on one line, longer ones one member per line."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k, ensure_ascii=False), _layout(v, indent + 2, width))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _layout(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def json_bytes(value, width=110):
    """JSON text in the dictionaries' own insertion order, UTF-8, ending with a newline."""
    return (_layout(value, 0, width) + "\n").encode("utf-8")


def wav_bytes(samples, rate=22050):
    """Mono 16-bit PCM WAV from a sequence of ints in -32768..32767."""
    data = struct.pack("<%dh" % len(samples), *samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    return header + fmt + b"data" + struct.pack("<I", len(data)) + data


class Output:
    """Writes files below a root folder; paths are given relative to it with "/"."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, relative, data):
        path = os.path.join(self.root, *relative.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        self.written.append(relative)

    def image(self, relative, image, level=9):
        self.write(relative, image_bytes(image, relative, level))

    def json(self, relative, value):
        self.write(relative, json_bytes(value))

    def wav(self, relative, samples):
        self.write(relative, wav_bytes(samples))
