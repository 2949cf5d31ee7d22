#!/usr/bin/env bash
# Draws every picture of Tevaris from scratch with ImageMagick (convert).
# Run from anywhere:  assets/make_assets.sh
# Output (next to this script): wordmark.gif, banner.bmp, button_load.bmp,
# button_compile.bmp, button_exit.bmp, tevaris.ico, crew.jpg
# The result is deterministic: no random numbers, no dates, metadata stripped.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$HERE"

command -v convert >/dev/null || { echo "ImageMagick 'convert' is needed" >&2; exit 1; }

# Free fonts: the Tahoma clone of fonts-wine, DejaVu as a stand-in.
pick_font() {
  local f
  for f in "$@"; do [ -f "$f" ] && { echo "$f"; return; }; done
  echo "none of these fonts is installed: $*" >&2; exit 1
}
FONT_BUTTON="$(pick_font /usr/share/wine/fonts/tahomabd.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf)"
FONT_NAME="$(pick_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)"

# Fleet colours
ORANGE='#f07a10'
NAVY='#14285a'

# ---------------------------------------------------------------------------
# The fleet emblem: a ring around a disc holding a swept-wing "T".
# Emblem units run 0..100; the caller gives scale and offset.
#   emblem_draw RING DISC MARK SCALE X Y    (MVG commands on stdout)
EMBLEM_MARK='50,19 94,41 88,49.5 57.5,37.5 55,79 50,89 45,79 42.5,37.5 12,49.5 6,41'
emblem_draw() {
  cat <<EOF
push graphic-context
affine $4 0 0 $4 $5 $6
fill '$1' circle 50,50 50,1
fill '$2' circle 50,50 50,9.5
fill '$3' polygon $EMBLEM_MARK
pop graphic-context
EOF
}

# Emblem alone, SIZE x SIZE pixels, transparent outside the ring.
# Drawn 8 times larger, then averaged down for clean edges.
#   emblem_png RING DISC MARK SIZE OUT
emblem_png() {
  { echo "viewbox 0 0 $(($4 * 8)) $(($4 * 8))"
    emblem_draw "$1" "$2" "$3" "$(awk "BEGIN{print $4 * 8 / 100}")" 0 0
  } > "$WORK/emblem.mvg"
  convert -background none "mvg:$WORK/emblem.mvg" -filter box -resize "$4x$4" "$5"
}

# Write a 24-bit BMP with a plain BITMAPINFOHEADER and no alpha.
save_bmp24() {
  convert "$1" -background white -alpha remove -alpha off -type TrueColor \
    -define bmp:format=bmp3 -strip "BMP3:$2"
}

# ---------------------------------------------------------------------------
# 1. wordmark.gif  153 x 27: emblem in x 1..25, the name from x 36 on.
make_wordmark() {
  emblem_png "$NAVY" "$ORANGE" white 25 "$WORK/wm_emblem.png"
  # the name, trimmed to its ink, placed from x 37; a navy rule under it
  convert -background none -fill "$ORANGE" -font "$FONT_NAME" -pointsize 26 \
    label:'Tevaris' -trim +repage "$WORK/wm_name.png"
  local w h
  w=$(convert "$WORK/wm_name.png" -format '%w' info:)
  h=$(convert "$WORK/wm_name.png" -format '%h' info:)
  if [ $((37 + w)) -gt 152 ]; then echo "wordmark name too wide" >&2; exit 1; fi
  convert -size 153x27 xc:white \
    "$WORK/wm_emblem.png" -geometry +1+1 -composite \
    "$WORK/wm_name.png" -geometry "+37+$((22 - h))" -composite \
    -fill "$NAVY" -draw "rectangle 37,24 $((36 + w)),25" \
    "$WORK/wordmark.png"
  convert "$WORK/wordmark.png" -alpha off -dither None -colors 64 -strip GIF:wordmark.gif
}

