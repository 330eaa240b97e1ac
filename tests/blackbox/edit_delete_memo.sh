#!/usr/bin/env bash
# One memo of three deleted and another edited from the main list, seen from outside:
# three memos added with the keyboard, the middle one deleted through its context menu
# opened with the right mouse button (the confirmation answered), the last one edited
# through its menu opened with Shift+F10 and chosen with the arrow keys. Then the list
# on screen, the database file and the page folder must hold exactly the memos left.
# Screenshots of the menu and of the edit window are kept in the work folder.
#   edit_delete_memo.sh PROGRAM.exe WORK_FOLDER
set -euo pipefail
program=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)

source "$here/window_tools.sh"
fresh_copy "$program" "$work"

start_copy "$work"

main=$(find_window "岚舟备忘录") || fail "the main window did not appear"
xdotool windowfocus "$main"
sleep 1
read -r x y < <(window_origin "$main")

# A click on the upper pane below its links gives it the keyboard with no link focused;
# Tab then goes through its links in order: 添加备忘, 所有备忘 and then the memos.
focus_list() { click_in "$main" 140 330; }

# Answers the program's message box with Enter, after a screenshot when one is named.
answer_message() {
  local box
  box=$(find_window "岚舟提醒您") || fail "no message $1"
  [[ -z ${2:-} ]] || import -window root "$2"
  xdotool windowfocus "$box"
  keys Return
  sleep 1
}

add_memo() {
  focus_list
  keys Tab Return
  local add
  add=$(find_window "添加备忘") || fail "the add-memo window did not open for $1"
  xdotool windowfocus "$add"
  keys Tab space Tab  # past the every-day box, ticked, to the title
  xdotool type --delay 40 "$1"
  keys Tab Tab Tab
  xdotool type --delay 40 "$2"
  click_in "$add" $((296 + 32)) $((98 + 12))
  answer_message "after adding $1"
}

# The memo links on screen: one line per band of green link text in the upper pane, below
# the header's own links, as "centre-x centre-y" in screen coordinates.
memo_links() {
  import -window root "$work/list.png"
  convert "$work/list.png" -crop "276x319+$((x + 2))+$((y + 25))" +repage -fill black -opaque white -fuzz 10% \
    -fill white -opaque "rgb(0,128,0)" -fuzz 0 -fill black +opaque white -compress none pgm:- |
    python3 -c '
import sys
values = sys.stdin.read().split()
width, height = int(values[1]), int(values[2])
pixels = [int(v) for v in values[4:]]
bands, start = [], None
for row in range(height + 1):
    xs = [c for c in range(width) if row < height and pixels[row * width + c]]
    if xs and start is None: start, lo, hi = row, min(xs), max(xs)
    if xs: lo, hi = min(lo, min(xs)), max(hi, max(xs))
    if not xs and start is not None:
        bands.append(((lo + hi) // 2, (start + row) // 2)); start = None
for cx, cy in bands[1:]: print(cx + int(sys.argv[1]), cy + int(sys.argv[2]))
' $((x + 2)) $((y + 25))
}

add_memo "Alpha" "First body"
add_memo "Bravo" "Second body"
add_memo "Charlie" "Third body"
mapfile -t links < <(memo_links)
(( ${#links[@]} == 3 )) || fail "three memos added, ${#links[@]} listed"
ls "$work"/qztext/Bravo*.htm >/dev/null || fail "no page for Bravo"

# Delete the middle one with the mouse: right click, the third item, OK.
read -r bx by <<<"${links[1]}"
xdotool mousemove "$bx" "$by" click 3
sleep 1
import -window root "$work/menu.png"
keys Up Return  # from no selection, Up chooses the last item
answer_message "to confirm the delete" "$work/confirm.png"
mapfile -t links < <(memo_links)
(( ${#links[@]} == 2 )) || fail "after deleting one of three, ${#links[@]} memos are listed"
grep -q "Bravo" "$work/qzedb/qzbwl.edb" && fail "the deleted memo is still in the database"
compgen -G "$work/qztext/Bravo*.htm" >/dev/null && fail "the deleted memo's page is still there"
for title in Alpha Charlie; do
  grep -q "$title" "$work/qzedb/qzbwl.edb" || fail "$title is gone from the database"
  compgen -G "$work/qztext/$title*.htm" >/dev/null || fail "$title's page is gone"
done

# Edit the last one from the keyboard: its link focused with Tab, Shift+F10, the second
# item. The window comes filled; the title and the body are typed over.
focus_list
keys Tab Tab Tab Tab
keys shift+F10
import -window root "$work/menu_keyboard.png"
keys Down Down Return
edit=$(find_window "添加备忘") || fail "the edit window did not open from the keyboard menu"
xdotool windowfocus "$edit"
sleep 1
import -window root "$work/edit.png"
keys Tab Tab  # the every-day box stays ticked; on to the title
keys End shift+Home
xdotool type --delay 40 "Delta"
keys Tab Tab Tab ctrl+Home shift+ctrl+End
xdotool type --delay 40 "Changed body"
click_in "$edit" $((296 + 32)) $((98 + 12))
answer_message "after saving the edit"

mapfile -t links < <(memo_links)
(( ${#links[@]} == 2 )) || fail "after the edit ${#links[@]} memos are listed, not 2"
strings -n 4 "$work/qzedb/qzbwl.edb" >"$work/records.txt"
grep -q "Charlie" "$work/records.txt" && fail "the edited memo's old title is still in the database"
[[ $(grep -o -E "Alpha|Delta" "$work/records.txt" | uniq | tr '\n' ' ') == "Alpha Delta " ]] ||
  fail "the database does not hold Alpha and then Delta: $(tr '\n' ' ' <"$work/records.txt")"
compgen -G "$work/qztext/Charlie*.htm" >/dev/null && fail "the edited memo's old page is still there"
pages=("$work"/qztext/Delta*.htm)
[[ -f ${pages[0]} ]] || fail "no page for the edited memo"
grep -q "<body>Changed body</body>" "${pages[0]}" || fail "the edited page does not hold the new body"
grep -q "<body>First body</body>" "$work"/qztext/Alpha*.htm || fail "Alpha's page changed"
(( $(ls "$work/qztext" | wc -l) == 2 )) || fail "the page folder holds $(ls "$work/qztext" | tr '\n' ' ')"
ls "$work/qzedb" | grep -q "\.new$" && fail "a temporary file is left beside the database"

kill $program_pid 2>/dev/null || true
trap - EXIT
echo "1 passed, 0 failed"
