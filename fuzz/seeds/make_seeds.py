#!/usr/bin/env python3
"""Writes the hand-made seeds of every fuzz target into fuzz/corpus/<target>/seed-*.

Each seed is one case a person would try first (the documented forms and edges), laid out
as the target reads its input. Run again after changing a target's input layout."""
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus")


def u8(v):
    return struct.pack("<B", v & 0xFF)


def u16(v):
    return struct.pack("<H", v & 0xFFFF)


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


EXPLORER, MULTI = 0x00080000, 0x00000200
SINGLE_BYTE, JAPANESE = 0, 1


def walk(name, lead, flags, buffer, position=0):
    write("path_list_walk", name, u8(lead) + u32(flags) + u32(position) + buffer)


walk("explorer-one", SINGLE_BYTE, EXPLORER | MULTI, b"C:\\Docs\\a.txt\0\0")
walk("explorer-three", SINGLE_BYTE, EXPLORER | MULTI, b"C:\\Docs\0a.txt\0b.txt\0c.txt\0\0")
walk("explorer-root", SINGLE_BYTE, EXPLORER | MULTI, b"C:\\\0a.txt\0b.txt\0\0")
walk("old-two", SINGLE_BYTE, MULTI, b"C:\\DOCS A.TXT B.TXT\0")
walk("old-root", SINGLE_BYTE, MULTI, b"C:\\ A.TXT\0")
walk("old-one", SINGLE_BYTE, MULTI, b"C:\\DOCS\\A.TXT\0\0")
walk("no-multiselect", SINGLE_BYTE, EXPLORER, b"C:\\a.txt\0b.txt\0\0")
walk("slash-dir", SINGLE_BYTE, EXPLORER | MULTI, b"C:/Docs/\0a.txt\0\0")
walk("backslash-judged", SINGLE_BYTE, EXPLORER | MULTI, b"C:\\Docs/\0a.txt\0\0")
walk("empty-dir", SINGLE_BYTE, EXPLORER | MULTI, b"\0a.txt\0\0")
walk("fresh-buffer", SINGLE_BYTE, EXPLORER | MULTI, b"\0" * 16)
walk("mbcs-trail-backslash", JAPANESE, EXPLORER | MULTI, b"C:\\\x95\x5c\0a.txt\0\0")
walk("mbcs-trail-space", JAPANESE, MULTI, b"C:\\\x81\x20X A.TXT B.TXT\0")
walk("lead-before-nul", JAPANESE, EXPLORER | MULTI, b"C:\\D\x81\0a\x81\0\0")
walk("old-lead-before-nul", JAPANESE, MULTI, b"C:\\D A\x81\0B.TXT\0")
walk("old-stale-after-nul", SINGLE_BYTE, MULTI, b"C:\\DOCS A.TXT B.TXT\0C.TXT\0\0")
walk("middle-position", SINGLE_BYTE, EXPLORER | MULTI, b"C:\\Docs\0a.txt\0b.txt\0\0", 9)
walk("full-path-name", SINGLE_BYTE, EXPLORER | MULTI, b"C:\\Docs\0a.txt\0D:\\x\\b.txt\0\0")
walk("unc-name", SINGLE_BYTE, EXPLORER | MULTI, b"C:\\Docs\0\\\\srv\\share\\b\0\0")
walk("cut-list", SINGLE_BYTE, EXPLORER | MULTI, b"C:\\Docs\0a.txt\0b.t")


def fit(name, style, window, client, extent):
    write("fit_rect_to_text", name,
          u32(style) + b"".join(u32(v) for v in window + client + extent))


fit("left", 0x0, (10, 20, 110, 40), (12, 22, 108, 38), (50, 13))
fit("right", 0x2, (10, 20, 110, 40), (12, 22, 108, 38), (51, 13))
fit("centre", 0x1, (10, 20, 110, 40), (12, 22, 108, 38), (51, 13))
fit("centre-image", 0x201, (10, 20, 110, 41), (10, 20, 110, 41), (150, 14))
fit("grow", 0x0, (0, 0, 5, 5), (0, 0, 5, 5), (300, 20))
fit("negative", 0x3, (-100, -50, -10, -5), (-98, -48, -12, -7), (0, 0))