# ---------------------------------------------------------------------------
# 2. banner.bmp  135 x 460: orange, emblem in a navy ring near the top.
make_banner() {
  emblem_png "$NAVY" "$ORANGE" white 99 "$WORK/bn_emblem.png"
  # thin white halo around the ring
  convert -size 108x108 xc:none -fill white -draw 'circle 53.5,53.5 53.5,1' \
    "$WORK/bn_halo.png"
  # stripes: soft diagonal "speed" bands in the lower half
  convert -size 135x460 xc:none -fill '#ffffff' \
    -draw "fill-opacity 0.10 polygon 0,330 135,250 135,268 0,348" \
    -draw "fill-opacity 0.07 polygon 0,360 135,280 135,290 0,370" \
    -draw "fill-opacity 0.05 polygon 0,384 135,304 135,309 0,389" \
    "$WORK/bn_stripes.png"
  convert -size 135x460 gradient:'#f79a32-#dc5e00' \
    "$WORK/bn_stripes.png" -composite \
    "$WORK/bn_halo.png" -geometry +14+20 -composite \
    "$WORK/bn_emblem.png" -geometry +18+24 -composite \
    -font "$FONT_NAME" -pointsize 17 -fill white -gravity North \
    -kerning 1 -annotate +0+140 'TEVARIS' \
    -fill "$NAVY" -draw 'rectangle 30,166 104,167' \
    "$WORK/banner.png"
  save_bmp24 "$WORK/banner.png" banner.bmp
}

# ---------------------------------------------------------------------------
# 3. Button faces 129 x 23: sky with soft clouds, red bold words.
make_sky() {
  # $1 = output, $2 = cloud layout (MVG ellipses, white)
  convert -size 129x23 gradient:'#2f6fc4-#a9d3f5' "$WORK/sky.png"
  convert -size 129x23 xc:none -fill white -draw "$2" -blur 0x1.6 \
    -channel A -evaluate multiply 0.85 +channel "$WORK/clouds.png"
  convert "$WORK/sky.png" "$WORK/clouds.png" -composite "$1"
}
make_button() {
  # $1 = file, $2 = words, $3 = cloud layout
  make_sky "$WORK/btn_bg.png" "$3"
  # white glow behind the words so the red stays readable on blue
  convert -size 129x23 xc:none -font "$FONT_BUTTON" -pointsize 12 \
    -gravity Center -stroke white -strokewidth 3 -fill white \
    -annotate +0+0 "$2" -blur 0x1.2 -channel A -evaluate multiply 0.9 +channel \
    "$WORK/btn_glow.png"
  convert "$WORK/btn_bg.png" "$WORK/btn_glow.png" -composite \
    -font "$FONT_BUTTON" -pointsize 12 -gravity Center \
    -fill '#c8102e' -annotate +0+0 "$2" \
    -gravity NorthWest -fill none \
    -stroke '#ffffff' -strokewidth 1 -draw 'stroke-opacity 0.55 polyline 0.5,21.5 0.5,0.5 127.5,0.5' \
    -stroke '#0b2a55' -draw 'stroke-opacity 0.75 polyline 1,22.5 128.5,22.5 128.5,1' \
    "$WORK/btn.png"
  save_bmp24 "$WORK/btn.png" "$1"
}
make_buttons() {
  make_button button_load.bmp 'Load Flight Plan' \
    'ellipse 10,17 14,5 0,360 ellipse 24,14 10,6 0,360 ellipse 60,19 22,5 0,360 ellipse 104,5 16,4 0,360 ellipse 118,16 14,6 0,360'
  make_button button_compile.bmp 'Compile Adventure' \
    'ellipse 18,5 16,4 0,360 ellipse 48,19 20,5 0,360 ellipse 92,17 16,6 0,360 ellipse 122,8 12,4 0,360'
  make_button button_exit.bmp 'Exit' \
    'ellipse 14,16 16,5 0,360 ellipse 64,18 18,6 0,360 ellipse 76,14 10,5 0,360 ellipse 112,6 16,4 0,360'
}

# ---------------------------------------------------------------------------
# 4. tevaris.ico  89 x 88, 256-colour palette: orange emblem on white.
make_icon() {
  # 84 px emblem centred on 89 x 88, drawn at ten times the size
  { echo "viewbox 0 0 890 880"
    echo "fill white rectangle 0,0 890,880"
    emblem_draw "$ORANGE" white "$ORANGE" 8.4 25 20
  } > "$WORK/icon.mvg"
  convert "mvg:$WORK/icon.mvg" -filter box -resize 89x88\! -alpha off "$WORK/icon.png"
  convert "$WORK/icon.png" -alpha off -dither None -colors 256 -type Palette -strip \
    ICO:tevaris.ico
}

