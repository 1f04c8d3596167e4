// Ctrl+V in play and in the list of collections: text with a level in it
// is kept as a new collection in kolekcje/ and played, or, when a file
// there holds the very same bytes, that file is played instead of a copy;
// the bar names the file. Any other text only says so in the bar (moves
// alone are play/pasted_moves.cpp's). The caller hands in the clipboard's text
// and enters the level asked for, so the paste itself needs no window.
#include "../shell/game.h"

#include <cstdio>

static const double NOTE_SECONDS = 3.0;
static const double LEFT_OUT_NOTE_SECONDS = 6.0; // a longer line to read

// The file of kolekcje/ whose bytes are the text's, or empty.
static std::string find_same_collection(const std::string &text)
{
    for (const std::string &path : list_collection_files()) {
        std::string bytes;
        if (read_small_file(path.c_str(), text.size() + 1, &bytes).state ==
                FILE_READ &&
            bytes == text)
            return path;
    }
    return "";
}

static void name_pasted_file(const std::string &path)
{
    if (path.empty()) return;
    char text[256];
    std::snprintf(text, sizeof text, translate("Kolekcja w pliku %s"),
                  file_name_of(path).c_str());
    show_bar_message(text, BAR_NOTE, NOTE_SECONDS);
}

// True when the pasted collection is in play and its first level is to be
// entered. A folder that cannot be written still lets the levels be
// played, without results.
bool paste_collection(const std::string &text)
{
    Collection read = read_collection(text.data(), text.size());
    PlayedCollection pasted;
    keep_playable_levels(read, &pasted);
    if (pasted.levels.empty()) {
        // A level that is there but cannot be played says why.
        if (!pasted.left_out.empty()) {
            const LeftOutLevel &first = pasted.left_out[0];
            char note[512];
            std::snprintf(note, sizeof note,
                          translate("Pominięta plansza %d ze schowka: %s"),
                          first.place, first.why.c_str());
            show_bar_message(note, BAR_NOTE, LEFT_OUT_NOTE_SECONDS);
        } else {
            show_bar_message(translate("Schowek nie zawiera planszy"), BAR_NOTE,
                             NOTE_SECONDS);
        }
        return false;
    }
    std::string title =
        read.title.empty() ? pasted.levels[0].title : read.title;
    std::string same = find_same_collection(text);
    PlayedCollection opened;
    std::string why;
    if (!same.empty() && open_collection(same, &opened, &why)) {
        note_pasted_solutions(text, same);
        play_collection(opened);
        name_pasted_file(same);
        return true;
    }
    make_collection_folder();
    std::string path = choose_paste_path(name_for_collection_file(title));
    if (replace_file_atomically(path.c_str(), text)) {
        pasted.path = path;
        pasted.results_path = results_file_for(path);
    }
    if (pasted.title.empty()) pasted.title = file_name_of(path);
    note_pasted_solutions(text, pasted.path);
    play_collection(pasted);
    name_pasted_file(pasted.path);
    return true;
}
