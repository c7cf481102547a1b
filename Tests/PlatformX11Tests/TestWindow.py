#!/usr/bin/python3
"""A plain X11 client for the workspace tests: one top-level window with the WM_CLASS, process id,
GTK application id, window type and state the test asks for. It prints the window id once the
window is mapped and exits when the window manager asks it to close (unless told to ignore that)."""

import argparse
import ctypes
import os
import sys

parser = argparse.ArgumentParser()
parser.add_argument("--instance", required=True)
parser.add_argument("--class", dest="klass", required=True)
parser.add_argument("--gtk-id")
parser.add_argument("--type", default="NORMAL")
parser.add_argument("--fullscreen", action="store_true")
parser.add_argument("--ignore-close", action="store_true")
parser.add_argument("--no-pid", action="store_true")
parser.add_argument("--no-class", action="store_true")
parser.add_argument("--leader", action="store_true",
                    help="the class and process id go on an unmapped client leader instead")
args = parser.parse_args()

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                              ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x.XSetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")


def atom(name):
    return x.XInternAtom(display, name.encode(), 0)


def set_longs(window, prop, kind, values):
    data = (ctypes.c_long * len(values))(*values)
    x.XChangeProperty(display, window, atom(prop), atom(kind), 32, 0, data, len(values))


def set_bytes(window, prop, kind, raw):
    data = ctypes.create_string_buffer(raw, len(raw))
    x.XChangeProperty(display, window, atom(prop), atom(kind), 8, 0, data, len(raw))


window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 200, 120, 0, 0, 0xffffff)
named = window
if args.leader:
    named = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    set_longs(window, "WM_CLIENT_LEADER", "WINDOW", [named])
if not args.no_class:
    set_bytes(named, "WM_CLASS", "STRING", args.instance.encode() + b"\0" + args.klass.encode() + b"\0")
set_bytes(window, "WM_NAME", "STRING", args.instance.encode())
if not args.no_pid:
    set_longs(named, "_NET_WM_PID", "CARDINAL", [os.getpid()])
if args.gtk_id:
    set_bytes(window, "_GTK_APPLICATION_ID", "UTF8_STRING", args.gtk_id.encode())
set_longs(window, "_NET_WM_WINDOW_TYPE", "ATOM", [atom("_NET_WM_WINDOW_TYPE_" + args.type)])
if args.fullscreen:
    set_longs(window, "_NET_WM_STATE", "ATOM", [atom("_NET_WM_STATE_FULLSCREEN")])
delete = ctypes.c_ulong(atom("WM_DELETE_WINDOW"))
x.XSetWMProtocols(display, window, ctypes.byref(delete), 1)
STRUCTURE_NOTIFY = 1 << 17
x.XSelectInput(display, window, STRUCTURE_NOTIFY)
x.XMapWindow(display, window)
x.XFlush(display)

MAP_NOTIFY, CLIENT_MESSAGE = 19, 33
event = (ctypes.c_long * 24)()
while True:
    x.XNextEvent(display, event)
    kind = ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0]
    if kind == MAP_NOTIFY:
        print(window, flush=True)
    elif kind == CLIENT_MESSAGE and event[7] == delete.value and not args.ignore_close:
        sys.exit(0)