# ---------------------------------------------------------------------------
# 5. crew.jpg  390 x 255: the crew walking across the apron.
# Everything is drawn at twice the size and scaled down for smooth edges.

# One crew member in side view, walking right. Local units: feet at 0,0,
# head top at about 0,-102.  figure X Y SCALE KIND SKIN HAIR LUGGAGE
#   KIND: captain | officer | cabin_f | cabin_m     LUGGAGE: roller | bag
figure() {
  local x=$1 y=$2 s=$3 kind=$4 skin=$5 hair=$6 lug=$7
  local jacket='#1b2d5c' jacket_dark='#111f42' trousers='#17264d'
  local shoes='#0b0b10' gold='#e0b23c'
  echo "push graphic-context"
  echo "affine $s 0 0 $s $x $y"
  # shadow on the apron
  echo "fill '#1d2430' fill-opacity 0.28 ellipse 6,0 24,3.5 0,360 fill-opacity 1"
  # luggage (behind the body)
  if [ "$lug" = roller ]; then
    echo "stroke '#2a2a30' stroke-width 1.6 line -10,-50 -25,-30 stroke none"
    echo "fill '#2b3440' roundrectangle -37,-32 -19,-3 2,2"
    echo "fill '#3a4554' roundrectangle -35,-30 -21,-5 1.5,1.5"
    echo "stroke '#222831' stroke-width 0.8 line -28,-29 -28,-6 stroke none"
    echo "fill '#111111' circle -33,-1.6 -33,0 circle -23,-1.6 -23,0"
  fi
  # far leg (darker) and near leg
  if [ "$kind" = cabin_f ]; then
    echo "stroke '#3b3029' stroke-width 4.2 stroke-linecap round"
    echo "line -2,-30 -11,-3 line 3,-30 10,-3 stroke none"
    echo "fill '$shoes' ellipse -10,-2 5,2.2 0,360 ellipse 12,-2 5,2.2 0,360"
    echo "fill '$jacket_dark' polygon -9,-50 8,-50 12,-27 -12,-27"
  else
    echo "stroke '#0f1a38' stroke-width 7.5 stroke-linecap round line 0,-46 -11,-4"
    echo "stroke '$trousers' line 2,-46 11,-4 stroke none"
    echo "fill '$shoes' ellipse -10,-2.2 6.5,2.6 0,360 ellipse 14,-2.2 6.5,2.6 0,360"
  fi
  # far arm swings forward
  echo "stroke '$jacket_dark' stroke-width 6 stroke-linecap round stroke-linejoin round"
  echo "fill none polyline 2,-77 8,-64 14,-55 stroke none"
  echo "fill '$skin' circle 15,-53.5 15,-50.5"
  # torso (jacket)
  echo "fill '$jacket' stroke '$jacket' stroke-width 3 stroke-linejoin round"
  echo "polygon -6,-82 7,-82 10,-70 9,-45 -8,-45 -9,-70 stroke none"
  # shirt collar, tie or neckerchief
  echo "fill white polygon 4,-83 10,-81 8,-73"
  if [ "${kind#cabin}" != "$kind" ]; then
    echo "fill '$ORANGE' polygon 4,-83 10,-81 8,-76 5,-78"
  else
    echo "fill '#0d1530' polygon 8.4,-81 9.6,-81 9.4,-73 8.2,-74"
  fi
  # jacket buttons
  echo "fill '$gold' circle 8.6,-62 8.6,-61.3 circle 8.4,-54 8.4,-53.3"
  # neck and head
  echo "fill '$skin' roundrectangle 0,-88 5,-80 1,1"
  echo "fill '$skin' circle 3,-91 3,-83.5"
  echo "fill '$skin' polygon 9.6,-93 12.2,-89.5 9.6,-88.6"
  echo "fill '$hair' path 'M -4.2,-90 C -4.6,-96 0,-99 4,-98.6 L -1,-93 C -2,-90 -2.6,-87 -3,-85 Z'"
  if [ "$kind" = cabin_f ]; then
    echo "fill '$hair' circle -5,-89 -5,-85.5"
  fi
  echo "fill '#e3b79a' fill-opacity 0.0 circle 1.5,-90.5 1.5,-89 fill-opacity 1"
  echo "fill '#20140c' circle 7.2,-92.3 7.2,-91.5"
  # headwear
  case "$kind" in
    captain|officer)
      echo "fill '$jacket' polygon -5,-96 11,-96 14,-102 -6,-102"
      echo "fill '$jacket' ellipse 4,-102 11,2.6 0,360"
      echo "fill '$shoes' polygon 8,-96.5 17,-94.3 8,-94.5"
      echo "fill '$gold' rectangle -5,-97.4 11,-96.4 fill '$gold' circle 10,-99.2 10,-98"
      ;;
    cabin_f)
      echo "fill '$jacket' roundrectangle -3,-102 9,-96 2,2"
      echo "fill '$ORANGE' rectangle -3,-97.8 9,-96.6"
      ;;
    cabin_m)
      echo "fill '$jacket' polygon -4,-96 10,-96 8,-101 -2,-101"
      echo "fill '$ORANGE' rectangle -4,-97.6 10,-96.4"
      ;;
  esac
  # near arm swings back and holds the luggage
  echo "stroke '$jacket' stroke-width 6.4 stroke-linecap round stroke-linejoin round"
  echo "fill none polyline -1,-77 -6,-63 -10,-53 stroke none"
  if [ "$kind" = captain ] || [ "$kind" = officer ]; then
    echo "stroke '$gold' stroke-width 1 line -11.9,-57.6 -7.1,-55.8"
    [ "$kind" = captain ] && echo "line -12.6,-55.7 -7.8,-53.9"
    echo "stroke none"
  fi
  echo "fill '$skin' circle -10.5,-50.5 -10.5,-47.5"
  if [ "$lug" = bag ]; then
    echo "stroke '#15151a' stroke-width 1.2 line -12,-48 -13,-43 line -8,-48 -7,-43 stroke none"
    echo "fill '#22252c' roundrectangle -20,-44 0,-26 2,2"
    echo "fill '#343944' rectangle -18,-42 -2,-40"
  fi
  echo "pop graphic-context"
}

