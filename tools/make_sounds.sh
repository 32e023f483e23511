#!/bin/bash
# Generates the game's sounds with sox into assets/sound/*.ogg (Ogg Vorbis, mono).
#   BGM        a calm plucked-string piece in the F pentatonic scale, about a minute, loops cleanly
#   click      a soft wooden tap (buttons)
#   tanchuang  a two-note chime (a dialog opens)
#   kaibao     a rustle and a rising sparkle (a pack opens)
#   hecheng    a bright pluck chord (a card appears)
#   chushou    a coin clink (a card is sold)
#   jiesuan    a low gong (the year ends)
#   start      a rising pentatonic run (a new year begins)
# Usage: tools/make_sounds.sh [OUT_DIR]
set -euo pipefail

OUT="${1:-$(cd "$(dirname "$0")/.." && pwd)/assets/sound}"
RATE=22050
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

S() { sox -q -V1 "$@"; }
enc() { S "$1" -r "$RATE" -c 1 -C 3 "$2"; }

# ---------------------------------------------------------------- notes
# F pentatonic (gong F, shang G, jiao A, zhi C, yu D) over three octaves, as frequencies.
declare -A F=(
  [F2]=87.31 [G2]=98.00 [A2]=110.00 [C3]=130.81 [D3]=146.83
  [F3]=174.61 [G3]=196.00 [A3]=220.00 [C4]=261.63 [D4]=293.66
  [F4]=349.23 [G4]=392.00 [A4]=440.00 [C5]=523.25 [D5]=587.33 [F5]=698.46
)

# A plucked note with a long, soft decay, the way a silk string rings out.
pluck() {  # out freq seconds gain
  S -n -r "$RATE" -c 1 "$1" synth "$3" pluck "$2" fade q 0.004 "$3" "$(echo "$3 * 0.8" | bc -l)" gain "$4"
}

# ---------------------------------------------------------------- background music
BEAT=0.75
# The score: note:beats, "-" rests. Eight phrases of eight beats... the last one settles on the tonic.
MELODY=(
  A3:2 C4:1 D4:1 F4:2 D4:1 C4:1    A3:2 G3:1 A3:1 C4:3 -:1
  D4:2 F4:1 G4:1 A4:2 G4:1 F4:1    D4:2 C4:1 D4:1 F4:3 -:1
  A4:1 G4:1 F4:1 D4:1 C4:2 D4:2    F4:1 D4:1 C4:1 A3:1 G3:3 -:1
  C4:2 D4:1 F4:1 G4:2 F4:1 D4:1    C4:2 A3:1 G3:1 F3:3 -:1
  F4:2 A4:1 C5:1 D5:2 C5:1 A4:1    G4:2 F4:1 G4:1 A4:3 -:1
  D5:1 C5:1 A4:1 G4:1 F4:2 G4:2    A4:1 G4:1 F4:1 D4:1 C4:3 -:1
  A3:2 C4:1 D4:1 C4:2 A3:1 G3:1    F3:2 G3:1 A3:1 C4:3 -:1
  D4:2 C4:1 A3:1 G3:2 A3:1 G3:1    F3:4 -:4
)
# A low drone string every two bars keeps the ground.
BASS=(F2 F2 D3 C3 F2 A2 D3 C3 F2 G2 D3 C3 F2 A2 C3 F2)