def plan(name, dpi, style, bits, client, extent, ascent, window, border, room_now):
    write("link_paint_plan", name,
          u16(dpi) + u32(style) + u8(bits) + b"".join(u32(v) for v in client + extent)
          + u32(ascent) + b"".join(u32(v) for v in window) + u8(border) + u8(room_now))


plan("fitted-96", 96, 0x0, 0xF, (118, 17), (114, 13), 10, (9, 63, 159, 76), 0, 0)
plan("refit-192", 192, 0x0, 0xC, (219, 32), (211, 24), 19, (14, 113, 233, 145), 0, 4)
plan("right-144", 144, 0x2, 0x5, (300, 40), (162, 19), 15, (10, 20, 300, 40), 1, 0)
plan("centre-odd", 120, 0x201, 0x6, (101, 30), (40, 13), 10, (10, 20, 111, 50), 0, 0)
plan("narrow", 96, 0x0, 0xC, (30, 17), (40, 13), 10, (0, 0, 30, 17), 0, 2)


def fallback(name, lead, command, target, pattern=b"%1"):
    write("fallback_command", name,
          u8(lead) + u16(len(command)) + command + u8(len(pattern)) + pattern + target)


URL = b"http://example.com/"
fallback("quoted-placeholder", SINGLE_BYTE, b'"C:\\Web\\browser.exe" -nohome "%1" -x', URL)
fallback("plain-placeholder", SINGLE_BYTE, b"C:\\Web\\browser.exe %1", URL)
fallback("no-placeholder", SINGLE_BYTE, b"C:\\Web\\browser.exe -new", URL)
fallback("empty-command", SINGLE_BYTE, b"", URL)
fallback("quote-in-target", SINGLE_BYTE, b"browser %1", b'http://x/" -evil')
fallback("too-long", SINGLE_BYTE, b"C:\\" + b"p" * 510 + b".exe %1", URL)
fallback("just-fits", SINGLE_BYTE, b"b" * (520 - 1 - 3 - len(URL)), URL)
fallback("mbcs-percent-trail", JAPANESE, b"C:\\\x81%1\\b.exe \"%1\"", URL)
fallback("trailing-backslashes", SINGLE_BYTE, b'b.exe "%1"', b"\\\\server\\share\\\\")
fallback("mbcs-trail-backslash", JAPANESE, b'b.exe "%1"', b"C:\\\x95\x5c")
fallback("mbcs-lead-at-end", JAPANESE, b'b.exe "%1"', b"C:\\x\x81")



def program(name, lead, answers, command, target=URL):
    write("program_part", name, u8(lead) + u32(answers) + u16(len(command)) + command + target)


BROWSER = b"C:\\Program Files\\Some App\\browser.exe"
program("quoted", SINGLE_BYTE, 0b1, b'"' + BROWSER + b'" -new "%1"')
program("quoted-missing", SINGLE_BYTE, 0b0, b'"' + BROWSER + b'" %1')
program("unquoted-longest", SINGLE_BYTE, 0b1, BROWSER + b" %1")
program("unquoted-shortest", SINGLE_BYTE, 0b100, BROWSER + b" %1")
program("none-exists", SINGLE_BYTE, 0b0, BROWSER + b" -a -b %1 -c")
program("quoted-argument", SINGLE_BYTE, 0b10, BROWSER + b' "-x y" %1')
program("placeholder-glued", SINGLE_BYTE, 0b1, b'C:\\b.exe"%1"')
program("quote-inside-word", SINGLE_BYTE, 0b1, b'C:\\Program Files\\"Some App"\\b.exe %1')
program("open-quote", SINGLE_BYTE, 0b1, b'"' + BROWSER + b" %1")
program("only-spaces", SINGLE_BYTE, 0b1, b"  \t ")
program("mbcs-trail-backslash", JAPANESE, 0b1, b"C:\\x\\a.b\x95\x5cc %1")
program("too-long", SINGLE_BYTE, 0b1, b"C:\\" + b"p" * 500 + b".exe %1")