crew_scene_mvg() {
  cat <<EOF
viewbox 0 0 780 510
affine 2 0 0 2 0 0
stroke-antialias 1
EOF
  # --- terminal building along the horizon
  cat <<EOF
fill '#c7ccd2' rectangle 150,108 390,150
fill '#9fb2c4' rectangle 150,114 390,142
fill '#6f8ea9' rectangle 150,116 390,140
fill '#e8ecef' rectangle 146,104 390,109
fill '#aeb6bf' rectangle 146,109 390,110
stroke '#86a3bb' stroke-width 0.7
line 150,128 390,128
EOF
  local i
  for ((i = 158; i < 390; i += 12)); do echo "line $i,116 $i,140"; done
  cat <<EOF
stroke none
fill '#b9c0c7' rectangle 150,142 390,150
EOF
  # --- control tower
  cat <<EOF
fill '#d5dade' polygon 347,104 363,104 361,62 349,62
fill '#bfc5cb' rectangle 356,62 361,104
fill '#e8ecef' polygon 340,60 370,60 367,56 343,56
fill '#3f5d78' polygon 341,56 369,56 372,45 338,45
stroke '#8fb0c8' stroke-width 0.6 line 346,45 345,56 line 355,45 355,56 line 364,45 365,56 stroke none
fill '#e8ecef' polygon 336,45 374,45 370,41 340,41
fill '#c7ccd2' rectangle 353,33 357,41
fill '#d0342c' circle 355,32 355,30.6
EOF
  # --- parked airliner on the left: rear fuselage and the fleet's tail
  cat <<EOF
fill '#9aa0a7' rectangle 40,146 44,164 rectangle 100,146 104,162
fill '#2a2d33' roundrectangle 35,158 49,168 3,3 roundrectangle 95,156 109,166 3,3
fill '#f4f6f8' path 'M -10,122 L 118,122 C 140,122 158,126 170,131 C 160,138 140,146 118,148 L -10,148 Z'
fill '#dfe3e8' path 'M -10,140 L 118,140 C 138,140 152,138 166,133 C 160,139 140,146 118,148 L -10,148 Z'
fill '$ORANGE' path 'M -10,136 L 120,136 C 140,136 155,134 166,132 L 167,133.5 C 154,137 140,139 120,139 L -10,139 Z'
EOF
  for ((i = 2; i < 112; i += 7)); do echo "fill '#3b4a5c' roundrectangle $i,127 $((i + 3)),131 1,1"; done
  cat <<EOF
fill '#b8bec6' polygon 118,128 162,126 168,129 120,133
fill '$ORANGE' path 'M 86,122 L 126,44 L 150,44 L 156,124 Z'
fill '#d96400' path 'M 150,44 L 156,124 L 150,124 L 145,44 Z'
fill '$NAVY' polygon 126,44 150,44 149.4,52 122,52
EOF
  # the emblem on the fin (white swept T)
  echo "push graphic-context affine 0.36 0 0 0.36 119 55"
  echo "fill white polygon $EMBLEM_MARK"
  echo "pop graphic-context"
  # --- apron markings
  cat <<EOF
fill '#a7abb0' fill-opacity 0.6 rectangle 0,150 390,151 fill-opacity 1
stroke '#9da1a6' stroke-width 0.6 stroke-opacity 0.8
line 0,158 390,158 line 0,169 390,169 line 0,184 390,184 line 0,205 390,205 line 0,234 390,234
stroke-opacity 0.35
line 150,150 40,255 line 250,150 250,255 line 350,150 460,255
stroke-opacity 1
stroke '#f2c21b' stroke-width 2.6 fill none
path 'M -10,196 C 120,174 260,166 400,162'
stroke '#f4f4f4' stroke-width 1.8
line 285,252 330,252 line 345,252 390,252
stroke none
EOF
  # --- the crew, back to front
  figure 104 212 0.84 cabin_f '#f1c7a6' '#6b3e22' roller
  figure 160 219 0.88 cabin_m '#c68b5e' '#1c1410' roller
  figure 216 226 0.92 cabin_f '#f3d0b0' '#d9b268' roller
  figure 274 233 0.97 officer '#e9b993' '#3a2a1e' roller
  figure 334 240 1.02 captain '#f0c4a0' '#8e8e8e' bag
}

