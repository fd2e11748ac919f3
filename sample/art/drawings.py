"""The sample's pictures as SVG. The templates under resources/ use the same colours."""

import math
import random

NIGHT, GOLD, CREAM = "#0A1029", "#E9BE6E", "#F6EBD3"
LOGO_SECONDS = 2


def svg(width, height, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{body}</svg>'


def gradient(name, *colors, shape='linearGradient x2="0" y2="1"'):
    stops = "".join(f'<stop offset="{i / (len(colors) - 1)}" stop-color="{c}"/>' for i, c in enumerate(colors))
    return f'<{shape} id="{name}">{stops}</{shape.split()[0]}>'


def glow(x, y, radius, color, opacity):
    name = f"glow{x}_{y}"
    stops = "".join(f'<stop offset="{i / 8}" stop-color="{color}" stop-opacity="{opacity * (1 - i / 8) ** 2.2}"/>'
                    for i in range(9))
    return (f'<radialGradient id="{name}">{stops}</radialGradient>'
            f'<circle cx="{x}" cy="{y}" r="{radius}" fill="url(#{name})"/>')


def ease(time, start, span):
    """Goes smoothly from 0 at `start` to 1 at `start + span`."""
    part = min(max((time - start) / span, 0), 1)
    return part * part * (3 - 2 * part)


def backdrop():
    """Soft enough to be stretched over a window of any shape."""
    return svg(256, 256, f'<rect width="256" height="256" fill="{NIGHT}"/>' + glow(128, 100, 230, "#263877", 0.85))


# The mark: a sun that rises in a concert shell, over the name


def emblem(time=math.inf):
    """About the middle of its horizon, 260 wide and 110 high, as far as it has been drawn at that time."""
    horizon = 130 * ease(time, 0, 0.45)
    body = f'<path d="M{-horizon} 0H{horizon}"/>' if horizon else ""
    for index, radius in enumerate((58, 82, 106)):
        angle = math.pi * ease(time, 0.2 + 0.14 * index, 0.5)
        if angle:
            end = f"{-radius * math.cos(angle)} {-radius * math.sin(angle)}"
            body += f'<path d="M{-radius} 0A{radius} {radius} 0 0 1 {end}" opacity="{1 - 0.27 * index}"/>'
    sun = f'<circle cy="{36 * (1 - ease(time, 0.1, 0.6))}" r="35" fill="{GOLD}" clip-path="url(#above)"/>'
    return ('<clipPath id="above"><rect x="-40" y="-40" width="80" height="40"/></clipPath>'
            f'<g fill="none" stroke="{GOLD}" stroke-width="3.5">{body}</g>{sun}')


LETTERS = {  # The width and the strokes of each, 36 high.
    "O": (37, "M0 18a18.5 18.5 0 1 0 37 0a18.5 18.5 0 1 0 -37 0"),
    "V": (30, "M0 0L15 36L30 0"),
    "E": (21, "M21 0H0V36H21M0 17.5H18"),
    "R": (24, "M0 36V0H12a10 10 0 0 1 0 20H0M11 20L24 36"),
    "T": (27, "M0 0H27M13.5 0V36"),
    "U": (27, "M0 0V23a13.5 13.5 0 0 0 27 0V0"),
}


def wordmark(spacing=19):
    """About its centre."""
    body, x = "", 0
    for letter in "OVERTURE":
        width, strokes = LETTERS[letter]
        x -= 5 if letter == "V" else 0  # Its slant already leaves room.
        body += f'<path transform="translate({x})" d="{strokes}"/>'
        x += width + spacing
    return (f'<g transform="translate({(spacing - x) / 2} -18)" fill="none" stroke="{CREAM}" stroke-width="2.8" '
            f'stroke-linecap="round" stroke-linejoin="round">{body}</g>')


def emblem_picture():
    return svg(272, 120, f'<g transform="translate(136 114)">{emblem()}</g>')


def wordmark_picture():
    return svg(360, 48, f'<g transform="translate(180 24)">{wordmark()}</g>')


def logo_frame(time):
    """Begins and ends in plain night, as do its edges, so that it melts into the page around it."""
    name = f'<g opacity="{ease(time, 0.45, 0.5)}">{wordmark(13 + 6 * ease(time, 0.2, 1.4))}</g>'
    mark = (glow(270, 440, 260, "#31458F", 0.8 * ease(time, 0.1, 0.8)) +
            f'<g transform="translate(270 470) scale(1.2)">{emblem(time)}</g>'
            f'<g transform="translate(270 535) scale(0.9)">{name}</g>')
    return svg(540, 960, f'<rect width="540" height="960" fill="{NIGHT}"/>'
                         f'<g opacity="{1 - ease(time, LOGO_SECONDS - 0.35, 0.3)}">{mark}</g>')


# The loading page's views, each 440 by 520


def in_arch(scenery):
    def arch(inset):
        return f"M{inset} {520 - inset}V220a{220 - inset} {220 - inset} 0 0 1 {440 - 2 * inset} 0V{520 - inset}Z"

    return svg(440, 520, f'<clipPath id="arch"><path d="{arch(14)}"/></clipPath>'
                         f'<g clip-path="url(#arch)">{scenery}</g>'
                         f'<path d="{arch(2)}" fill="none" stroke="{GOLD}" stroke-width="2"/>')


def sky(seed, horizon, *colors):
    chance = random.Random(seed)
    body = gradient("sky", *colors) + f'<rect width="440" height="{horizon}" fill="url(#sky)"/>'
    for _ in range(110):
        x, y = chance.uniform(0, 440), chance.uniform(0, 300)
        body += (f'<circle cx="{x}" cy="{y}" r="{0.6 + chance.random() ** 4 * 1.3}" fill="{CREAM}" '
                 f'opacity="{chance.uniform(0.4, 1) * (1 - y / 300)}"/>')
    return body


def ridge(seed, level, swing, roughness, color):
    chance = random.Random(seed)
    waves = [(0.011 * 1.9**i, chance.uniform(0, math.tau), swing * roughness**i) for i in range(6)]
    points = " ".join(f"{x},{level + sum(size * math.sin(pace * x + phase) for pace, phase, size in waves):.1f}"
                      for x in range(0, 441, 2))
    return f'<polygon points="0,520 {points} 440,520" fill="{color}"/>'


def peaks():
    body = sky(1, 400, "#0D1538", "#1F2E6B", "#5B5389", "#EDB46F") + glow(250, 330, 210, "#FFD48A", 0.9)
    body += '<circle cx="250" cy="322" r="40" fill="#FFEBBE"/>'
    for index, color in enumerate(("#77658F", "#484A80", "#27326A", "#111A43")):
        body += ridge(20 + index, 350 + 38 * index, 20 + 2 * index, 0.5, color)
    return body


def harbour():
    body = sky(2, 372, "#0B1233", "#1B2A66", "#46589C") + glow(170, 190, 170, CREAM, 0.45)
    body += f'<circle cx="170" cy="190" r="42" fill="{CREAM}"/>' + ridge(7, 362, 13, 0.42, "#18245A")
    body += gradient("sea", "#2B3C80", "#0C1438") + '<rect y="372" width="440" height="150" fill="url(#sea)"/>'
    chance = random.Random(3)
    for row in range(15):
        half, x = chance.uniform(10, 24) + 2.2 * row, 170 + chance.uniform(-9, 9)
        body += (f'<path d="M{x - half} {378 + row * (6 + row / 6)}h{2 * half}" stroke="{GOLD}" stroke-width="2" '
                 f'stroke-linecap="round" opacity="{0.9 - row / 19}"/>')
    return body + (f'<path d="M306 408V316Q342 362 348 408ZM300 408V338Q284 378 268 408Z" fill="{GOLD}"/>'
                   '<path d="M262 414H356L342 428H278Z" fill="#080D26"/>')


def lanterns():
    body = sky(4, 470, "#0B1233", "#1C2762", "#3D3F80", "#A8707A")
    body += ridge(31, 412, 16, 0.3, "#2A2F6A") + ridge(36, 458, 14, 0.3, "#111A43")
    for x, y, size in ((150, 300, 2.3), (286, 214, 1.6), (206, 140, 1.1), (322, 330, 1.2), (104, 196, 0.9),
                       (240, 356, 0.7), (290, 104, 0.6), (366, 250, 0.6), (66, 342, 0.7)):
        body += glow(x, y, 44 * size, "#FFB85C", 0.7)
        body += (f'<path transform="translate({x} {y}) scale({size})" fill="url(#paper)" '
                 'd="M-6 12Q-12 -4 -9 -9Q0 -16 9 -9Q12 -4 6 12Q0 14 -6 12Z"/>')
    return gradient("paper", "#E59A48", GOLD, "#FFF3CF") + body


SCENERIES = {"Peaks": peaks, "Harbour": harbour, "Lanterns": lanterns}
