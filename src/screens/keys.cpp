// The keys screen (F1): every key and button the game has, the pad's
// too, over a dimmed picture of the screen it was opened from. Esc or F1
// closes it. Opened from the editor or a replay it lists that screen's
// own keys instead, which the game's list has no room for.
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

// Each line sits LINE_PITCH below the one before; the game's 25 lines put the last at 112 + 24 *
// 21 = 616, clear of the footer at FOOT_Y.
static const int HEADING_Y = 70, FIRST_LINE_Y = 112, LINE_PITCH = 21;
// Both columns are left-aligned: keys start at KEY_X, their actions at ACTION_X.
static const int KEY_X = 150, ACTION_X = 390;
static const int FOOT_Y = 650, CENTRE_X = 510;

// One row of a list; an empty key makes the row carry on the action of the row above.
struct KeyLine {
    const char *key;
    const char *action;
};

// Plain key names are not marked with to_translate, yet draw_keys_screen still passes every key
// through translate.
static const KeyLine KEY_LINES[] = {
    {to_translate("strzałki"), to_translate("ruch kulki, pchnięcie klocka")},
    {to_translate("kliknięcie na planszy"),
     to_translate("przejście kulki; na klocku obok niej: pchnięcie")},
    {to_translate("BackSpace, prawy przycisk"),
     to_translate("cofnięcie ruchu (przytrzymany: dalsze)")},
    {to_translate("Spacja"), to_translate("ponowienie cofniętego ruchu")},
    {to_translate("R, REPLAY"), to_translate("plansza od początku")},
    {"H", to_translate("podpowiedź: następne pchnięcie")},
    {"S", to_translate("szybkość 1-4")},
    {"M", to_translate("dźwięki ON/OFF")},
    {to_translate("I, INFO (przytrzymany)"), to_translate("info o grze")},
    {to_translate("MENU"),
     to_translate("W wybór planszy, X od początku, Enter gra, Esc wyjście")},
    {to_translate("K, Kolekcje"),
     to_translate("lista kolekcji (w wyborze planszy)")},
    {"PageUp, PageDown", to_translate("strony kolekcji")},
    {"Ctrl+V", to_translate("wklejenie plansz albo ruchów ze schowka")},
    {"Ctrl+C",
     to_translate("kopia planszy z ruchami (w wyborze: z rozwiązaniem)")},
    {"F5, F9", to_translate("zapisanie pozycji planszy, jej przywrócenie")},
    {"O", to_translate("odtworzenie rozwiązania (w wyborze planszy)")},
    {to_translate("+ / -, kółko myszy"),
     to_translate("powiększenie dużej planszy i powrót")},
    {"F11", to_translate("pełny ekran albo okno")},
    {"E", to_translate("edytor plansz (N na liście kolekcji: nowa plansza)")},
    {to_translate("w edytorze"),
     to_translate("1-6, X narzędzia, C sprawdzenie, P próba, T tytuł")},
    {"", to_translate("Ctrl+S zapis, Ctrl+C kopia, Ctrl+Z/Y, Ctrl+M/R")},
    {"F1", to_translate("ta lista klawiszy")},
    {"Esc", to_translate("wyjście z gry (postęp zostaje)")},
    {to_translate("pad"),
     to_translate("krzyżak: strzałki, A: Enter, B: BackSpace, X: Spacja,")},
    {"", to_translate("Y: H, Back: R, Start: MENU")},
};

// Shown in place of the game's list when the screen is opened from SCREEN_EDITOR.
static const KeyLine EDITOR_KEY_LINES[] = {
    {"1-6, X",
     to_translate("narzędzie: ściana, podłoga, cel, klocek, kulka, nic")},
    {to_translate("lewy przycisk"),
     to_translate("malowanie narzędziem, przytrzymany: po drodze")},
    {to_translate("prawy przycisk"), to_translate("malowanie podłogi")},
    {to_translate("strzałki, Enter"),
     to_translate("podświetlone pole, malowanie go")},
    {"BackSpace, Ctrl+Z", to_translate("cofnięcie pociągnięcia")},
    {to_translate("Spacja, Ctrl+Y"), to_translate("ponowienie pociągnięcia")},
    {"Ctrl+M, Ctrl+R", to_translate("lustro, obrót o ćwierć")},
    {"C", to_translate("sprawdzenie, czy da się ułożyć")},
    {"P", to_translate("próba planszy (Esc albo E: powrót)")},
    {"T", to_translate("tytuł, potem autor")},
    {"Ctrl+S", to_translate("zapis w kolekcji \"Moje plansze\"")},
    {"Ctrl+C", to_translate("kopia planszy jako tekst")},
    {"Esc", to_translate("wyjście (przy zmianach: pytanie w pasku)")},
    {to_translate("pad"),
     to_translate("krzyżak: pole, A: malowanie, X: narzędzie,")},
    {"", to_translate("Start: wyjście")},
};