def handler(name, lead, target):
    write("handler_target", name, u8(lead) + target)


handler("plain-url", SINGLE_BYTE, URL)
handler("quotes-in-url", SINGLE_BYTE, b'scheme:a" "--evil')
handler("url-trailing-backslash", SINGLE_BYTE, b"scheme:x\\")
handler("url-mbcs-trail-backslash", JAPANESE, b"ab:\x95\x5c")
handler("url-mbcs-lead-at-end", JAPANESE, b"ab:x\x81")
handler("hyphen", SINGLE_BYTE, b"-evil")
handler("drive-path-quote", SINGLE_BYTE, b'C:\\a" --evil')
handler("folder", SINGLE_BYTE, b"C:\\Docs\\")
handler("percent-escapes", SINGLE_BYTE, b'http://x/%2"%41\\')


def open_error(name, code, buffer_bytes, directory):
    write("open_error_text", name, u32(code) + u16(buffer_bytes) + directory)


for code in (0, 1, 2, 11, 13, 26, 32, 33, -1, -2147483648):
    open_error("code%d" % code, code, 260, b"C:\\WINDOWS")
open_error("dir-too-long", 2, 260, b"C:\\" + b"w" * 250)
open_error("dir-exactly", 2, 260, b"C:\\" + b"w" * (260 - 1 - 13 - 3))


# DIB operations: opcode (low bits the operation, bit 7 the image, bit 6 the source of a
# copy), then the arguments. Small numbers are selector 0 and 2 bytes.
def refusal(name, room, names, needed, place, count, kind, unit, path):
    write("refusal_texts", name, u32(room) + u32(names) + u32(needed) + u16(place) + u16(count)
          + u8(kind) + u8(unit) + path)


refusal("too-large-measured", 32768, 2000, 80002, 3, 6, 0, 0, b"C:\\d\\???.txt")
refusal("too-large-counted", 1048576, 5000, 0, 11, 12, 1, 1, b"")
refusal("path-cut", 260, 0, 0, 0, 1, 1, 1, b"")
refusal("path-measured", 260, 1, 295, 112, 113, 0, 0, b"C:\\d\\" + b"\x93\xfa" * 120)


def small(v):
    return u8(0) + u16(v)


def edge(i):
    return u8(2) + u8(i)


def create(image, w, h, bits):
    return u8(0 | image << 7) + w + h + u8(bits)


def palette(image, index, r, g, b):
    return u8(1 | image << 7) + index + u8(r) + u8(g) + u8(b)


def pixel(image, x, y, v):
    return u8(2 | image << 7) + x + y + u8(v)


def blend(image, colour, percent):
    return u8(3 | image << 7) + u32(colour) + u8(0) + u8(percent)


def copy(image, source):
    return u8(4 | image << 7 | source << 6)


def fill(image, v):
    return u8(5 | image << 7) + u8(v)


write("dib_block", "three-by-two", create(0, small(3), small(2), 8) + fill(0, 7) +
      pixel(0, small(0), small(0), 1) + pixel(0, small(2), small(1), 2) +
      palette(0, small(261), 1, 2, 3) + blend(0, 0x00FF3737, 5) + copy(1, 0))
write("dib_block", "depths", create(0, small(9), small(3), 1) + pixel(0, small(8), small(2), 1) +
      create(1, small(9), small(3), 4) + pixel(1, small(8), small(2), 15) +
      palette(1, small(20), 9, 9, 9) + create(0, small(2), small(2), 24) +
      pixel(0, small(1), small(1), 5) + palette(0, small(0), 1, 1, 1) + fill(0, 3))
write("dib_block", "zero-and-refused", create(0, small(0), small(5), 8) + fill(0, 1) +
      create(1, edge(2), small(2), 8) + copy(0, 1) + create(1, edge(9), small(1), 24) +
      pixel(1, small(1000), small(0), 1))
