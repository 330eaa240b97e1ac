#!/bin/bash
# Draws the files the picture-reader tests compare against GDI+. JPEG: one small picture
# with smooth runs, hard edges and noise, encoded in each way a file can come, by
# ImageMagick (convert) and libjpeg-turbo's cjpeg (Debian's libjpeg-turbo-progs). PNG:
# small pictures in each colour kind, whose deflate blocks ImageMagick's zlib codes with
# fixed Huffman codes where asked for (compression-strategy=4) and with dynamic ones for
# the noisy pictures. The build embeds the results; run this again after changing it and
# commit what it writes.
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 61x45 gradient:'#2050c0-#f0d080' \
  -fill '#c01010' -draw 'rectangle 7,5 23,30' -fill '#10a040' -draw 'circle 44,22 52,34' \
  -seed 7 -attenuate 0.4 +noise Gaussian -depth 8 "$work/scene.ppm"
convert -size 1x1 xc:'#3080e0' -depth 8 "$work/dot.ppm"
convert "$work/scene.ppm" -crop 17x3+20+20 +repage -depth 8 "$work/strip.ppm"

cjpeg -quality 85 -sample 2x2 "$work/scene.ppm" >jpeg_420.jpg
cjpeg -quality 85 -sample 2x1 "$work/scene.ppm" >jpeg_422.jpg
cjpeg -quality 85 -sample 1x1 "$work/scene.ppm" >jpeg_444.jpg
cjpeg -quality 85 -grayscale "$work/scene.ppm" >jpeg_grey.jpg
cjpeg -quality 85 -sample 2x2 -restart 3B "$work/scene.ppm" >jpeg_restart.jpg
cjpeg -quality 85 -sample 2x2 -optimize "$work/scene.ppm" >jpeg_optimized.jpg
cjpeg -quality 5 -sample 2x2 "$work/scene.ppm" >jpeg_coarse.jpg
cjpeg -quality 100 -sample 2x2 "$work/scene.ppm" >jpeg_fine.jpg
cjpeg -quality 85 -sample 2x2 "$work/dot.ppm" >jpeg_dot.jpg
cjpeg -quality 85 -sample 2x2 "$work/strip.ppm" >jpeg_strip.jpg
# Left to GDI+:
cjpeg -quality 85 -progressive "$work/scene.ppm" >jpeg_progressive.jpg
cjpeg -quality 85 -arithmetic "$work/scene.ppm" >jpeg_arithmetic.jpg
cjpeg -quality 85 -rgb "$work/scene.ppm" >jpeg_rgb.jpg
cjpeg -quality 85 -sample 1x2 "$work/scene.ppm" >jpeg_440.jpg

# No chunk that would make GDI+ show the colours otherwise, and no date: the same bytes
# on every run.
keep=(-define png:exclude-chunk=gAMA,cHRM,sRGB,bKGD,tIME,tEXt,zTXt,iTXt,pHYs,vpAg,date)
# A gradient crossed by a dark line, with a transparent rectangle.
draw() {  # width height file-name options...
  local w=$1 h=$2 name=$3
  shift 3
  convert -seed 7 -size ${w}x$h gradient:'#2060a0'-'#f0c040' -fill '#802020' -draw "line 0,0 $((w - 1)),$((h - 1))" \
    -alpha set -region 5x3+$((w - 8))+2 -alpha transparent +region "${keep[@]}" "$@" "png_$name.png"
}
noisy=(-attenuate 0.4 +noise Uniform -define png:compression-filter=5)
draw 20 14 fixed_grey -define png:compression-strategy=4 -alpha off -type Grayscale \
  -define png:color-type=0 -define png:bit-depth=8
draw 20 14 fixed_palette2 -define png:compression-strategy=4 -colors 4 -define png:color-type=3 \
  -define png:bit-depth=2
draw 20 14 fixed_palette4 -define png:compression-strategy=4 -colors 12 -define png:color-type=3 \
  -define png:bit-depth=4
draw 12 10 fixed_palette8_transparent -define png:compression-strategy=4 -attenuate 0.3 +noise Uniform
mv png_fixed_palette8_transparent.png "$work/x.png" && convert "$work/x.png" "${keep[@]}" \
  -define png:compression-strategy=4 PNG8:png_fixed_palette8_transparent.png
draw 20 14 dynamic_grey_alpha "${noisy[@]}" -type GrayscaleAlpha -define png:color-type=4 -define png:bit-depth=8
draw 20 14 dynamic_rgb "${noisy[@]}" -background '#ff00ff' -alpha remove -define png:color-type=2 \
  -define png:bit-depth=8
