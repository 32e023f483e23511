#!/usr/bin/python3
"""Draws the card atlas and the icon atlas.

  assets/atlas/card.png + card.json  the seven card frames, one look per family of item types
  assets/atlas/icon.png + icon.json  one picture per `res` of Item.csv and BagPrice.csv
  assets/atlas/ui.png + ui.json      buttons, panel, pause/play, bars, sale zone, effects, table cloth

Everything is drawn procedurally with Pillow and the Noto Serif CJK font of the system, so the
pictures can be regenerated whenever the tables change: /usr/bin/python3 tools/make_atlas.py
"""
import colorsys
import csv
import json
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "assets", "data")
OUT = os.path.join(ROOT, "assets", "atlas")
SERIF = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
SS = 4  # supersampling factor: draw big, scale down for smooth edges

CARD_W, CARD_H = 220, 260
ICON = 128


def sc_index(path):
    """Index of the Simplified Chinese face in a CJK collection, found by its name table."""
    from fontTools.ttLib import TTCollection
    for k, face in enumerate(TTCollection(path).fonts):
        names = [n.toUnicode() for n in face["name"].names if n.nameID in (1, 4)]
        if any(" SC" in n for n in names):
            return k
    return 0


FONT_INDEX = sc_index(SERIF)


def font(px):
    return ImageFont.truetype(SERIF, px, index=FONT_INDEX)