write("dib_block", "blend-over-100", create(0, small(4), small(4), 8) +
      palette(0, small(0), 192, 192, 192) + blend(0, 0x00FF3737, 250) + copy(0, 0))


def shade(name, w, h, style, g, highlight, colouring, tint, colours=(0xFFFFFF, 0xC0C0C0, 0x808080),
          randoms=b""):
    write("shade_face", name, u16(w) + u16(h) + u8(0) + u8(style) + u8(g) + u8(highlight) +
          u8(colouring) + u32(tint) + b"".join(u32(c) for c in colours) + u32(1) + randoms)


shade("demo", 87, 40, 4, 8, 20, 5, 0x00FF3737)
for style in range(10):
    shade("style%d" % style, 30, 12, style, 8, 20, 5, 0x00FF3737)
shade("granularity0-vbump", 16, 4, 5, 0, 0, 0, 0)
shade("granularity255", 20, 20, 1, 255, 100, 100, 0x00123456)
shade("hardbump-5-wide", 5, 9, 7, 8, 20, 5, 0)
shade("hardbump-100-wide", 100, 24, 7, 8, 20, 5, 0)
shade("hardbump-1-high", 60, 1, 7, 8, 20, 5, 0)
shade("metal-1x1", 1, 1, 8, 8, 20, 5, 0)
shade("metal-0-wide", 0, 30, 8, 8, 20, 5, 0)
shade("one-pixel", 1, 1, 6, 8, 20, 5, 0)
shade("hardbump-long", 40000, 3, 7, 8, 20, 5, 0)
shade("hardbump-tall", 1, 47616, 7, 255, 255, 11, 0)
shade("soft-bump-tall", 2, 50000, 6, 8, 20, 5, 0)
shade("metal-beyond-32767", 33000, 2, 8, 8, 20, 5, 0)
shade("rand-max", 8, 8, 4, 0, 20, 5, 0, randoms=u16(0xFFFF) * 64)


def bound(name, folder, def_ext, separators, names):
    write("selection_bound", name, u16(folder) + u8(def_ext) + u8(separators) + b"\xff".join(names))


bound("two-names", 4, 0, 1, [b"a.txt", b"bb.txt"])
bound("one-name", 4, 0, 1, [b"a.txt"])
bound("names-without-dots", 4, 3, 1, [b"a", b"b.c", b"d"])
bound("dot-in-folder-part", 4, 3, 0, [b"x.y\\a"])
bound("empty-name", 4, 0, 2, [b"", b"a"])
bound("full-path-name", 4, 0, 1, [b"a", b"C:\\o\\b"])


def filter_list(name, lead, text, ending=2):
    write("filter_list", name, u8(lead) + u8(ending) + text)


filter_list("one-pair", SINGLE_BYTE, b"Text files (*.txt)|*.txt||")
filter_list("two-pairs-one-bar", SINGLE_BYTE, b"Text|*.txt|All files|*.*|")
filter_list("no-end", SINGLE_BYTE, b"Text|*.txt")
filter_list("lone-description", SINGLE_BYTE, b"Text|*.txt|All files||")
filter_list("after-end", SINGLE_BYTE, b"a|b||c|d||")
filter_list("nul-form", SINGLE_BYTE, b"All files\0*.*\0\0")
filter_list("mbcs-trail-bar", JAPANESE, b"\x83|a|*.a||")
filter_list("built-pairs", SINGLE_BYTE, b"Text\xff*.txt\xffAll\xff*.*", 1)


def dpi(name, a, b, from_dpi, to_dpi, points):
    write("dpi_rescale", name, u32(a & 0xFFFFFFFF) + u32(b & 0xFFFFFFFF) + u16(from_dpi) +
          u16(to_dpi) + u16(points))