make_crew() {
  crew_scene_mvg > "$WORK/crew.mvg"
  # sky with clouds, apron
  convert -size 780x300 gradient:'#3f86d1-#d3e9f8' "$WORK/crew_sky.png"
  convert -size 780x300 xc:none -fill white \
    -draw 'ellipse 110,60 70,14 0,360 ellipse 160,48 46,18 0,360 ellipse 80,52 34,12 0,360' \
    -draw 'ellipse 520,84 90,12 0,360 ellipse 560,72 44,16 0,360 ellipse 480,78 30,10 0,360' \
    -draw 'ellipse 700,40 60,10 0,360 ellipse 730,32 30,12 0,360' \
    -draw 'ellipse 330,150 120,8 0,360 ellipse 640,190 110,7 0,360' \
    -blur 0x6 -channel A -evaluate multiply 0.9 +channel "$WORK/crew_clouds.png"
  convert -size 780x210 gradient:'#b9bdc1-#878c92' "$WORK/crew_apron.png"
  convert -size 780x510 xc:white \
    "$WORK/crew_sky.png" -composite \
    "$WORK/crew_clouds.png" -composite \
    "$WORK/crew_apron.png" -geometry +0+300 -composite \
    "$WORK/crew.png"
  convert -background none "mvg:$WORK/crew.mvg" "$WORK/crew_fg.png"
  convert "$WORK/crew.png" "$WORK/crew_fg.png" -composite \
    -filter box -resize 390x255 -alpha off \
    -sampling-factor 4:2:0 -quality 90 -strip JPEG:crew.jpg
}

make_wordmark
make_banner
make_buttons
make_icon
make_crew
echo "Made in $HERE: wordmark.gif banner.bmp button_load.bmp button_compile.bmp button_exit.bmp tevaris.ico crew.jpg"
