// Info box: how to play and the keys, shown while I or INFO is held.
#include "../shell/game.h"

// INFO_TOP has the board's vertical offset taken off when drawn, so the box follows the board;
// INFO_X is a fixed window position with no such shift.
static const int INFO_X = 300, INFO_TOP = 240; // top is offset by the board
// Alpha handed to draw_overlay_box with the box region, so the box is drawn see-through over the
// board.
static const int INFO_ALPHA = 130;
// Centre for the heading, the level count and both credit lines, which are all drawn
// centre-aligned.
static const int INFO_CENTRE_X = 510;
static const int TEXT_LEFT = 330, KEYS_LEFT = 350;

// One line of the box: the text as marked with to_translate, translated only when drawn, with its
// fixed position and whether x is the centre or the left edge.
struct InfoLine {
    const char *text;
    int x, y;
    bool centred;
};

// Runs of spaces line the dashes up in the proportional font.
static const InfoLine KEY_LINES[] = {
    {to_translate("Przesuwanie kulki i klocków tylko strzałkami"), TEXT_LEFT,
     285, false},
    {to_translate("Sterowanie klawiszami i myszką:"), TEXT_LEFT, 305, false},
    {to_translate("[I]      INFO       - info o grze"), KEYS_LEFT, 330, false},
    {to_translate("[R]     REPLAY  - powtórka planszy"), KEYS_LEFT, 350, false},
    {to_translate("[S]                     - szybciej/wolniej"), KEYS_LEFT, 370,
     false},
    {to_translate("[Esc]                  - opuszczenie gry"), KEYS_LEFT, 390,
     false},
    {to_translate("[BackSpace]       - cofanie ruchu"), KEYS_LEFT, 410, false},
    {to_translate("[M]                    - dźwięki ON/OFF"), KEYS_LEFT, 430,
     false},
};

static const InfoLine CREDIT_LINES[] = {
    {to_translate("Grafika, dźwięki i plansze: własne programy gry"),
     INFO_CENTRE_X, 460, true},
    {to_translate("Autorzy: zespół twórców gry Doduveza"), INFO_CENTRE_X, 477,
     true},
};

// The translated text goes in as the argument of "%s", so a percent sign in a translation is
// printed as it is and not read as a conversion.
static void draw_info_line(ALLEGRO_FONT *font, ALLEGRO_COLOR colour,
                           const InfoLine &line)
{
    al_draw_textf(font, colour, line.x, line.y,
                  line.centred ? ALLEGRO_ALIGN_CENTRE : ALLEGRO_ALIGN_LEFT,
                  "%s", translate(line.text));
}

void draw_info_screen()
{
    ALLEGRO_COLOR teal = al_map_rgb(100, 180, 180);
    ALLEGRO_COLOR grey = al_map_rgb(200, 200, 200);
    // The box is drawn first so every text after it lands on top.
    draw_overlay_box(SHEET_INFO_BOX, INFO_ALPHA, INFO_X,
                     INFO_TOP - game.board_offset_y);
    al_draw_text(game.font_large, teal, INFO_CENTRE_X, 230,
                 ALLEGRO_ALIGN_CENTRE, translate("- Lomidar 'TUFLANDO' -"));
    // The count fills the one %d of the translated format, so a translation must keep exactly one.
    al_draw_textf(
        game.font_medium, teal, INFO_CENTRE_X, 252, ALLEGRO_ALIGN_CENTRE,
        translate("%d plansz o różnym stopniu trudności"), game.level_count);
    for (const InfoLine &line : KEY_LINES)
        draw_info_line(game.font_medium, grey, line);
    // Credits take the small font in teal, the key lines above them the medium font in grey.
    for (const InfoLine &line : CREDIT_LINES)
        draw_info_line(game.font_small, teal, line);
}
