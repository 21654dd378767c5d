#!/usr/bin/env python3
"""Lays out the browser version's folder around the compiled game.

  make_site.py stage --assets DIR --start LIST --play LIST --stage DIR
      STAGE/start: the pictures the first scenes show (START) and the list of sound names the
      game will find, packed with the game; STAGE/play: the pictures boat selection shows
      (PLAY), the package fetched first once the game shows; STAGE/rest: every other picture,
      font and particle file, fetched after it
  make_site.py site --assets DIR --page DIR --site DIR --stage DIR --packager FILE --icons DIR
                    --screenshots DIR
      the page, its script (told the size of each download), manifest, icons (the game's
      icon from ICONS, the hicolor tree the asset pipeline draws, and a maskable one made from
      it), screenshots, the loading screen's picture, the service worker, and the sounds beside
      them (WAV clips compressed to MP3), with the service worker's list of every file
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import urllib.parse

SOUNDS = ('.mp3', '.wav')
PAGE_FILES = ('index.html', 'manifest.webmanifest')
GAME_FILES = ('wendo.js', 'wendo.wasm', 'wendo.data', 'play.js', 'play.data', 'rest.js', 'rest.data')
LATER_PACKAGES = ('play', 'rest')  # fetched in this order once the game shows
# The loading screen shows the game's title, a picture of its first package, on the sea.
LOADING_PICTURE = 'MS_Title.png'
# The maskable icon: the icon's picture inside its frame, small enough for the circle every
# mask keeps, on the sky and sea it shows.
MASK_SKY, MASK_SEA = '#5cc3ff', '#2fa7e0'
SCREENSHOTS = ('menu', 'trip')


def sound_names(assets):
    return sorted(n for n in os.listdir(assets) if n.lower().endswith(SOUNDS))


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding='utf-8').read() == text:
        return
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def ready_mark(package):
    return '.%s-ready' % package  # the page knows by it that the package is in


def game_files(assets):
    """Every file of the asset folder the game may open, sounds apart."""
    return sorted(n for n in os.listdir(assets)
                  if os.path.isfile(os.path.join(assets, n)) and not n.startswith('.')
                  and not n.lower().endswith(SOUNDS + ('.cmake',)))


def mirror(assets, names, folder, keep=()):
    """Makes FOLDER hold exactly NAMES from the asset folder (linked where it can be), and the
    files KEEP of its own."""
    os.makedirs(folder, exist_ok=True)
    wanted = set(names) | set(keep)
    for old in os.listdir(folder):
        if old not in wanted:
            os.remove(os.path.join(folder, old))
    for n in names:
        src, dst = os.path.join(assets, n), os.path.join(folder, n)
        if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
            continue
        if os.path.exists(dst):
            os.remove(dst)
        try:
            os.link(src, dst)
        except OSError:
            shutil.copy2(src, dst)


def names_in(listing):
    return [l.strip() for l in open(listing, encoding='utf-8') if l.strip()]


def stage(args):
    start = names_in(args.start)
    play = [n for n in names_in(args.play) if n not in set(start)]
    files = game_files(args.assets)
    lost = sorted(set(start + play) - set(files))
    if lost:
        sys.exit('make_site.py: pictures of the first scenes are missing: ' + ' '.join(lost))
    mirror(args.assets, start, os.path.join(args.stage, 'start'))
    write_if_changed(os.path.join(args.stage, 'start', 'sounds.txt'),
                     ''.join(n + '\n' for n in sound_names(args.assets)))
    packages = {'play': play, 'rest': [n for n in files if n not in set(start + play)]}
    for package in LATER_PACKAGES:
        folder = os.path.join(args.stage, package)
        mirror(args.assets, packages[package], folder, keep=[ready_mark(package)])
        write_if_changed(os.path.join(folder, ready_mark(package)), '')
    # One file whose time says when any of it changed, for the build to depend on.
    newest = max(os.path.getmtime(os.path.join(d, n))
                 for d in [os.path.join(args.stage, p) for p in ('start',) + LATER_PACKAGES] for n in os.listdir(d))
    stamp = os.path.join(args.stage, 'stamp')
    if not os.path.exists(stamp) or os.path.getmtime(stamp) < newest:
        with open(stamp, 'w', encoding='utf-8') as f:
            f.write('')


def newer(src, dst):
    return not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst)


def put_sound(assets, sounds, name):
    src = os.path.join(assets, name)
    if name.lower().endswith('.wav'):
        dst = os.path.join(sounds, name + '.mp3')
        if newer(src, dst):
            subprocess.run(['lame', '--quiet', '-V', '4', src, dst + '.part'], check=True)
            os.replace(dst + '.part', dst)
        return dst
    dst = os.path.join(sounds, name)
    if newer(src, dst):
        shutil.copyfile(src, dst)
    return dst


def icon(icons, site, size):
    """The icon at SIZE, from the largest the pipeline draws (which has no 192)."""
    src = os.path.join(icons, 'hicolor', '512x512', 'apps')
    src = os.path.join(src, sorted(os.listdir(src))[0])
    dst = os.path.join(site, 'icon-%d.png' % size)
    if newer(src, dst):
        subprocess.run(['convert', src, '-resize', '%dx%d' % (size, size), '-strip', dst], check=True)
    return dst


def maskable_icon(site):
    src = os.path.join(site, 'icon-512.png')
    dst = os.path.join(site, 'icon-maskable-512.png')
    if newer(src, dst):
        # 40 px in from each side is inside the icon's rounded frame; 400 of 512 fits the safe circle.
        subprocess.run(['convert', '-size', '512x512', 'gradient:%s-%s' % (MASK_SKY, MASK_SEA),
                        '(', src, '-crop', '432x432+40+40', '+repage', '-resize', '400x400', ')',
                        '-gravity', 'center', '-composite', '-strip', dst], check=True)
    return dst


def copied(src, dst):
    if newer(src, dst):
        shutil.copyfile(src, dst)
    return dst


def screenshots(folder, site):
    return [copied(os.path.join(folder, n + '.png'), os.path.join(site, 'screenshot-%s.png' % n))
            for n in SCREENSHOTS]


def pack(args, package):
    data = os.path.join(args.site, package + '.data')
    stamp = os.path.join(args.stage, 'stamp')
    if os.path.exists(data) and os.path.getmtime(data) >= os.path.getmtime(stamp):
        return
    subprocess.run([sys.executable, args.packager, package + '.data', '--preload',
                    os.path.join(args.stage, package) + '@/assets', '--js-output=%s.js' % package],
                   cwd=args.site, check=True, stdout=subprocess.DEVNULL)


def site(args):
    for package in LATER_PACKAGES:
        pack(args, package)
    sounds = os.path.join(args.site, 'sounds')
    os.makedirs(sounds, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        sound_files = list(pool.map(lambda n: put_sound(args.assets, sounds, n), sound_names(args.assets)))
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(args.page, name), os.path.join(args.site, name))
    sizes = {n: os.path.getsize(os.path.join(args.site, n)) for n in GAME_FILES}
    script = open(os.path.join(args.page, 'page.js'), encoding='utf-8').read()
    write_if_changed(os.path.join(args.site, 'page.js'), script.replace('@SIZES@', json.dumps(sizes)))
    files = [os.path.join(args.site, n) for n in PAGE_FILES + ('page.js',) + GAME_FILES]
    files.append(copied(os.path.join(args.assets, LOADING_PICTURE), os.path.join(args.site, 'loading.png')))
    files += [icon(args.icons, args.site, s) for s in (192, 512)] + [maskable_icon(args.site)]
    files += screenshots(args.screenshots, args.site) + sound_files
    digest = hashlib.sha256()
    for f in files:
        digest.update(os.path.basename(f).encode())
        with open(f, 'rb') as data:
            digest.update(hashlib.sha256(data.read()).digest())
    # Encoded as the page's script encodes them (encodeURIComponent), so the names match.
    urls = ['./'] + ['/'.join(urllib.parse.quote(part, safe="-_.!~*'()") for part in
                              os.path.relpath(f, args.site).split(os.sep)) for f in files]
    text = open(os.path.join(args.page, 'sw.js'), encoding='utf-8').read()
    text = text.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(urls, indent=2))
    write_if_changed(os.path.join(args.site, 'sw.js'), text)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = p.add_subparsers(dest='what', required=True)
    s = sub.add_parser('stage')
    s.add_argument('--assets', required=True)
    s.add_argument('--start', required=True)
    s.add_argument('--play', required=True)
    s.add_argument('--stage', required=True)
    t = sub.add_parser('site')
    t.add_argument('--assets', required=True)
    t.add_argument('--page', required=True)
    t.add_argument('--site', required=True)
    t.add_argument('--stage', required=True)
    t.add_argument('--packager', required=True)
    t.add_argument('--icons', required=True)
    t.add_argument('--screenshots', required=True)
    args = p.parse_args()
    {'stage': stage, 'site': site}[args.what](args)
    return 0


if __name__ == '__main__':
    sys.exit(main())
