#!/bin/bash
# Draws the JPEG files the picture-reader tests compare against GDI+: one small picture
# with smooth runs, hard edges and noise, encoded in each way a file can come, by
# ImageMagick (convert) and libjpeg-turbo's cjpeg (Debian's libjpeg-turbo-progs). The
# build embeds the results; run this again after changing it and commit what it writes.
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
