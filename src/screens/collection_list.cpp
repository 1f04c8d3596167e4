// List of collections, opened from the level select: the game's own levels
// first, then every file of kolekcje/, each with its title, its number of
// levels and how many of them are solved. Arrows or the pointer choose,
// Enter or a click opens, Esc goes back, Ctrl+V pastes a new one.
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdio>

struct ListEntry {
    std::string label; // title, else the file's name
    int levels = 0;    // playable ones
    int left_out = 0;  // the file's levels the game cannot play
    int solved = 0;
    bool own = false;            // the game's own levels
    bool new_level = false;      // "Nowa plansza": the editor, empty room
    PlayedCollection collection; // what opening it plays
};

static const int HEADING_X = 510, HEADING_Y = 90;
static const int LABEL_X = 185, LABEL_WIDTH = 420, LABEL_GAP = 15;
static const int LEVELS_X = 700, SOLVED_X = 835; // right edges
static const int MESSAGE_Y = 580, HINT_Y = 610;
static const int BACK_TEXT_Y = 654;

// The game's own levels: a level counts as solved once the progress has
// passed it or it has a result.
static ListEntry make_own_entry()
{
    ListEntry entry;
    entry.own = true;
    entry.label = translate("Plansze gry");
    int count = game.level_count;
    if (playing_collection()) count_levels();
    entry.levels = game.level_count;
    game.level_count = count;
    std::vector<int> results = list_solved_levels("wyniki.txt");
    for (int n = 1; n <= entry.levels; n++)
        if (n < game.unlocked_level ||
            std::find(results.begin(), results.end(), n) != results.end())
            entry.solved++;
    return entry;
}

static ListEntry make_file_entry(const std::string &path)
{
    ListEntry entry;
    std::string why;
    if (open_collection(path, &entry.collection, &why)) {
        entry.label = entry.collection.title;
        entry.levels = (int)entry.collection.levels.size();
        entry.left_out = (int)entry.collection.left_out.size();
        for (int n : list_solved_levels(entry.collection.results_path))
            if (n >= 1 && n <= entry.levels) entry.solved++;
    } else {
        // A file of levels that are all left out says how many there were.
        entry.label = path.substr(path.find_last_of('/') + 1);
        entry.left_out = (int)entry.collection.left_out.size();
    }
    return entry;
}

static std::vector<ListEntry> make_entries()
{
    std::vector<ListEntry> entries{make_own_entry()};
    for (const std::string &path : list_collection_files())
        entries.push_back(make_file_entry(path));
    ListEntry new_level;
    new_level.label = translate("Nowa plansza");
    new_level.new_level = true;
    entries.push_back(new_level);
    return entries;
}

// A text cut to a width, never inside a letter, with "..." where it was
// cut: titles in players' files can be any length.
std::string fit_text(const std::string &text, int width)
{
    if (al_get_text_width(game.font_medium, text.c_str()) <= width) return text;
    std::string cut = text;
    while (!cut.empty() &&
           al_get_text_width(game.font_medium, (cut + "...").c_str()) > width) {
        cut.pop_back();
        while (!cut.empty() && ((unsigned char)cut.back() & 0xC0) == 0x80)
            cut.pop_back();
        if (!cut.empty() && (unsigned char)cut.back() >= 0xC0) cut.pop_back();
    }
    return cut + "...";
}

static std::vector<ListEntry> entries;
static int chosen = 0; // the lit row; entries.size() is the back button
static int first = 0;  // the row at the top
static int last_x = 0, last_y = 0;

static bool pointer_on_back()
{
    return is_on_collection_back(game.mouse_x, game.mouse_y);
}

