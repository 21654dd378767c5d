#!/usr/bin/env python3
"""Lays out the browser version's folder around the compiled game.

  make_site.py stage --assets DIR --stage DIR
      the list of sound names the game will find (packed with the pictures)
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
GAME_FILES = ('wendo.js', 'wendo.wasm', 'wendo.data')
ICON_SOURCE = 'Boat_1_1.png'


def sound_names(assets):
    return sorted(n for n in os.listdir(assets) if n.lower().endswith(SOUNDS))


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding='utf-8').read() == text:
        return
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def stage(args):
    os.makedirs(args.stage, exist_ok=True)
    write_if_changed(os.path.join(args.stage, 'sounds.txt'), ''.join(n + '\n' for n in sound_names(args.assets)))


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


def site(args):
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
    s.add_argument('--stage', required=True)
    t = sub.add_parser('site')
    t.add_argument('--assets', required=True)
    t.add_argument('--page', required=True)
    t.add_argument('--site', required=True)
    args = p.parse_args()
    {'stage': stage, 'site': site}[args.what](args)
    return 0


if __name__ == '__main__':
    sys.exit(main())
