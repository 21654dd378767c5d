#!/usr/bin/env python3
"""Lays out the browser version's folder around the compiled game.

  make_site.py stage --assets DIR --start LIST --stage DIR
      STAGE/start: the pictures the first scenes show (LIST) and the list of sound names the
      game will find, packed with the game; STAGE/rest: every other picture, font and particle
      file, packed on their own and fetched once the game shows
  make_site.py site --assets DIR --page DIR --site DIR
      the page, its script, manifest, icons and service worker, and the sounds beside them
      (WAV clips compressed to MP3), with the service worker's list of every file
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
PAGE_FILES = ('index.html', 'page.js', 'manifest.webmanifest')
GAME_FILES = ('wendo.js', 'wendo.wasm', 'wendo.data', 'rest.js', 'rest.data')
ICON_SOURCE = 'Boat_1_1.png'


def sound_names(assets):
    return sorted(n for n in os.listdir(assets) if n.lower().endswith(SOUNDS))


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding='utf-8').read() == text:
        return
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


REST_MARK = '.rest-ready'  # the page knows by it that the second package is in


def game_files(assets):
    """Every file of the asset folder the game may open, sounds apart."""
    return sorted(n for n in os.listdir(assets)
                  if os.path.isfile(os.path.join(assets, n)) and not n.startswith('.')
                  and not n.lower().endswith(SOUNDS + ('.cmake',)))


def mirror(assets, names, folder):
    """Makes FOLDER hold exactly NAMES from the asset folder (linked where it can be)."""
    os.makedirs(folder, exist_ok=True)
    wanted = set(names)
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


def stage(args):
    start = [l.strip() for l in open(args.start, encoding='utf-8') if l.strip()]
    files = game_files(args.assets)
    lost = sorted(set(start) - set(files))
    if lost:
        sys.exit('make_site.py: pictures of the first scenes are missing: ' + ' '.join(lost))
    mirror(args.assets, start, os.path.join(args.stage, 'start'))
    write_if_changed(os.path.join(args.stage, 'start', 'sounds.txt'),
                     ''.join(n + '\n' for n in sound_names(args.assets)))
    rest = os.path.join(args.stage, 'rest')
    mirror(args.assets, [n for n in files if n not in set(start)], rest)
    write_if_changed(os.path.join(rest, REST_MARK), '')
    # One file whose time says when any of it changed, for the build to depend on.
    newest = max(os.path.getmtime(os.path.join(d, n)) for d in (os.path.join(args.stage, 'start'), rest)
                 for n in os.listdir(d))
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


def icon(assets, site, size):
    dst = os.path.join(site, 'icon-%d.png' % size)
    src = os.path.join(assets, ICON_SOURCE)
    if newer(src, dst):
        inner = size * 7 // 8
        subprocess.run(['convert', '-size', '%dx%d' % (size, size), 'xc:#1b6fb5', '(', src, '-resize',
                        '%dx%d' % (inner, inner), ')', '-gravity', 'center', '-composite', '-strip', dst], check=True)
    return dst


def pack_rest(args):
    data = os.path.join(args.site, 'rest.data')
    stamp = os.path.join(args.stage, 'stamp')
    if os.path.exists(data) and os.path.getmtime(data) >= os.path.getmtime(stamp):
        return
    subprocess.run([sys.executable, args.packager, 'rest.data', '--preload',
                    os.path.join(args.stage, 'rest') + '@/assets', '--js-output=rest.js'],
                   cwd=args.site, check=True, stdout=subprocess.DEVNULL)


def site(args):
    pack_rest(args)
    sounds = os.path.join(args.site, 'sounds')
    os.makedirs(sounds, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        sound_files = list(pool.map(lambda n: put_sound(args.assets, sounds, n), sound_names(args.assets)))
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(args.page, name), os.path.join(args.site, name))
    files = [os.path.join(args.site, n) for n in PAGE_FILES + GAME_FILES]
    files += [icon(args.assets, args.site, s) for s in (192, 512)] + sound_files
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
    s.add_argument('--stage', required=True)
    t = sub.add_parser('site')
    t.add_argument('--assets', required=True)
    t.add_argument('--page', required=True)
    t.add_argument('--site', required=True)
    t.add_argument('--stage', required=True)
    t.add_argument('--packager', required=True)
    args = p.parse_args()
    {'stage': stage, 'site': site}[args.what](args)
    return 0


if __name__ == '__main__':
    sys.exit(main())
