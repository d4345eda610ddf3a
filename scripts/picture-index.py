"""The page of the main job's pictures, out/index.html: product by product every drawing
the job saved (out/*.svg; a drawing's "before" beside it where the job kept one) and every
panel, dialog and view picture (out/*.png), each with a caption saying what it shows. A
static page: no script, nothing fetched. Then it checks the page: every picture it names
exists, and every PNG in out/ is on it.

    picture-index.py OUT PART...

A part's files are those out/logs/PART.files lists (written by scripts/main-job.sh).
"""
import html
import os
import re
import sys
import urllib.parse

NAMES = {"other": "Picture files in out/'s folders", "main": "The main run (all modules)", "hub": "QXHub", "vestora": "Vestora",
         "scatterly": "Scatterly", "tracewise": "TracewiseNeo", "tweakdock": "Tweakdock",
         "seekswap": "Seekswap", "guidlet": "Guidlet", "dotsmith": "Dotsmith",
         "tintwell": "TintwellNeo", "huefinder": "Huefinder", "mottlex": "Mottlex",
         "pathmend": "Pathmend"}
BEFORE = re.compile(r"-(before|in)(?=\.\w+$)")


def words(stem):
    """A file name's words: dashes and underscores as spaces, a product's prefix left out."""
    stem = re.sub(r"^(%s)-" % "|".join(k for k in NAMES if k != "main"), "", stem)
    return stem.replace("-", " ").replace("_", " ")


QUIET = ("log", "expect", "save", "render", "save-view", "save-panel", "dump-tree", "wait",
         "idle", "render-whole")


def scenario_captions(folder="scenarios"):
    """What the scenario command that wrote each picture or drawing shows, with the last
    thing the user did before it and the scenario's file: {file name: caption}."""
    captions = {}
    for d, _, names in os.walk(folder):
        for n in sorted(names):
            if not n.endswith(".qxs"):
                continue
            path = os.path.join(d, n)
            last = "opening the drawing"
            for line in open(path, encoding="utf-8", errors="replace"):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                word = line.split()[0]
                files = re.findall(r"out/([^|\s]+\.(?:png|svg))", line)
                kind = {"render": "the artboard as the host renders it",
                        "render-whole": "the whole drawing as the host renders it",
                        "save-view": "the document window's view",
                        "save": "the drawing as saved",
                        "dialog-answer": "the dialog %s as answered" % line.split("|")[0][14:].strip(),
                        "save-panel": "the panel %s" % line.split("|")[0][11:].strip()}.get(word)
                if kind and files and word != "file-dialog":
                    captions.setdefault(files[-1], "%s, after %s (%s)" % (kind, last, path))
                elif not word.startswith(QUIET) and word not in ("open",):
                    last = "'%s'" % (line if len(line) < 60 else line[:57] + "...")
                elif word == "open":
                    last = "opening " + os.path.basename(line.split()[-1])
    return captions


CAPTIONS = {}


def caption(name):
    if name in CAPTIONS:
        return CAPTIONS[name]
    if os.sep in name:
        return "a picture file a product keeps in out/%s/" % os.path.dirname(name)
    stem, kind = os.path.splitext(name)
    dialog = re.match(r"(.+?)(DLOG|Dialog|Panel|PNL)?-(\d+)$", stem)
    if kind == ".svg":
        if BEFORE.search(name):
            return "the drawing %s, as the job gave it to the product" % words(BEFORE.sub("", name)[:-4])
        return "the drawing %s as the product left it (saved by the host)" % words(stem)
    if dialog and (dialog.group(2) or re.match(r"[A-Z][\w ]*$", dialog.group(1))):
        return "the window %s%s as the host showed it (picture %d of it this run)" % (
            dialog.group(1), dialog.group(2) or "", int(dialog.group(3)))
    if re.search(r"panel|dialog|about|preferences|flyout|menu", stem, re.I):
        return "the %s, as the product drew it" % words(stem)
    return "the picture %s the job made" % words(stem)


def figure(name):
    return ('<figure><img src="%s" alt="%s" loading="lazy"><figcaption><b>%s</b><br>%s'
            '</figcaption></figure>' % (urllib.parse.quote(name), html.escape(name),
                                        html.escape(name), html.escape(caption(name))))


WINDOW = re.compile(r"dialog|panel|about|preferences|flyout|menu", re.I)


