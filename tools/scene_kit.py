"""Small builders shared by the scene generators: an object of the scene file format and a UI
component with its box on the 1280 x 720 canvas."""

WHITE = [0.96, 0.96, 0.98, 1.0]


def ui(kind, anchor="Center", x=0, y=0, w=100, h=100, color=WHITE, **fields):
    c = {"type": kind, "anchor": anchor, "x": x, "y": y, "width": w, "height": h, "color": color}
    c.update(fields)
    return c


def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o
