"""Building blocks for the view-template generators (tools/*-views.py): nodes, rects, images, texts and
the writer that puts a template under assets/Resources/Prefabs/UI.

A template is plain JSON: a node has a name, a rect, a list of components and optional children. These
helpers keep every generator writing the same keys in the same order, so a template's text only changes
when its content does.
"""
import json
import pathlib

REPO = pathlib.Path(__file__).resolve().parent.parent
ROOT = REPO / "assets" / "Resources" / "Prefabs" / "UI"
UI = "Textures/_Atlas/UI/"
WHITE = "#FFFFFF"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0, top=None, bottom=None, whole=False):
    """Fills the parent less `inset` on each side; `top` and `bottom` override it for those edges.
    `whole` writes the vertical offset as an integer (0 rather than 0.0), as some templates have it."""
    t = inset if top is None else top
    b = inset if bottom is None else bottom
    y = round((b - t) / 2) if whole else (b - t) / 2
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, y], "sizeDelta": [-2 * inset, -(t + b)]}


def node(name, r, components=(), children=(), active=True, template=None, scale=None):
    """`template` makes the node an instance of another template; `scale` scales it evenly."""
    n = {"name": name}
    if template:
        n["template"] = template
    if not active:
        n["active"] = False
    if scale is not None:
        r = dict(r, scale=[scale, scale])
    n["rect"] = r
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(sprite, color=WHITE, sliced=False, raycast=False, aspect=False, atlas=UI):
    c = {"type": "Image", "sprite": atlas + sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value, size, color=WHITE, bold=True, align="MiddleCenter", rich=False, spacing=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if rich:
        c["supportRichText"] = True
    if spacing:
        c["lineSpacing"] = spacing
    return c


def button():
    return {"type": "Button", "interactable": True}


def label(name, value, size, r=None, active=True, **kw):
    """A node holding only a text; it fills its parent unless given a rect."""
    return node(name, r or stretch(), [text(value, size, **kw)], active=active)


def sprite_button(name, value, r, sprite="button_green", font=36, extra=(), children=(), active=True, caption="Text",
                  caption_rect=None):
    """A sliced sprite that takes clicks, captioned `value`; `extra` components follow the Button and
    `children` come before the caption."""
    return node(name, r, [image(sprite, sliced=True, raycast=True), button(), *extra],
                [*children, label(caption, value, font, caption_rect)], active=active)


def icon_button(name, sprite, r, active=True):
    return node(name, r, [image(sprite, raycast=True, aspect=True), button()], active=active)


def write(path, view):
    """Writes `view` to `path` under ROOT, only when the file's text changes."""
    target = ROOT / path
    content = json.dumps(view, indent=2, ensure_ascii=False) + "\n"
    if target.exists() and target.read_text(encoding="utf-8") == content:
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(content, encoding="utf-8")
    print("wrote", target.relative_to(REPO))
