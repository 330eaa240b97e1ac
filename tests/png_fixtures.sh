#!/bin/bash
# Draws the small PNG files png_reader_test reads (with ImageMagick's convert, whose zlib
# picks the deflate block types: fixed Huffman codes where asked for with
# compression-strategy=4, dynamic ones for the noisy pictures) and writes them into
# support/png_fixtures.h as byte arrays. Run it again after changing it and commit what
# it writes; the pictures themselves are not kept.
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No chunk that would make GDI+ show the colours otherwise, and no date: the same bytes
# on every run.
keep=(-define png:exclude-chunk=gAMA,cHRM,sRGB,bKGD,tIME,tEXt,zTXt,iTXt,pHYs,vpAg,date)
# A gradient crossed by a dark line, with a transparent rectangle.
draw() {  # width height file-name options...
  local w=$1 h=$2 name=$3
  shift 3
  convert -seed 7 -size ${w}x$h gradient:'#2060a0'-'#f0c040' -fill '#802020' -draw "line 0,0 $((w - 1)),$((h - 1))" \
    -alpha set -region 5x3+$((w - 8))+2 -alpha transparent +region "${keep[@]}" "$@" "$work/$name.png"
}
noisy=(-attenuate 0.4 +noise Uniform -define png:compression-filter=5)
draw 20 14 fixed_grey -define png:compression-strategy=4 -alpha off -type Grayscale \
  -define png:color-type=0 -define png:bit-depth=8
draw 20 14 fixed_palette2 -define png:compression-strategy=4 -colors 4 -define png:color-type=3 \
  -define png:bit-depth=2
draw 20 14 fixed_palette4 -define png:compression-strategy=4 -colors 12 -define png:color-type=3 \
  -define png:bit-depth=4
draw 12 10 fixed_palette8_transparent -define png:compression-strategy=4 -attenuate 0.3 +noise Uniform
mv "$work/fixed_palette8_transparent.png" "$work/x.png" && convert "$work/x.png" "${keep[@]}" \
  -define png:compression-strategy=4 PNG8:"$work/fixed_palette8_transparent.png"
draw 20 14 dynamic_grey_alpha "${noisy[@]}" -type GrayscaleAlpha -define png:color-type=4 -define png:bit-depth=8
draw 20 14 dynamic_rgb "${noisy[@]}" -background '#ff00ff' -alpha remove -define png:color-type=2 \
  -define png:bit-depth=8

{
  echo "#pragma once"
  echo "// Written by tests/png_fixtures.sh: small PNG files drawn by ImageMagick."
  echo "#include <cstddef>"
  echo
  echo "namespace png_fixtures {"
  names=()
  for f in fixed_grey fixed_palette2 fixed_palette4 fixed_palette8_transparent dynamic_grey_alpha dynamic_rgb; do
    echo
    echo "inline constexpr unsigned char ${f}[] = {"
    od -An -v -tx1 "$work/$f.png" | sed -e 's/ *\([0-9a-f][0-9a-f]\)/0x\1, /g' -e 's/, $/,/' -e 's/^/    /'
    echo "};"
    names+=("$f")
  done
  echo
  echo "struct Fixture {"
  echo "    const char* name;"
  echo "    const unsigned char* bytes;"
  echo "    std::size_t size;"
  echo "};"
  echo
  echo "inline constexpr Fixture all[] = {"
  for f in "${names[@]}"; do echo "    {\"$f\", $f, sizeof $f},"; done
  echo "};"
  echo
  echo "}  // namespace png_fixtures"
} >support/png_fixtures.h