def hexrgb(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def mix(a, b, t):
    return tuple(int(round(a[k] + (b[k] - a[k]) * t)) for k in range(len(a)))


def vgradient(w, h, top, bottom):
    g = Image.new("RGBA", (1, h))
    for y in range(h):
        g.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return g.resize((w, h))


def radial(w, h, inner, outer, cx=0.5, cy=0.42):
    img = Image.new("RGBA", (w, h))
    px = img.load()
    r = math.hypot(max(cx, 1 - cx) * w, max(cy, 1 - cy) * h)
    for y in range(h):
        for x in range(w):
            t = min(1.0, math.hypot(x - cx * w, y - cy * h) / r)
            px[x, y] = mix(inner, outer, t * t)
    return img


def mask_round(w, h, rad):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle([0, 0, w - 1, h - 1], rad, fill=255)
    return m


def overlay(img, draw_fn):
    """Draws with draw_fn on a clear layer and blends it over img (ImageDraw itself replaces pixels)."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    draw_fn(ImageDraw.Draw(layer))
    img.alpha_composite(layer)


def grain(img, amount, seed):
    """Paper grain: faint random speckles, so flat fills do not look plastic."""
    rnd = random.Random(seed)
    noise = Image.new("L", img.size)
    px = noise.load()
    for y in range(img.size[1]):
        for x in range(img.size[0]):
            px[x, y] = 128 + int(rnd.gauss(0, amount))
    noise = noise.filter(ImageFilter.GaussianBlur(0.6))
    dark = Image.new("RGBA", img.size, (0, 0, 0, 255))
    light = Image.new("RGBA", img.size, (255, 255, 255, 255))
    out = img.copy()
    out = Image.composite(light, out, noise.point(lambda v: max(0, v - 128) * 2 // 3))
    out = Image.composite(dark, out, noise.point(lambda v: max(0, 128 - v) * 2 // 3))
    out.putalpha(img.getchannel("A"))
    return out


# ------------------------------------------------------------------ card frames
CARD_LOOKS = {
    #        border     fill top   fill bottom  accent     plate      window
    "card1": ("#5E3E22", "#F1E3C2", "#D9C193", "#A5793A", "#FBF3DE", "#E8D6AE"),  # parchment: humans
    "card2": ("#29464C", "#CFE0DA", "#93B5AC", "#3F726B", "#EEF5F1", "#BBD2CB"),  # jade stone: materials
    "card3": ("#2D5424", "#DDEDC0", "#A2C97C", "#4F8A3A", "#F4F9E8", "#C9E0A8"),  # green: food
    "card4": ("#553519", "#E6CB9E", "#B98C57", "#7A5228", "#F8EBD3", "#D8BB8C"),  # wood: places, tools
    "card7": ("#140606", "#7C2020", "#2E0A0A", "#C9A24A", "#EAD6B4", "#5E1E18"),  # red-black: beasts
    "card8": ("#35204F", "#E0D2F0", "#A487C9", "#C9A24A", "#F6F0FB", "#C9B5E2"),  # violet: elixirs
    "card9": ("#1D3A5C", "#D3E4F5", "#8CAED6", "#C9A24A", "#F1F6FC", "#B7CDE8"),  # azure: visitors
}


def cloud_corner(d, x, y, s, sx, sy, color, width):
    """A small cloud curl ornament in a corner, mirrored by sx, sy."""
    for k, r in enumerate((s, s * 0.62, s * 0.34)):
        cx = x + sx * (s - r * 0.2) * (1 if k == 0 else 0.9)
        cy = y + sy * (s - r)
        d.arc([cx - r, cy - r, cx + r, cy + r], 0, 360, fill=color, width=width)
    d.line([x, y + sy * s * 2.2, x, y], fill=color, width=width)
    d.line([x, y, x + sx * s * 2.2, y], fill=color, width=width)


def draw_card(name):
    border, top, bottom, accent, plate, window = (hexrgb(c) for c in CARD_LOOKS[name])
    W, H = CARD_W * SS, CARD_H * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    # body
    body = vgradient(W, H, top, bottom)
    body = grain(body.resize((CARD_W, CARD_H)), 7, hash(name) & 0xFFFF).resize((W, H), Image.BICUBIC)
    img.paste(border, [0, 0, W, H], mask_round(W, H, 18 * SS))
    inset = 7 * SS
    img.paste(body.crop((inset, inset, W - inset, H - inset)), (inset, inset),
              mask_round(W - 2 * inset, H - 2 * inset, 13 * SS))
    d = ImageDraw.Draw(img)
    # fine inner line in the accent colour
    d.rounded_rectangle([12 * SS, 12 * SS, W - 12 * SS, H - 12 * SS], 10 * SS, outline=accent, width=int(1.5 * SS))
    # title plate (the name label sits at y 16..56)
    px0, py0, px1, py1 = 20 * SS, 17 * SS, W - 20 * SS, 55 * SS
    overlay(img, lambda o: o.rounded_rectangle([px0, py0 + 2 * SS, px1, py1 + 2 * SS], 8 * SS,
                                               fill=mix(border, (0, 0, 0, 255), 0.3)[:3] + (90,)))
    d.rounded_rectangle([px0, py0, px1, py1], 8 * SS, fill=plate, outline=accent, width=2 * SS)
    for sx in (px0 - 2 * SS, px1 + 2 * SS):  # little diamonds on the plate's ends
        cy = (py0 + py1) // 2
        r = 5 * SS
        d.polygon([(sx, cy - r), (sx + r, cy), (sx, cy + r), (sx - r, cy)], fill=accent)
    # picture window (the item picture sits at about y 64..188)
    wx0, wy0, wx1, wy1 = 24 * SS, 62 * SS, W - 24 * SS, 192 * SS
    win = radial(wx1 - wx0, wy1 - wy0, mix(window, (255, 255, 255, 255), 0.35), window)
    img.paste(win, (wx0, wy0), mask_round(wx1 - wx0, wy1 - wy0, 10 * SS))
    d.rounded_rectangle([wx0, wy0, wx1, wy1], 10 * SS, outline=mix(accent, border, 0.4), width=2 * SS)
    # corner clouds
    c = accent
    for (x, y, sx, sy) in ((17, 17, 1, 1), (CARD_W - 17, 17, -1, 1), (17, CARD_H - 17, 1, -1),
                           (CARD_W - 17, CARD_H - 17, -1, -1)):
        cloud_corner(d, x * SS, y * SS, 7 * SS, sx, sy, c, int(1.5 * SS))
    # bottom band behind the two number badges, with a central knot
    by = 230 * SS
    d.line([46 * SS, by, W - 46 * SS, by], fill=accent, width=2 * SS)
    r = 7 * SS
    cx = W // 2
    d.polygon([(cx, by - r), (cx + r, by), (cx, by + r), (cx - r, by)], fill=accent, outline=border)
    d.ellipse([cx - 2 * SS, by - 2 * SS, cx + 2 * SS, by + 2 * SS], fill=border)
    return img.resize((CARD_W, CARD_H), Image.LANCZOS)


# ------------------------------------------------------------------ icons
# Key characters where the first character of the name would be ambiguous or weak.
KEY = {
    "灵谷": "谷", "灵鱼": "鱼", "灵米粥": "粥", "烤肉": "烤", "灵鱼汤": "汤", "灵果": "果", "百味灵宴": "宴",
    "灵果酿": "酿", "灵木": "木", "青石砖": "砖", "九叶灵芝": "芝", "灵芝": "灵", "炼气修士": "气",
    "炼虚大能": "虚", "化神尊者": "神", "金丹真人": "金", "飞升真仙": "仙", "飞升仙丹": "升", "化婴丹": "婴",
    "化神丹": "神", "炼虚丹": "虚", "凝金丹": "金", "引气丹": "气", "大乘丹": "乘", "大乘圣者": "乘",
    "合体丹": "合", "渡劫丹": "劫", "渡劫仙尊": "劫", "筑基丹": "基", "筑基修士": "筑", "元婴真君": "婴",
    "合体老祖": "合", "陨铁飞剑": "飞", "玄铁剑": "剑", "玄铁甲": "甲", "龙鳞宝甲": "铠", "龙鳞": "鳞",
    "聚灵泉": "泉", "聚宝灵脉": "脉", "灵兽栏": "栏", "东海龙渊": "渊", "火焰山": "火", "启蒙学堂": "学",
    "乾坤仓": "仓", "储物箱": "箱", "九尾妖狐": "尾", "赤焰狐": "狐", "黑熊精": "熊", "青鳞蟒": "蟒",
    "火云豹": "豹", "玄水蛟": "蛟", "云游仙人": "仙", "紫灵参": "参", "悟道花": "悟", "龙血草": "血",
    "清心草": "清", "止血草": "止", "玄铁": "玄", "火晶": "晶", "铁锭": "锭", "铁矿": "矿", "木板": "板",
    "妖丹": "妖", "野狼": "狼", "野猪": "猪", "石斧": "斧", "石镐": "镐", "灵木": "灵", "灵田": "田", "山林": "林", "矿洞": "洞", "深山": "山", "秘境": "秘", "稚童": "童",
    "人类": "人", "凡人": "凡", "兽肉": "肉", "兽皮": "皮", "兽骨": "骨", "野果": "野", "干粮": "粮",
}


JADE = {"玉璞": "#A3AE98", "青玉": "#5FAF8F", "白玉": "#E9E6D6", "血玉": "#C24A3E", "紫玉": "#8C5BB8",
        "仙玉": "#E6CF78"}


def key_char(name):
    return KEY.get(name, name[0])


def hue_of(text, base, spread):
    """A hue near `base` (0..1) that differs per item, so icons of one family still differ."""
    h = sum(ord(c) * (k + 7) for k, c in enumerate(text)) % 1000 / 1000.0
    return (base + (h - 0.5) * spread) % 1.0


def hsv(h, s, v, a=255):
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return (int(r * 255), int(g * 255), int(b * 255), a)


def glyph(d, cx, cy, ch, px, fill, stroke=None, sw=0):
    f = font(px)
    d.text((cx, cy), ch, font=f, fill=fill, anchor="mm", stroke_width=sw, stroke_fill=stroke)


def polygon(cx, cy, r, n, rot=0.0, jag=0.0):
    pts = []
    for k in range(n * (2 if jag else 1)):
        a = rot + 2 * math.pi * k / (n * (2 if jag else 1))
        rr = r * (1 - jag) if jag and k % 2 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def shadowed(base, shape_fn, blur=3):
    """Draws a soft drop shadow of the shape, then the shape itself."""
    S = base.size[0]
    sh = Image.new("L", base.size, 0)
    shape_fn(ImageDraw.Draw(sh), 255, (0, 3 * SS))
    sh = sh.filter(ImageFilter.GaussianBlur(blur * SS))
    shadow = Image.new("RGBA", base.size, (30, 18, 8, 255))
    base.paste(shadow, (0, 0), sh.point(lambda v: v * 90 // 255))
    return S


def icon_for(item_type, name, extra):
    S = ICON * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = S / 2
    ch = key_char(name)
    R = S * 0.42

    def shadow(fn):
        m = Image.new("L", (S, S), 0)
        fn(ImageDraw.Draw(m), 255, 3 * SS)
        m = m.filter(ImageFilter.GaussianBlur(3 * SS))
        img.paste(Image.new("RGBA", (S, S), (25, 15, 5, 255)), (0, 0), m.point(lambda v: v * 100 // 255))

    if item_type == 101:  # humans: a round medallion whose colour climbs with the realm
        realm = extra  # 0 child/placeholder, 1.. realms
        t = min(1.0, realm / 11.0)
        ring = hsv(0.09 + 0.68 * t, 0.55 + 0.2 * t, 0.55 + 0.35 * t)
        face = hsv(0.10 + 0.68 * t, 0.18, 0.97)
        shadow(lambda m, f, o: m.ellipse([c - R, c - R + o, c + R, c + R + o], fill=f))
        d.ellipse([c - R, c - R, c + R, c + R], fill=ring)
        d.ellipse([c - R * 0.82, c - R * 0.82, c + R * 0.82, c + R * 0.82], fill=face,
                  outline=mix(ring, (0, 0, 0, 255), 0.3), width=int(1.5 * SS))
        for k in range(max(1, realm)):  # one bead per realm on the ring
            a = -math.pi / 2 + 2 * math.pi * k / 11
            bx, by = c + R * 0.91 * math.cos(a), c + R * 0.91 * math.sin(a)
            d.ellipse([bx - 3 * SS, by - 3 * SS, bx + 3 * SS, by + 3 * SS], fill=(255, 246, 210, 255))
        glyph(d, c, c + 2 * SS, ch, int(R * 1.15), mix(ring, (0, 0, 0, 255), 0.45))
    elif item_type == 301:  # food: a warm bowl with steam
        h = hue_of(name, 0.08, 0.12)
        bowl = hsv(h, 0.55, 0.85)
        shadow(lambda m, f, o: m.chord([c - R, c - R * 0.7 + o, c + R, c + R * 0.95 + o], 0, 180, fill=f))
        d.chord([c - R, c - R * 0.7, c + R, c + R * 0.95], 0, 180, fill=bowl)
        d.ellipse([c - R, c - R * 0.02 - R * 0.16, c + R, c + R * 0.16 + R * 0.02 - R * 0.02],
                  fill=hsv(h, 0.35, 0.98), outline=mix(bowl, (0, 0, 0, 255), 0.35), width=2 * SS)
        d.rectangle([c - R * 0.35, c + R * 0.9, c + R * 0.35, c + R], fill=mix(bowl, (0, 0, 0, 255), 0.25))
        for k, x in enumerate((-0.35, 0, 0.35)):  # steam
            pts = [(c + R * x + math.sin(j / 3 + k) * 5 * SS, c - R * 0.35 - j * 4 * SS) for j in range(8)]
            d.line(pts, fill=(255, 255, 255, 190), width=int(2.5 * SS), joint="curve")
        glyph(d, c, c + R * 0.42, ch, int(R * 0.78), (255, 250, 235, 255), mix(bowl, (0, 0, 0, 255), 0.5), 2 * SS)
    elif item_type == 2:  # materials: a faceted stone hexagon
        h = hue_of(name, 0.07, 0.25)
        col = hsv(h, 0.35, 0.70)
        pts = polygon(c, c, R, 6, math.pi / 6)
        shadow(lambda m, f, o: m.polygon([(x, y + o) for x, y in pts], fill=f))
        d.polygon(pts, fill=col)
        inner = polygon(c, c, R * 0.78, 6, math.pi / 6)
        d.polygon(inner, fill=mix(col, (255, 255, 255, 255), 0.25))
        for (x0, y0), (x1, y1) in zip(pts, inner):
            d.line([x0, y0, x1, y1], fill=mix(col, (0, 0, 0, 255), 0.2), width=SS)
        glyph(d, c, c + 2 * SS, ch, int(R * 1.0), mix(col, (0, 0, 0, 255), 0.6))
    elif item_type == 302:  # herbs: a leaf
        h = hue_of(name, 0.30, 0.18)
        col = hsv(h, 0.60, 0.72)
        leaf = Image.new("RGBA", (S, S), (0, 0, 0, 0))
        ld = ImageDraw.Draw(leaf)
        ld.ellipse([c - R * 0.62, c - R, c + R * 0.62, c + R], fill=col)
        ld.line([c, c - R * 0.9, c, c + R * 0.95], fill=mix(col, (0, 0, 0, 255), 0.3), width=2 * SS)
        leaf = leaf.rotate(-30, resample=Image.BICUBIC, center=(c, c))
        m = leaf.getchannel("A").filter(ImageFilter.GaussianBlur(3 * SS))
        img.paste(Image.new("RGBA", (S, S), (25, 15, 5, 255)), (0, 3 * SS), m.point(lambda v: v * 100 // 255))
        img.alpha_composite(leaf)
        d = ImageDraw.Draw(img)
        d.ellipse([c - R * 0.5, c - R * 0.5, c + R * 0.5, c + R * 0.5], fill=(250, 248, 230, 255),
                  outline=mix(col, (0, 0, 0, 255), 0.3), width=2 * SS)
        glyph(d, c, c + 2 * SS, ch, int(R * 0.78), mix(col, (0, 0, 0, 255), 0.5))
    elif item_type == 303:  # pills: a glossy sphere on a gold cloud stand
        k = extra
        col = hsv((0.02 + 0.075 * k) % 1.0, 0.65, 0.85)
        shadow(lambda m, f, o: m.ellipse([c - R * 0.8, c - R * 0.85 + o, c + R * 0.8, c + R * 0.75 + o], fill=f))
        sphere = radial(int(R * 1.6), int(R * 1.6), mix(col, (255, 255, 255, 255), 0.6), mix(col, (0, 0, 0, 255), 0.3),
                        0.35, 0.3)
        m = Image.new("L", sphere.size, 0)
        ImageDraw.Draw(m).ellipse([0, 0, sphere.size[0] - 1, sphere.size[1] - 1], fill=255)
        img.paste(sphere, (int(c - R * 0.8), int(c - R * 0.85)), m)
        d = ImageDraw.Draw(img)
        overlay(img, lambda o: o.ellipse([c - R * 0.45, c - R * 0.65, c - R * 0.15, c - R * 0.4],
                                         fill=(255, 255, 255, 170)))
        gold = hexrgb("#D6AE4E")
        d.chord([c - R * 0.9, c + R * 0.55, c + R * 0.9, c + R * 1.05], 180, 360, fill=gold)
        glyph(d, c, c - R * 0.05, ch, int(R * 0.8), (255, 250, 235, 255), mix(col, (0, 0, 0, 255), 0.5), 2 * SS)
    elif item_type == 401:  # jade: a bi disc in the stone's own colour
        col = hexrgb(JADE.get(name, "#7FB89A"))
        shadow(lambda m, f, o: m.ellipse([c - R, c - R + o, c + R, c + R + o], fill=f))
        disc = radial(int(2 * R), int(2 * R), mix(col, (255, 255, 255, 255), 0.5), mix(col, (0, 0, 0, 255), 0.15))
        m = Image.new("L", disc.size, 0)
        md = ImageDraw.Draw(m)
        md.ellipse([0, 0, 2 * R - 1, 2 * R - 1], fill=255)
        img.paste(disc, (int(c - R), int(c - R)), m)
        d = ImageDraw.Draw(img)
        d.ellipse([c - R * 0.97, c - R * 0.97, c + R * 0.97, c + R * 0.97], outline=mix(col, (0, 0, 0, 255), 0.3),
                  width=2 * SS)
        for a in range(0, 360, 30):  # carved grain dots
            x, y = c + R * 0.8 * math.cos(math.radians(a)), c + R * 0.8 * math.sin(math.radians(a))
            d.ellipse([x - 2 * SS, y - 2 * SS, x + 2 * SS, y + 2 * SS], fill=mix(col, (0, 0, 0, 255), 0.2))
        glyph(d, c, c + 2 * SS, ch, int(R * 0.95), mix(col, (0, 0, 0, 255), 0.55))
    elif item_type == 201:  # tools and buildings: a vermilion seal stamp
        red = hexrgb("#B8322A")
        r = R * 0.92
        shadow(lambda m, f, o: m.rounded_rectangle([c - r, c - r + o, c + r, c + r + o], 10 * SS, fill=f))
        d.rounded_rectangle([c - r, c - r, c + r, c + r], 10 * SS, fill=(246, 236, 214, 255), outline=red,
                            width=int(5 * SS))
        d.rounded_rectangle([c - r * 0.8, c - r * 0.8, c + r * 0.8, c + r * 0.8], 6 * SS, outline=red, width=2 * SS)
        glyph(d, c, c + 2 * SS, ch, int(r * 1.25), red)
        # worn ink: punch a few speckles out of the stamp
        rnd = random.Random(name)
        for _ in range(40):
            x, y = c + rnd.uniform(-r * 0.92, r * 0.92), c + rnd.uniform(-r * 0.92, r * 0.92)
            s = rnd.uniform(0.6, 1.6) * SS
            d.ellipse([x - s, y - s, x + s, y + s], fill=(246, 236, 214, 255))
    elif item_type == 10:  # places: mountains behind a round window
        h = hue_of(name, 0.45, 0.5)
        sky = hsv(h, 0.25, 0.95)
        shadow(lambda m, f, o: m.ellipse([c - R, c - R + o, c + R, c + R + o], fill=f))
        scene = vgradient(int(2 * R), int(2 * R), sky, mix(sky, (255, 255, 255, 255), 0.5))
        sd = ImageDraw.Draw(scene)
        far = hsv(h, 0.35, 0.62)
        near = hsv((h + 0.05) % 1, 0.5, 0.42)
        w = 2 * R
        sd.polygon([(0, w * 0.75), (w * 0.28, w * 0.38), (w * 0.5, w * 0.62), (w * 0.72, w * 0.3), (w, w * 0.7),
                    (w, w), (0, w)], fill=far)
        sd.polygon([(0, w * 0.9), (w * 0.35, w * 0.6), (w * 0.6, w * 0.85), (w * 0.85, w * 0.65), (w, w * 0.8),
                    (w, w), (0, w)], fill=near)
        m = Image.new("L", scene.size, 0)
        ImageDraw.Draw(m).ellipse([0, 0, w - 1, w - 1], fill=255)
        img.paste(scene, (int(c - R), int(c - R)), m)
        d = ImageDraw.Draw(img)
        d.ellipse([c - R, c - R, c + R, c + R], outline=hexrgb("#6B4A2B"), width=int(4 * SS))
        glyph(d, c, c - R * 0.35, ch, int(R * 0.8), (60, 38, 20, 255), (255, 248, 230, 255), 3 * SS)
    elif item_type == 11:  # self-running producers: a swirl of gathered qi
        h = hue_of(name, 0.52, 0.4)
        col = hsv(h, 0.5, 0.8)
        shadow(lambda m, f, o: m.ellipse([c - R, c - R + o, c + R, c + R + o], fill=f))
        d.ellipse([c - R, c - R, c + R, c + R], fill=mix(col, (255, 255, 255, 255), 0.55))
        for k in range(3):
            a0 = k * 120
            d.arc([c - R * 0.85, c - R * 0.85, c + R * 0.85, c + R * 0.85], a0, a0 + 80, fill=col, width=int(6 * SS))
            d.arc([c - R * 0.6, c - R * 0.6, c + R * 0.6, c + R * 0.6], a0 + 60, a0 + 130,
                  fill=mix(col, (0, 0, 0, 255), 0.2), width=int(4 * SS))
        glyph(d, c, c + 2 * SS, ch, int(R * 0.8), mix(col, (0, 0, 0, 255), 0.55))
    elif item_type == 501:  # visitors: a cloud badge
        col = hexrgb("#5C86B8") if extra == 0 else hexrgb("#C9A24A")
        blobs = [(-0.45, 0.1, 0.45), (0.0, -0.2, 0.55), (0.45, 0.1, 0.45), (0.0, 0.3, 0.45)]
        shadow(lambda m, f, o: [m.ellipse([c + R * x - R * r, c + R * y - R * r + o, c + R * x + R * r,
                                           c + R * y + R * r + o], fill=f) for x, y, r in blobs])
        for x, y, r in blobs:
            d.ellipse([c + R * x - R * r, c + R * y - R * r, c + R * x + R * r, c + R * y + R * r],
                      fill=mix(col, (255, 255, 255, 255), 0.55))
        for x, y, r in blobs:
            d.arc([c + R * x - R * r * 0.6, c + R * y - R * r * 0.6, c + R * x + R * r * 0.6, c + R * y + R * r * 0.6],
                  200, 340, fill=col, width=int(3 * SS))
        glyph(d, c, c + R * 0.05, ch, int(R * 0.95), mix(col, (0, 0, 0, 255), 0.45))
    elif item_type == 601:  # beasts: a jagged dark badge with a gold glyph
        h = hue_of(name, 0.0, 0.1)
        col = hsv(h, 0.8, 0.45)
        pts = polygon(c, c, R * 1.05, 9, -math.pi / 2, jag=0.22)
        shadow(lambda m, f, o: m.polygon([(x, y + o) for x, y in pts], fill=f))
        d.polygon(pts, fill=col)
        d.ellipse([c - R * 0.62, c - R * 0.62, c + R * 0.62, c + R * 0.62], fill=(30, 8, 8, 255),
                  outline=hexrgb("#C9A24A"), width=2 * SS)
        glyph(d, c, c + 2 * SS, ch, int(R * 0.85), hexrgb("#E9C46A"))
        for sx in (-1, 1):  # eyes
            d.ellipse([c + sx * R * 0.78 - 3 * SS, c - R * 0.55 - 3 * SS, c + sx * R * 0.78 + 3 * SS,
                       c - R * 0.55 + 3 * SS], fill=hexrgb("#FFD24A"))
    else:  # anything else: a plain parchment seal
        d.ellipse([c - R, c - R, c + R, c + R], fill=(240, 228, 200, 255), outline=(110, 80, 50, 255), width=3 * SS)
        glyph(d, c, c, ch, int(R), (80, 55, 30, 255))
    return img.resize((ICON, ICON), Image.LANCZOS)


PACK_COLORS = ["#B8322A", "#3F7A4A", "#C8741E", "#4F8A3A", "#3A6EA5", "#6B3A8E", "#5A5A66"]


def pack_icon(name, k):
    """A sealed bundle: a wrapped square with the pack's four characters as a seal."""
    S = ICON * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = S / 2
    col = hexrgb(PACK_COLORS[k % len(PACK_COLORS)])
    R = S * 0.42
    m = Image.new("L", (S, S), 0)
    ImageDraw.Draw(m).rounded_rectangle([c - R, c - R + 4 * SS, c + R, c + R + 4 * SS], 14 * SS, fill=255)
    m = m.filter(ImageFilter.GaussianBlur(3 * SS))
    img.paste(Image.new("RGBA", (S, S), (25, 15, 5, 255)), (0, 0), m.point(lambda v: v * 110 // 255))
    body = vgradient(int(2 * R), int(2 * R), mix(col, (255, 255, 255, 255), 0.25), mix(col, (0, 0, 0, 255), 0.2))
    img.paste(body, (int(c - R), int(c - R)), mask_round(int(2 * R), int(2 * R), 14 * SS))
    d = ImageDraw.Draw(img)
    gold = hexrgb("#E2BD5C")
    d.rounded_rectangle([c - R, c - R, c + R, c + R], 14 * SS, outline=gold, width=3 * SS)
    d.line([c - R, c, c + R, c], fill=gold, width=4 * SS)  # ribbon
    d.line([c, c - R, c, c + R], fill=gold, width=4 * SS)
    r = R * 0.62
    d.rounded_rectangle([c - r, c - r, c + r, c + r], 6 * SS, fill=(248, 238, 214, 255), outline=col, width=3 * SS)
    chars = list(name[:4]) + [""] * (4 - len(name[:4]))
    px = int(r * 0.82)
    # read right to left, top to bottom, as a seal does
    for ch, (x, y) in zip(chars, ((0.45, -0.45), (0.45, 0.45), (-0.45, -0.45), (-0.45, 0.45))):
        if ch:
            glyph(d, c + x * r, c + y * r + SS, ch, px, col)
    return img.resize((ICON, ICON), Image.LANCZOS)


# ------------------------------------------------------------------ UI pictures
def lacquer_button(w, h, body, rim):
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    m = mask_round(W, H, H // 2 - SS)
    img.paste(hexrgb(rim), (0, 0), m)
    inner = vgradient(W - 6 * SS, H - 6 * SS, mix(hexrgb(body), (255, 255, 255, 255), 0.22),
                      mix(hexrgb(body), (0, 0, 0, 255), 0.18))
    img.paste(inner, (3 * SS, 3 * SS), mask_round(W - 6 * SS, H - 6 * SS, H // 2 - 4 * SS))
    overlay(img, lambda o: o.rounded_rectangle([7 * SS, 6 * SS, W - 7 * SS, H // 2], H // 4, fill=(255, 255, 255, 38)))
    return img.resize((w, h), Image.LANCZOS)


def scroll_panel(w, h):
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    img.paste(hexrgb("#6B4A2B"), (0, 0), mask_round(W, H, 16 * SS))
    body = vgradient(W - 10 * SS, H - 10 * SS, hexrgb("#F4E6C6"), hexrgb("#E2CB98"))
    img.paste(body, (5 * SS, 5 * SS), mask_round(W - 10 * SS, H - 10 * SS, 12 * SS))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([12 * SS, 12 * SS, W - 12 * SS, H - 12 * SS], 9 * SS, outline=hexrgb("#B08A4A"),
                        width=int(1.5 * SS))
    for (x, y, sx, sy) in ((16, 16, 1, 1), (w - 16, 16, -1, 1), (16, h - 16, 1, -1), (w - 16, h - 16, -1, -1)):
        cloud_corner(d, x * SS, y * SS, 8 * SS, sx, sy, hexrgb("#A5793A"), int(1.5 * SS))
    return img.resize((w, h), Image.LANCZOS)


def round_icon(kind, size=96):
    S = size * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = S / 2
    R = S * 0.46
    d.ellipse([c - R, c - R, c + R, c + R], fill=hexrgb("#C9A24A"))
    d.ellipse([c - R * 0.88, c - R * 0.88, c + R * 0.88, c + R * 0.88], fill=hexrgb("#8E2A22"))
    ink = hexrgb("#F6E7C1")
    if kind == "pause":
        for x in (-0.22, 0.22):
            d.rounded_rectangle([c + (x - 0.1) * R, c - 0.42 * R, c + (x + 0.1) * R, c + 0.42 * R], 3 * SS, fill=ink)
    elif kind == "play":
        d.polygon([(c - 0.28 * R, c - 0.45 * R), (c + 0.48 * R, c), (c - 0.28 * R, c + 0.45 * R)], fill=ink)
    elif kind == "book":
        d.rounded_rectangle([c - 0.5 * R, c - 0.45 * R, c + 0.5 * R, c + 0.45 * R], 4 * SS, fill=ink)
        d.line([c, c - 0.45 * R, c, c + 0.45 * R], fill=hexrgb("#8E2A22"), width=3 * SS)
        for y in (-0.2, 0.0, 0.2):
            for x0 in (-0.4, 0.1):
                d.line([c + x0 * R, c + y * R, c + (x0 + 0.3) * R, c + y * R], fill=hexrgb("#8E2A22"), width=2 * SS)
    elif kind == "close":
        for a, b in (((-0.35, -0.35), (0.35, 0.35)), ((-0.35, 0.35), (0.35, -0.35))):
            d.line([c + a[0] * R, c + a[1] * R, c + b[0] * R, c + b[1] * R], fill=ink, width=int(7 * SS))
    elif kind == "setting":
        d.ellipse([c - 0.45 * R, c - 0.45 * R, c + 0.45 * R, c + 0.45 * R], outline=ink, width=int(7 * SS))
        for k in range(8):
            a = k * math.pi / 4
            d.line([c + 0.45 * R * math.cos(a), c + 0.45 * R * math.sin(a), c + 0.68 * R * math.cos(a),
                    c + 0.68 * R * math.sin(a)], fill=ink, width=int(8 * SS))
    return img.resize((size, size), Image.LANCZOS)


def small_icon(kind, size=48):
    S = size * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = S / 2
    R = S * 0.44
    if kind == "coin":  # a spirit stone: a faceted crystal
        pts = [(c, c - R), (c + R * 0.7, c - R * 0.2), (c + R * 0.45, c + R), (c - R * 0.45, c + R),
               (c - R * 0.7, c - R * 0.2)]
        d.polygon(pts, fill=hexrgb("#5FC3C9"), outline=hexrgb("#1F6E74"))
        d.polygon([(c, c - R), (c + R * 0.25, c), (c, c + R), (c - R * 0.25, c)], fill=hexrgb("#A8ECEE"))
    elif kind == "food":
        d.chord([c - R, c - R * 0.5, c + R, c + R * 0.9], 0, 180, fill=hexrgb("#D9863A"))
        d.ellipse([c - R, c - R * 0.3, c + R, c + R * 0.3], fill=hexrgb("#F4E3B0"), outline=hexrgb("#8A4E1A"),
                  width=2 * SS)
    elif kind == "cards":
        for k, col in enumerate(("#A5793A", "#E9D8B4")):
            o = (k - 0.5) * R * 0.5
            d.rounded_rectangle([c - R * 0.55 + o, c - R * 0.8 + o * 0.5, c + R * 0.45 + o, c + R * 0.8 + o * 0.5],
                                4 * SS, fill=hexrgb(col), outline=hexrgb("#5E3E22"), width=2 * SS)
    return img.resize((size, size), Image.LANCZOS)


def bar(w, h, top, bottom, rim):
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    img.paste(hexrgb(rim), (0, 0), mask_round(W, H, H // 2))
    img.paste(vgradient(W - 4 * SS, H - 4 * SS, hexrgb(top), hexrgb(bottom)), (2 * SS, 2 * SS),
              mask_round(W - 4 * SS, H - 4 * SS, H // 2 - 2 * SS))
    return img.resize((w, h), Image.LANCZOS)


def sale_zone(w=520, h=380):
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    img.paste(hexrgb("#6E4B1E"), (0, 0), mask_round(W, H, 26 * SS))
    img.paste(vgradient(W - 16 * SS, H - 16 * SS, hexrgb("#C99A45"), hexrgb("#9C6E2A")), (8 * SS, 8 * SS),
              mask_round(W - 16 * SS, H - 16 * SS, 20 * SS))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([26 * SS, 26 * SS, W - 26 * SS, H - 26 * SS], 14 * SS, outline=hexrgb("#F1D48A"),
                        width=3 * SS)
    for k in range(12):  # a ring of coin studs
        a = 2 * math.pi * k / 12
        x, y = W / 2 + (W / 2 - 16 * SS) * math.cos(a) * 0.94, H / 2 + (H / 2 - 16 * SS) * math.sin(a) * 0.92
        d.ellipse([x - 5 * SS, y - 5 * SS, x + 5 * SS, y + 5 * SS], fill=hexrgb("#F1D48A"))
    return img.resize((w, h), Image.LANCZOS)


def burst(kind, size=256):
    S = size * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = S / 2
    rnd = random.Random(kind)
    col = {"fx_eat": "#7CC46A", "fx_death": "#6E6E82", "fx_sale": "#F1C84A"}[kind]
    mask = Image.new("L", (S, S), 0)
    ImageDraw.Draw(mask).ellipse([S * 0.04, S * 0.04, S * 0.96, S * 0.96], fill=255)
    glow = radial(S, S, hexrgb(col, 200), hexrgb(col, 0), 0.5, 0.5)
    glow.putalpha(Image.composite(glow.getchannel("A"), mask, mask).point(lambda v: v))
    glow.putalpha(mask.filter(ImageFilter.GaussianBlur(S * 0.12)).point(lambda v: v * 200 // 255))
    img.alpha_composite(glow)
    d = ImageDraw.Draw(img)
    if kind == "fx_death":  # drifting smoke puffs
        for _ in range(14):
            a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(0.15, 0.38) * S
            x, y, s = c + r * math.cos(a), c + r * math.sin(a), rnd.uniform(0.06, 0.12) * S
            d.ellipse([x - s, y - s, x + s, y + s], fill=(190, 190, 205, 150))
    else:
        for k in range(12):  # rays and sparks
            a = 2 * math.pi * k / 12 + rnd.uniform(-0.1, 0.1)
            r0, r1 = 0.16 * S, rnd.uniform(0.34, 0.46) * S
            d.line([c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a), c + r1 * math.sin(a)],
                   fill=(255, 255, 240, 210), width=int(5 * SS))
            x, y = c + r1 * math.cos(a), c + r1 * math.sin(a)
            s = 6 * SS
            d.polygon([(x, y - s), (x + s * 0.4, y), (x, y + s), (x - s * 0.4, y)], fill=(255, 255, 255, 230))
        if kind == "fx_sale":
            for k in range(5):
                a = 2 * math.pi * k / 5 + 0.3
                x, y = c + 0.24 * S * math.cos(a), c + 0.24 * S * math.sin(a)
                s = 0.05 * S
                d.ellipse([x - s, y - s, x + s, y + s], fill=hexrgb("#E2B03A"), outline=hexrgb("#8A6414"),
                          width=2 * SS)
    return img.resize((size, size), Image.LANCZOS)


def table_cloth(w=640, h=360):
    img = vgradient(w, h, hexrgb("#3E5A4A"), hexrgb("#2C4236"))
    def clouds(d):
        for k in range(7):  # faint cloud scrolls woven into the cloth
            x, y = 40 + (k * 97) % (w - 80), 40 + (k * 131) % (h - 80)
            for r in (26, 17, 9):
                d.arc([x - r, y - r, x + r, y + r], 200, 520, fill=(255, 255, 255, 22), width=2)
    overlay(img, clouds)
    return img


def ui_pictures():
    return {
        "btn": lacquer_button(240, 80, "#A8322A", "#C9A24A"),
        "btn_green": lacquer_button(240, 80, "#3F7A4A", "#C9A24A"),
        "btn_grey": lacquer_button(240, 80, "#6A6A72", "#B0B0B8"),
        "panel": scroll_panel(480, 360),
        "pause": round_icon("pause"), "play": round_icon("play"), "book": round_icon("book"),
        "close": round_icon("close", 64), "setting": round_icon("setting"),
        "coin": small_icon("coin"), "food": small_icon("food"), "cards": small_icon("cards"),
        "bar_bg": bar(400, 28, "#3A2A1A", "#5A4028", "#2A1C10"),
        "bar_fill": bar(400, 28, "#9EE08A", "#4E9A3A", "#2E5A22"),
        "sale_zone": sale_zone(),
        "fx_eat": burst("fx_eat"), "fx_death": burst("fx_death"), "fx_sale": burst("fx_sale"),
        "table_bg": table_cloth(),
    }


def pack_free(images, width=1024, pad=2):
    """Shelf packing for pictures of mixed sizes."""
    order = sorted(images, key=lambda n: -images[n].size[1])
    x = y = pad
    shelf = 0
    place = {}
    for n in order:
        w, h = images[n].size
        if x + w + pad > width:
            x, y, shelf = pad, y + shelf + pad, 0
        place[n] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
    sheet = Image.new("RGBA", (width, y + shelf + pad), (0, 0, 0, 0))
    frames = {}
    for n, (x, y) in place.items():
        sheet.paste(images[n], (x, y))
        frames[n] = {"x": x, "y": y, "w": images[n].size[0], "h": images[n].size[1]}
    return sheet, frames


# ------------------------------------------------------------------ packing
def pack_atlas(images, cell_w, cell_h, columns, pad=2):
    names = list(images)
    rows = (len(names) + columns - 1) // columns
    W = columns * (cell_w + pad) + pad
    H = rows * (cell_h + pad) + pad
    sheet = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    frames = {}
    for k, n in enumerate(names):
        x = pad + (k % columns) * (cell_w + pad)
        y = pad + (k // columns) * (cell_h + pad)
        im = images[n]
        sheet.paste(im, (x, y))
        frames[n] = {"x": x, "y": y, "w": im.size[0], "h": im.size[1]}
    return sheet, frames


def write(name, sheet, frames, out_dir):
    sheet.save(os.path.join(out_dir, name + ".png"), optimize=True)
    with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"frames": frames}, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


def read_rows(table):
    with open(os.path.join(DATA, table + ".csv"), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else OUT
    os.makedirs(out_dir, exist_ok=True)
    cards = {n: draw_card(n) for n in CARD_LOOKS}
    write("card", *pack_atlas(cards, CARD_W, CARD_H, 4), out_dir)

    icons = {}
    items = read_rows("Item")
    humans = sorted(int(r["ID"]) for r in items if r["type"] == "101")
    for r in items:
        t, i = int(r["type"]), int(r["ID"])
        if r["res"] in icons:
            continue
        extra = 0
        if t == 101:
            extra = max(0, i - 10101)
        elif t == 303:
            extra = i % 100
        elif t == 501:
            extra = 0 if i == 1004 else 1
        icons[r["res"]] = icon_for(t, r["name"], extra)
    for k, r in enumerate(read_rows("BagPrice")):
        icons.setdefault(r["res"], pack_icon(r["name"], k))
    write("icon", *pack_atlas(icons, ICON, ICON, 12), out_dir)
    write("ui", *pack_free(ui_pictures()), out_dir)
    print("card atlas: %d frames; icon atlas: %d pictures; humans %d" % (len(cards), len(icons), len(humans)))


if __name__ == "__main__":
    main()
