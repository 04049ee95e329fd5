#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of the running program, over AT-SPI (python3-pyatspi).

  zugangsbaum.py baum CAPTION     the window's accessible objects, one a line:
                                  depth, role, name, description, "fokus" when focused
  zugangsbaum.py lauschen SEKUNDEN  prints "bereit", then for that long the changes a
                                  reader speaks: "name" (a name changed) and "fokus"
                                  (an object got the focus), each with role and name

Fields are separated by tabs.
"""
import sys

import pyatspi
from gi.repository import GLib


def zeile(*felder):
    print('\t'.join(str(f).replace('\t', ' ').replace('\n', ' ') for f in felder), flush=True)


def baum(caption):
    def gehen(obj, tiefe):
        fokus = 'fokus' if obj.getState().contains(pyatspi.STATE_FOCUSED) else ''
        zeile(tiefe, obj.getRoleName(), obj.name, obj.description, fokus)
        for i in range(obj.childCount):
            kind = obj.getChildAtIndex(i)
            if kind is not None:
                gehen(kind, tiefe + 1)

    desktop = pyatspi.Registry.getDesktop(0)
    for a in range(desktop.childCount):
        app = desktop.getChildAtIndex(a)
        for w in range(app.childCount if app else 0):
            fenster = app.getChildAtIndex(w)
            if fenster is not None and fenster.name == caption:
                gehen(fenster, 0)


def lauschen(sekunden):
    def name(ereignis):
        zeile('name', ereignis.source.getRoleName(), ereignis.source.name)

    def fokus(ereignis):
        if ereignis.detail1 == 1:
            zeile('fokus', ereignis.source.getRoleName(), ereignis.source.name)

    pyatspi.Registry.registerEventListener(name, 'object:property-change:accessible-name')
    pyatspi.Registry.registerEventListener(fokus, 'object:state-changed:focused')
    GLib.timeout_add(int(sekunden * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: zeile('bereit') or False)
    pyatspi.Registry.start()


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == 'baum':
        baum(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == 'lauschen':
        lauschen(float(sys.argv[2]))
    else:
        sys.exit(__doc__)
