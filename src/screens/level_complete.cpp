// Level complete: the chime, the congratulation box held still for a
// second, then Enter (or a click) for the next level, or Esc. After the
// ending the same wait stands under the ending's picture.
#include "../shell/game.h"

static const int STRIP_DX = 600, STRIP_COPIES = 6; // from board_offset_x
static const int BOX_X = 360, BOX_Y = 300, BOX_ALPHA = 120;
static const int TEXT_X = 480; // + board_offset_x
static const int HEADING_Y = 308, MESSAGE_Y = 345, ENTER_Y = 390;
static const double BOX_HOLD = 1.0;
// "Nowy rekord!" sits on the bar's ground the box lays over the buttons.
static const int RECORD_TEXT_DX = 780, RECORD_TEXT_Y = 10; // + board_offset_x

// Black copies one pixel left, up, right and down, then the word itself:
// a one-pixel outline.
static const int OUTLINE[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

static bool new_record = false;   // the box says "Nowy rekord!"
static bool after_ending = false; // the ending's picture stands instead
static double hold_until = 0;

void draw_level_complete()
{
    if (after_ending) {
        al_draw_bitmap(game.canvas, 0, 0, 0);
        return;
    }
    int ox = game.board_offset_x;
    for (int i = 0; i < STRIP_COPIES; i++)
        draw_sheet_region(SHEET_BAR_STRIP,
                          ox + STRIP_DX + SHEET_BAR_STRIP.w * i, 0);
    draw_overlay_box(SHEET_COMPLETE_BOX, BOX_ALPHA, BOX_X, BOX_Y);
    ALLEGRO_COLOR teal = al_map_rgb(100, 180, 180);
    if (new_record)
        al_draw_textf(game.font_medium, teal, ox + RECORD_TEXT_DX,
                      RECORD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, "%s",
                      translate("Nowy rekord!"));
    const char *heading = translate("GRATULACJE");
    for (const auto &d : OUTLINE)
        al_draw_textf(game.font_large, al_map_rgb(0, 0, 0), ox + TEXT_X + d[0],
                      HEADING_Y + d[1], ALLEGRO_ALIGN_CENTRE, "%s", heading);
    al_draw_textf(game.font_large, teal, ox + TEXT_X, HEADING_Y,
                  ALLEGRO_ALIGN_CENTRE, "%s", heading);
    al_draw_textf(game.font_medium, teal, ox + TEXT_X, MESSAGE_Y,
                  ALLEGRO_ALIGN_CENTRE,
                  translate("plansza nr %d z %d zaliczona"), game.current_level,
                  game.level_count);
    al_draw_textf(game.font_medium, al_map_rgb(200, 200, 200), ox + TEXT_X,
                  ENTER_Y, ALLEGRO_ALIGN_CENTRE, "%s", translate(" [Enter] "));
}

// The ending closes the file's last level once the progress stands there;
// every other solved level, a replayed one too, shows the box.
bool ending_due()
{
    return !playing_collection() && game.current_level == game.level_count &&
           game.unlocked_level == game.level_count;
}

// Enter after a solved level: the level after it (the first after the
// last). Replaying an earlier level never takes the progress back, and the
// progress is saved at once, so no end of the game can lose a solved level.
// A collection's progress is its results file alone: dane.txt keeps the
// game's own level.
void go_to_next_level()
{
    enter_level(game.current_level < game.level_count ? game.current_level + 1
                                                      : 1,
                ENTER_PLAY);
    if (playing_collection()) return;
    if (game.current_level > game.unlocked_level)
        game.unlocked_level = game.current_level;
    write_progress();
}

// The result is kept as soon as the level is found solved, so Esc at the
// box keeps it as well as Enter. A level solved with a hint keeps none: the
// counts are not the player's own.
void open_level_complete()
{
    new_record =
        !hint_was_used() &&
        record_result(game.current_level, {count_moves(), count_pushes()});
    keep_solution_of_play();
    if (game.muted == 0 && game.sound_complete)
        al_play_sample(game.sound_complete, 1.0f, 0.0f, 1.0f,
                       ALLEGRO_PLAYMODE_ONCE, nullptr);
    after_ending = ending_due();
    hold_until = al_get_time() + BOX_HOLD;
}

bool level_complete_is_box()
{
    return !after_ending;
}

// The box holds still for a moment first: what is pressed meanwhile is no
// answer to it, and the box that then waits is another screen.
Request update_complete_hold()
{
    if (al_get_time() < hold_until) return {};
    return {REQUEST_REPLACE, SCREEN_LEVEL_COMPLETE};
}

Request update_level_complete()
{
    if (game.input.leave) return {REQUEST_QUIT};
    if (game.pressed.enter || game.mouse_pressed) return {REQUEST_NEXT_LEVEL};
    return {};
}
