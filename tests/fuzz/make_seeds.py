#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into tests/fuzz/corpus/.

The seeds are committed; run this again only to change them. Inputs are cut at the byte
0x1e into files (and, for the program target, the keys last), as fuzz_support.h says.
"""

import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = b"\x1e"

# The extended keys of the key-name table (tests/support/key_names.h), in its order:
# byte 0x80 + i is NAMED[i]. tests/fuzz/byte_form_test.cpp compares the two.
NAMED = ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
         "C-F1", "C-F2", "C-F3", "C-F4", "Up", "Down", "Left", "Right",
         "PgUp", "PgDn", "Home", "End", "Ins", "Del", "F11"]
SINGLE = {"Enter": b"\r", "BS": b"\b", "Esc": b"\x1b", "lt": b"<"}


def keys(script):
    """The byte form of a key script written like the tests' ones: 12<Enter><F4>y."""
    out = bytearray()
    i = 0
    while i < len(script):
        if script[i] == "<" and ">" in script[i:]:
            end = script.index(">", i)
            name = script[i + 1:end]
            i = end + 1
            if name in NAMED:
                out.append(0x80 + NAMED.index(name))
            elif name in SINGLE:
                out += SINGLE[name]
            elif name.startswith("Scan"):
                out += bytes([0, int(name[4:])])
            else:
                raise ValueError(name)
        else:
            out += script[i].encode("latin-1")
            i += 1
    return bytes(out)


def amount(cents):
    whole, frac = divmod(abs(cents), 100)
    text = (f"{whole:,}" if whole else "") + f".{frac:02d}"
    text = text.rjust(9)
    return f"<{text}>" if cents < 0 else text


def checks(n, first=101, next_number=None, balance="", eol="\r\n"):
    nxt = next_number if next_number is not None else str(first + n).rjust(4)
    lines = [f'"{nxt}"', f'"{balance}"']
    lines += [f'"{str(first + k).rjust(4)}","{amount(100 + k * 3719 % 99900)}"' for k in range(n)]
    return ("".join(line + eol for line in lines)).encode("latin-1")


def amounts(n, base=2000, step=500):
    return "".join(f'"{amount(base + step * k)}"\r\n' for k in range(n)).encode("latin-1")


HELP = b"".join(b"Help line %d\r\n" % k for k in range(1, 131))
CFG = b"7,0,3,11\r\n"

FILES = {
    "empty": [b""],
    "typical": [checks(3, balance="  1,234.56"), amounts(2), amounts(2, 90000), CFG],
    "full": [checks(200), amounts(20), amounts(20, 150000, 1234), CFG],
    "over_capacity": [checks(250), amounts(30), amounts(30), CFG],
    "lf_unquoted": [b'" 104"\n"    10.00"\n 101,   12.50\n"102","  1,234.56"\n"103\n',
                    b"   5.00\n\"   7.25\"\n", b"", b"1,15,2,14\n"],
    "garbage": [bytes(range(256)) * 2, b"\x00\x00\x00\"\x00\r\n", b"\xff\xfe\x1a\x1a",
                b"\x00,\x00,\x00,\x00"],
    "settings_odd": [checks(1), b"", b"", b"blue,99999999999,-3,1.5\r\n"],
    "wide_amounts": [b'"9999"\r\n"999999999999"\r\n"9999","123456789012"\r\n'
                     b'"12345","-99999999.99"\r\n', b'"999999999999"\r\n', b'"1,000,000.00"\r\n',
                     b"15,15,7,15\r\n"],
    "quotes_inside": [b'"12"3"\r\n"a,b"\r\n"1\r\n2","3"\r\n"""""","x"\r\n', b'"\r\n",\r\n',
                      b',,,,\r\n', b"\r\n"],
    "full_next_blank": [checks(200, next_number="    "), amounts(20), amounts(20), CFG],
}

PROGRAM = {
    "type_and_tick": ("empty", "1250<Enter>999<Enter><F2>2000<Enter>35<Down><F3>150000<Enter>"
                      "<F4>y<Down>y<F5>y<F6>n<F9><Esc><Esc>y"),
    "edit_full": ("full", "<Del><Ins>77<Enter><End><PgUp><PgDn><Home><Left><BS><BS><Down>"
                  "<Right><Right>12<Up><F2><Del><Ins>5<Enter><F3><End><Home>"),
    "windows": ("typical", "<F7>500<Down>25<Down>1000<Down>123456<Up><F8><C-F1><C-F2><C-F3>"
                "<C-F4><F2><F9><F10><PgDn><Enter><PgUp>x<Esc><F1><Esc>n"),
    "ends_in_quit_box": ("typical", "12<Esc>"),
    "ends_in_help": ("full", "<F10><PgDn>"),
    "odd_keys": ("garbage", "<Scan104><Scan0><Scan255>abc\x01\x02\x7f<F8><Left><Esc><F10>"
                 "<Esc><F7><F7><Esc>"),
    "page_walk": ("over_capacity", "<PgUp><PgUp><PgUp><PgUp><PgUp><End><Down><Down><Up>"
                  "<F4><Down><Down>y<F1><End>1<Enter>"),
    "next_blank": ("full_next_blank", "<F1><Del><F1>4<Enter><Esc>Y"),
}

DECODER = {
    "xterm_keys": b"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOB\x1b[H\x1b[F\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
    "function_keys": b"\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
    "ctrl_function": b"\x1b[1;5P\x1b[1;5Q\x1b[1;5R\x1b[1;5S\x1b[11;5~\x1b[12;5~\x1b[13;5~\x1b[14;5~",
    "linux_console": b"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E\x1b[1~\x1b[4~",
    "lone_esc": b"\x1b" + SEP + b"\x1b" + SEP + b"a\x1b" + SEP + b"[A",
    "alt_and_utf8": b"\x1b\x1b[A\x1bx\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xc3" + SEP + b"\xa9",
    "foreign": b"\x1b[?1;2c\x1b[<0;10;5M\x1b[M !!\x1b[200~paste\x1b[201~\x1b]0;title\x07",
    "control": b"\r\n\x7f\x08\t\x00\x03\x1a 09azAZ",
}


def write(folder, name, data):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


def main():
    for folder in ("loader", "program", "key_decoder"):
        shutil.rmtree(os.path.join(HERE, "corpus", folder), ignore_errors=True)
    for name, files in FILES.items():
        write("loader", name, SEP.join(files))
    for name, (files, script) in PROGRAM.items():
        pieces = (FILES[files] + [b""] * 5)[:4] + [HELP, keys(script)]
        write("program", name, SEP.join(pieces))
    for name, data in DECODER.items():
        write("key_decoder", name, data)


if __name__ == "__main__":
    main()