def pairs(out, files):
    """{before: after} of a part's files: the after of X-before.ext (or X-in.ext) is X.ext,
    else X-after*.ext, else the first X-*.ext of the part written after it that is no
    window's picture."""
    found, used = {}, set()
    when = {f: os.path.getmtime(os.path.join(out, f)) for f in files}
    for f in files:
        m = re.match(r"(.+)-(?:before|in)(\.\w+)$", f)
        if not m:
            continue
        stem, ext = m.groups()
        later = sorted((not g.startswith(stem + "-after"), when[g], g) for g in files
                       if g.endswith(ext) and g != f and g not in used and "before" not in g
                       and (g == stem + ext or g.startswith(stem + "-"))
                       and not WINDOW.search(g[len(stem):]) and when[g] >= when[f])
        after = stem + ext if stem + ext in files and stem + ext not in used else (
            later[0][2] if later else None)
        if after:
            found[f] = after
            used.add(after)
    return found


def section(out, part, files):
    befores = pairs(out, files)
    afters = set(befores.values())

    def figures(kind):
        shown = []
        for f in files:
            if not f.endswith(kind) or f in afters:
                continue
            if f in befores:
                shown.append('<div class="pair">%s%s</div>' % (figure(f), figure(befores[f])))
            else:
                shown.append(figure(f))
        return "".join(shown)

    out_html = ['<section id="%s"><h2>%s</h2>' % (part, html.escape(NAMES.get(part, part)))]
    drawings, pictures = figures(".svg"), figures(".png")
    if drawings:
        out_html.append('<h3>Drawings (before and after side by side)</h3>'
                        '<div class="grid">%s</div>' % drawings)
    if pictures:
        out_html.append('<h3>Panels, dialogs and views</h3><div class="grid">%s</div>' % pictures)
    out_html.append("</section>")
    return "\n".join(out_html)


STYLE = """body{font-family:sans-serif;margin:1em 2em;background:#f4f4f4}
.grid{display:flex;flex-wrap:wrap;gap:12px}
figure{margin:0;background:#fff;border:1px solid #ccc;padding:6px;max-width:420px}
figure img{max-width:400px;max-height:400px;display:block;background:
repeating-conic-gradient(#eee 0 25%,#fff 0 50%) 0 0/16px 16px}
figcaption{font-size:12px;margin-top:4px;word-break:break-all}
.pair{display:flex;gap:6px;border:2px solid #88a;padding:4px}
nav a{margin-right:1em}"""


def main():
    out, parts = sys.argv[1], sys.argv[2:]
    CAPTIONS.update(scenario_captions())
    seen, sections = set(), []
    for part in parts:
        listed = os.path.join(out, "logs", part + ".files")
        if not os.path.exists(listed):
            continue
        files = [f for f in open(listed).read().split() if f.endswith((".svg", ".png"))
                 and f not in seen and os.path.exists(os.path.join(out, f))]
        seen.update(files)
        if files:
            sections.append((part, files))
    # Pictures no part claims (left from an earlier run into the same out/), then the
    # picture files the products keep in out/'s folders (textures, settings' previews).
    rest = sorted(f for f in os.listdir(out) if f.endswith((".svg", ".png")) and f not in seen)
    rest += sorted(os.path.relpath(os.path.join(d, f), out)
                   for d, dirs, names in os.walk(out) if d != out
                   and not os.path.relpath(d, out).split(os.sep)[0] in ("logs", "cache")
                   for f in names if f.endswith(".png"))
    if rest:
        sections.append(("other", rest))
    page = ["<!DOCTYPE html>", '<html lang="en"><head><meta charset="utf-8">',
            "<title>The main job's pictures</title><style>%s</style></head><body>" % STYLE,
            "<h1>The main job's pictures</h1>",
            "<p>Every drawing and picture the main job left in out/, by the part of the job "
            "that made it. Logs: out/logs/.</p><nav>%s</nav>" % "".join(
                '<a href="#%s">%s</a>' % (p, html.escape(NAMES.get(p, p))) for p, _ in sections)]
    page += [section(out, p, files) for p, files in sections]
    page.append("</body></html>")
    text = "\n".join(page) + "\n"
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(text)
    # The page's own check: what it names exists, every PNG in out/ is on it.
    named = set(re.findall(r'<img src="([^"]+)"', text))
    named = set(urllib.parse.unquote(html.unescape(n)) for n in named)
    missing = sorted(n for n in named if not os.path.exists(os.path.join(out, n)))
    pngs = set(os.path.relpath(os.path.join(d, f), out) for d, _, names in os.walk(out)
               if os.path.relpath(d, out).split(os.sep)[0] not in ("logs", "cache")
               for f in names if f.endswith(".png"))
    absent = sorted(pngs - named)
    shown = named
    print("picture index: out/index.html shows %d pictures (%d PNG, %d drawings)"
          % (len(shown), len(pngs & shown), len(shown - pngs)))
    failed = False
    if missing:
        print("run: out/index.html: expected every picture it names to exist, found %d missing: %s"
              % (len(missing), missing[:5]), file=sys.stderr)
        failed = True
    if absent:
        print("run: out/index.html: expected every PNG of out/ on the page, found %d absent: %s"
              % (len(absent), absent[:5]), file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
