#!/bin/bash
# Polish with no language named, and for C and pl_PL.UTF-8, though the
# English catalogue lies beside the game: the bar and the level-complete
# box read Polish, and the bar is the same to the pixel in all three.
. "$(dirname "$0")/lib.sh"
e2e_begin
language_game
start_in_language
# The reader knows no Polish letters: only the words without them.
expect_words "$(read_text 0 0 1020 30)" "the bar" Ruchy: Poz. INFO MENU
bar=$(crop_hash 0 0 1020 30)

solve_to_box
expect_words "$(read_text 360 300 300 120)" "the level-complete box" \
    GRATULACJE "plansza nr 1 z 2 zaliczona" Enter
expect_words "$(read_text 0 0 1020 30)" "the bar over the box" \
    "Ruchy: 1" "Nowy rekord!"
hold_key_during Escape wait_exit
expect_progress "0.003 1 0 1"

for lang in C pl_PL.UTF-8; do
    start_in_language LANG=$lang
    expect_eq "$(crop_hash 0 0 1020 30)" "$bar" "the bar with LANG=$lang"
    end_game_with_esc
done
e2e_end