void draw_collection_list()
{
    bool back_lit = pointer_on_back() || chosen == (int)entries.size();
    ALLEGRO_COLOR light = al_map_rgb(180, 180, 180);
    ALLEGRO_COLOR dark = al_map_rgb(60, 60, 60);
    ALLEGRO_COLOR faint = al_map_rgb(110, 110, 110);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_textf(game.font_medium, light, HEADING_X, HEADING_Y,
                  ALLEGRO_ALIGN_CENTRE, "%s", translate("Wybierz kolekcję"));
    for (int i = first;
         i < (int)entries.size() && i < first + COLLECTION_LIST_ROWS; i++) {
        const ListEntry &e = entries[i];
        int y = COLLECTION_ROWS_TOP + COLLECTION_ROW_PITCH * (i - first);
        ALLEGRO_COLOR colour = e.levels > 0 || e.new_level ? light : dark;
        if (i == chosen)
            al_draw_rectangle(COLLECTION_ROW_LEFT, y - 3, COLLECTION_ROW_RIGHT,
                              y + COLLECTION_ROW_PITCH - 4, light, 1);
        char count[128];
        int written = std::snprintf(
            count, sizeof count, "%d %s", e.levels,
            plural_form(e.levels, "plansza", "plansze", "plansz"));
        // The levels left out follow the count, and the title makes room.
        if (e.left_out > 0 && written > 0 && written < (int)sizeof count)
            std::snprintf(count + written, sizeof count - written,
                          translate(", pominięte: %d"), e.left_out);
        int room = std::min(LABEL_WIDTH,
                            LEVELS_X - LABEL_X - LABEL_GAP -
                                al_get_text_width(game.font_medium, count));
        al_draw_textf(game.font_medium, colour, LABEL_X, y, ALLEGRO_ALIGN_LEFT,
                      "%s", fit_text(e.label, room).c_str());
        if (e.new_level) continue;
        al_draw_text(game.font_medium, colour, LEVELS_X, y, ALLEGRO_ALIGN_RIGHT,
                     count);
        al_draw_textf(game.font_medium, colour, SOLVED_X, y,
                      ALLEGRO_ALIGN_RIGHT, translate("rozwiązane: %d"),
                      e.solved);
    }
    if (const char *message = standing_bar_message())
        al_draw_textf(game.font_medium, al_map_rgb(100, 180, 180), HEADING_X,
                      MESSAGE_Y, ALLEGRO_ALIGN_CENTRE, "%s", message);
    al_draw_textf(
        game.font_medium, faint, HEADING_X, HINT_Y, ALLEGRO_ALIGN_CENTRE, "%s",
        translate(
            "[Enter] otwórz    [Esc] wróć    [Ctrl+V] wklej plansze    [N] nowa plansza"));
    al_draw_textf(game.font_medium, light, HEADING_X, BACK_TEXT_Y,
                  ALLEGRO_ALIGN_CENTRE, "%s", translate("Powrót"));
    al_draw_rectangle(COLLECTION_BACK_LEFT, COLLECTION_BACK_TOP,
                      COLLECTION_BACK_RIGHT, COLLECTION_BACK_BOTTOM, dark, 2);
    if (back_lit)
        al_draw_rectangle(COLLECTION_BACK_LEFT, COLLECTION_BACK_TOP,
                          COLLECTION_BACK_RIGHT, COLLECTION_BACK_BOTTOM, light,
                          1);
}

static int row_under_pointer(int first, int count)
{
    int row = find_collection_row(game.mouse_x, game.mouse_y);
    return row >= 0 && first + row < count ? first + row : -1;
}

static void open_entry(const ListEntry &entry)
{
    if (entry.own) {
        play_own_levels();
        game.current_level = game.unlocked_level;
    } else {
        play_collection(entry.collection);
        game.current_level = first_unsolved_level();
    }
}

// The list is made anew each time it opens: a paste or another run may
// have added files. The collection in play is lit.
void open_collection_list()
{
    entries = make_entries();
    chosen = 0;
    for (int i = 1; i < (int)entries.size(); i++)
        if (!entries[i].collection.path.empty() &&
            entries[i].collection.path == game.collection.path)
            chosen = i;
    first = 0;
    last_x = game.mouse_x;
    last_y = game.mouse_y;
}

// Opens the row's collection for the level select.
void open_collection_entry(int row)
{
    if (row >= 0 && row < (int)entries.size()) open_entry(entries[row]);
}

// Keys and clicks act on a press; the pointer chooses a row only when it
// moves. Esc goes back to the level select; a request to quit from outside
// ends the game.
Request update_collection_list()
{
    const InputState &pressed = game.pressed;
    int count = (int)entries.size();
    if (quit_requested()) return {REQUEST_QUIT};
    if (pressed.leave) return {REQUEST_CLOSE};

    bool moved = game.mouse_x != last_x || game.mouse_y != last_y;
    last_x = game.mouse_x;
    last_y = game.mouse_y;
    int pointed = row_under_pointer(first, count);
    if (moved && pointed >= 0) chosen = pointed;
    bool click = game.mouse_pressed && game.mouse_buttons == MOUSE_LEFT_ONLY;

    // Down past the last row lights the back button, so a gamepad's
    // d-pad and A (or the arrows and Enter) reach it too.
    if (pressed.arrow[DIR_UP] && chosen > 0) chosen--;
    if (pressed.arrow[DIR_DOWN] && chosen < count) chosen++;
    bool back_chosen = chosen == count;
    first = std::min(first, chosen);
    first =
        std::max(first, std::min(chosen, count - 1) - COLLECTION_LIST_ROWS + 1);

    if (pressed.paste) return {REQUEST_PASTE};
    if ((click && pointer_on_back()) || (pressed.enter && back_chosen))
        return {REQUEST_CLOSE};
    bool open = pressed.enter || (click && pointed >= 0 && pointed == chosen);
    if (pressed.new_level ||
        (open && !back_chosen && entries[chosen].new_level))
        return {REQUEST_EDIT, SCREEN_PLAY, EDIT_NEW_ROOM};
    if (open && !back_chosen && entries[chosen].levels > 0)
        return {REQUEST_OPEN_ENTRY, SCREEN_PLAY, chosen};
    if (pressed.help) return {REQUEST_OPEN, SCREEN_KEYS};
    return {};
}