// Shown in place of the game's list when the screen is opened from SCREEN_REPLAY.
static const KeyLine REPLAY_KEY_LINES[] = {
    {to_translate("Spacja"), to_translate("pauza i dalej")},
    {to_translate("strzałki w lewo, w prawo"),
     to_translate("ruch wstecz, ruch naprzód (w pauzie)")},
    {"S", to_translate("szybkość 1-4")},
    {"Esc, Enter", to_translate("koniec odtwarzania")},
};

// A list of keys with its heading: the game's, or one screen's own.
struct KeyList {
    const char *heading;
    const KeyLine *lines;
    // Filled by make_key_list from the array's size, never typed by hand.
    int count;
};

// Taking the array by reference lets N be deduced as its element count, so count always matches
// the array it is built from.
template <int N>
constexpr KeyList make_key_list(const char *heading, const KeyLine (&lines)[N])
{
    return {heading, lines, N};
}

static const KeyList GAME_KEYS =
    make_key_list(to_translate("Klawisze i przyciski"), KEY_LINES);
static const KeyList EDITOR_KEYS =
    make_key_list(to_translate("Klawisze edytora"), EDITOR_KEY_LINES);
static const KeyList REPLAY_KEYS =
    make_key_list(to_translate("Klawisze odtwarzania"), REPLAY_KEY_LINES);

// The list draw_keys_screen shows; open_keys_screen sets it, so it must run before drawing, or the
// list chosen on the last opening stays.
static const KeyList *shown = &GAME_KEYS;

void open_keys_screen(GameScreen opened_from)
{
    // Only the editor and the replay have their own lists; any other screen gets the game's.
    shown = opened_from == SCREEN_EDITOR   ? &EDITOR_KEYS
            : opened_from == SCREEN_REPLAY ? &REPLAY_KEYS
                                           : &GAME_KEYS;
}

void draw_keys_screen()
{
    ALLEGRO_COLOR teal = al_map_rgb(100, 180, 180);
    ALLEGRO_COLOR grey = al_map_rgb(200, 200, 200);
    // A rectangle over the whole window at alpha 220 of 255 dims the picture beneath without
    // hiding it.
    al_draw_filled_rectangle(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT,
                             al_map_rgba(0, 0, 0, 220));
    al_draw_text(game.font_large, teal, CENTRE_X, HEADING_Y,
                 ALLEGRO_ALIGN_CENTRE, translate(shown->heading));
    // y moves down for every row, continuation rows too, so each entry takes one row.
    int y = FIRST_LINE_Y;
    for (int n = 0; n < shown->count; n++) {
        const KeyLine &line = shown->lines[n];
        // An empty key draws nothing in the key column, leaving only the action.
        if (line.key[0])
            al_draw_text(game.font_medium, teal, KEY_X, y, ALLEGRO_ALIGN_LEFT,
                         translate(line.key));
        al_draw_text(game.font_medium, grey, ACTION_X, y, ALLEGRO_ALIGN_LEFT,
                     translate(line.action));
        y += LINE_PITCH;
    }
    al_draw_text(game.font_medium, teal, CENTRE_X, FOOT_Y, ALLEGRO_ALIGN_CENTRE,
                 translate("[Esc] albo [F1] - zamknij"));
}

Request update_keys_screen()
{
    // Quit is checked first, so it wins over closing in the same frame.
    if (quit_requested()) return {REQUEST_QUIT};
    // Any of these three presses asks for the screen to be closed, not replaced by another.
    if (game.pressed.leave || game.pressed.help || game.pressed.enter)
        return {REQUEST_CLOSE};
    // An empty request keeps the screen up for another frame.
    return {};
}