notes=()
t=0.3  # start just after the loop point, so the seam is silence
for tok in "${MELODY[@]}"; do
  n="${tok%%:*}"; b="${tok##*:}"
  dur=$(echo "$b * $BEAT" | bc -l)
  if [[ "$n" != "-" ]]; then
    k=${#notes[@]}
    ring=$(echo "$dur + 1.6" | bc -l)
    pluck "$WORK/n$k.wav" "${F[$n]}" "$ring" -9
    S "$WORK/n$k.wav" "$WORK/p$k.wav" pad "$t"
    notes+=("$WORK/p$k.wav")
  fi
  t=$(echo "$t + $dur" | bc -l)
done
bt=0.3
for n in "${BASS[@]}"; do
  k=${#notes[@]}
  pluck "$WORK/n$k.wav" "${F[$n]}" 5.5 -13
  S "$WORK/n$k.wav" "$WORK/p$k.wav" pad "$bt"
  notes+=("$WORK/p$k.wav")
  bt=$(echo "$bt + 8 * $BEAT" | bc -l)
done
TOTAL=$(echo "$t + 0.2" | bc -l)

# Mix in groups (sox keeps every input open), then mix the groups.
groups=()
for ((g = 0; g * 24 < ${#notes[@]}; g++)); do
  part=("${notes[@]:g*24:24}")
  if ((${#part[@]} == 1)); then cp "${part[0]}" "$WORK/g$g.wav"; else S -m "${part[@]}" "$WORK/g$g.wav"; fi
  groups+=("$WORK/g$g.wav")
done
S -m "${groups[@]}" "$WORK/mix.wav"
# A little hall, trimmed to the score's length; the last bars fade so the loop seam is quiet.
S "$WORK/mix.wav" "$WORK/bgm.wav" lowpass 2800 reverb 40 50 70 100 0 0 trim 0 "$TOTAL" fade t 0.05 "$TOTAL" 2.5 norm -4
enc "$WORK/bgm.wav" "$OUT/BGM.ogg"

# ---------------------------------------------------------------- effects
# click: a short wooden tap
S -n -r $RATE -c 1 "$WORK/click.wav" synth 0.07 pluck 900 fade q 0.001 0.07 0.05 highpass 300 gain -3
enc "$WORK/click.wav" "$OUT/click.ogg"

# tanchuang: two soft chimes, C5 then F5
S -n -r $RATE -c 1 "$WORK/t1.wav" synth 0.45 sine 523.25 sine 1046.5 remix - fade q 0.005 0.45 0.4 gain -10
S -n -r $RATE -c 1 "$WORK/t2.wav" synth 0.55 sine 698.46 sine 1396.9 remix - fade q 0.005 0.55 0.5 gain -10 pad 0.11
S -m "$WORK/t1.wav" "$WORK/t2.wav" "$WORK/tan.wav" reverb 20 trim 0 0.7 fade t 0 0.7 0.2 norm -3
enc "$WORK/tan.wav" "$OUT/tanchuang.ogg"

# kaibao: a paper rustle, then a rising sparkle
S -n -r $RATE -c 1 "$WORK/k0.wav" synth 0.25 pinknoise fade q 0.01 0.25 0.2 highpass 1500 gain -16
parts=("$WORK/k0.wav")
o=0.12
for n in C5 D5 F5; do
  S -n -r $RATE -c 1 "$WORK/k$n.wav" synth 0.5 pluck "${F[$n]}" fade q 0.002 0.5 0.4 gain -8 pad "$o"
  parts+=("$WORK/k$n.wav"); o=$(echo "$o + 0.08" | bc -l)
done
S -m "${parts[@]}" "$WORK/kai.wav" reverb 25 trim 0 0.8 fade t 0 0.8 0.25 norm -3
enc "$WORK/kai.wav" "$OUT/kaibao.ogg"

# hecheng: a bright chord, F4 A4 C5 plucked together
S -n -r $RATE -c 1 "$WORK/he.wav" synth 0.45 pluck 349.23 pluck 440 pluck 523.25 remix - fade q 0.002 0.45 0.35 \
  reverb 15 trim 0 0.45 norm -5
enc "$WORK/he.wav" "$OUT/hecheng.ogg"

# chushou: a coin clink, two bright partials twice
S -n -r $RATE -c 1 "$WORK/c1.wav" synth 0.18 sine 2093 sine 3136 remix - fade q 0.001 0.18 0.16 gain -12
S -n -r $RATE -c 1 "$WORK/c2.wav" synth 0.22 sine 2349 sine 3520 remix - fade q 0.001 0.22 0.2 gain -12 pad 0.07
S -m "$WORK/c1.wav" "$WORK/c2.wav" "$WORK/chu.wav" reverb 10 trim 0 0.35 fade t 0 0.35 0.1 norm -4
enc "$WORK/chu.wav" "$OUT/chushou.ogg"

# jiesuan: a low gong that swells and dies away
S -n -r $RATE -c 1 "$WORK/gong.wav" synth 2.2 sine 98 sine 147 sine 233 remix - tremolo 4 20 \
  fade q 0.01 2.2 1.9 reverb 50 trim 0 2.2 fade t 0 2.2 0.6 norm -3
enc "$WORK/gong.wav" "$OUT/jiesuan.ogg"

# start: a rising pentatonic run that rings on the tonic
parts=(); o=0
for n in F4 G4 A4 C5 D5 F5; do
  S -n -r $RATE -c 1 "$WORK/s$n.wav" synth 0.9 pluck "${F[$n]}" fade q 0.002 0.9 0.7 gain -8 pad "$o"
  parts+=("$WORK/s$n.wav"); o=$(echo "$o + 0.09" | bc -l)
done
S -m "${parts[@]}" "$WORK/start.wav" reverb 30 trim 0 1.4 fade t 0 1.4 0.5 norm -3
enc "$WORK/start.wav" "$OUT/start.ogg"

for f in BGM click tanchuang kaibao hecheng chushou jiesuan start; do
  printf '%-10s %6.2f s %7d bytes\n' "$f" "$(soxi -D "$OUT/$f.ogg")" "$(stat -c %s "$OUT/$f.ogg")"
done