dpi("button-to-192", 133, 266, 96, 192, 8)
dpi("back-to-96", 266, 532, 192, 96, 8)
dpi("odd-step", 57, 101, 120, 144, 9)
dpi("negative-edge", -7, 0, 96, 144, 8)
dpi("no-dpi", 50, 40, 0, 0, 0)


FLAT, BORDER, MARK, CAPTION, CHECK_MODE, CHECKED, HOVER = 0x1, 0x2, 0x4, 0x100, 0x20, 0x40, 0x80
SELECTED, DISABLED, FOCUS = 0x1, 0x4, 0x10


def face(name, flags, layout, state, item, icon, text, dpi, scheme=0):
    l, t, r, b = item
    data = u16(flags) + u32(layout) + u32(state)
    data += u32(l) + u32(t) + u32(r) + u32(b) + u32(r)
    data += u16(icon) + u16(icon) + u16(0) + u16(0) + u16(0) + u16(0) + u16(0) + u16(0)
    data += u16(text[0]) + u16(text[1]) + u16(dpi) + u8(scheme)
    write("button_face_plan", name, data)


face("demo-button", FLAT | BORDER | CAPTION, 0, 0, (0, 0, 114, 57), 32, (30, 13), 96)
face("demo-focused-192", FLAT | BORDER | CAPTION, 0, FOCUS, (0, 0, 228, 114), 64, (60, 26), 192)
face("raised-pressed-144", CAPTION, 1, SELECTED | FOCUS, (0, 0, 171, 85), 48, (45, 20), 144)
face("disabled-high-contrast", FLAT | CAPTION, 2, DISABLED, (0, 0, 142, 71), 40, (38, 16), 120, 1)
face("checked-no-caption", CHECK_MODE | CHECKED | MARK | FLAT, 0, FOCUS, (0, 0, 50, 30), 200,
     (0, 0), 96)


def dialog_answer(name, multiple, paths):
    write("dialog_answer", name, u8(multiple) + b"\xff".join(paths))


dialog_answer("one-file", 0, [b"C:\\Docs\\a.txt"])
dialog_answer("three-files", 1, [b"C:\\Docs\\a.txt", b"C:\\Docs\\b.txt", b"C:\\Docs\\c.txt"])
dialog_answer("drive-root", 1, [b"C:\\a", b"C:\\b"])
dialog_answer("other-folders", 1, [b"C:\\Doc\\a", b"C:\\Docs\\b", b"\\\\srv\\s\\c"])
dialog_answer("not-pairs", 1, [b"Text", b"*.txt", b"All"])
dialog_answer("wide-letter", 1, [b"C:\\\xfe\\a", b"C:\\\xfe\\b"])


def scheme(name, which, colours, style=4, g=8, highlight=20, colouring=5, tint=(55, 55, 255)):
    write("scheme_colours", name, u8(which) + b"".join(bytes(c) for c in colours) +
          u8(style) + u8(g) + u8(highlight) + u8(colouring) + bytes(tint))


CLASSIC = [(240, 240, 240), (0, 0, 0), (109, 109, 109), (255, 255, 255), (0, 0, 0),
           (0, 120, 215), (255, 255, 255), (0, 102, 204), (160, 160, 160), (255, 255, 255)]
HC_BLACK = [(0, 0, 0), (255, 255, 255), (63, 242, 63), (0, 0, 0), (255, 255, 255),
            (26, 235, 255), (0, 0, 0), (255, 255, 0), (128, 128, 128), (255, 255, 255)]
HC_DIM = [(0, 0, 0), (255, 255, 255), (64, 64, 64), (0, 0, 0), (255, 255, 255),
          (0, 0, 128), (255, 255, 255), (0, 0, 255), (128, 128, 128), (255, 255, 255)]
scheme("classic-demo", 0, CLASSIC)
scheme("high-contrast-black", 1, HC_BLACK)
scheme("high-contrast-dim-colours", 1, HC_DIM)
scheme("dark-demo", 2, CLASSIC)
scheme("dark-white-tint-full", 2, CLASSIC, colouring=100, tint=(255, 255, 255))
