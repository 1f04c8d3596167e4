// Ctrl+V in play and in the list of collections: text with a level in it
// is kept as a new collection in kolekcje/ and played; any other text only
// says so in the bar. The caller hands in the clipboard's text and enters
// the level asked for, so the paste itself needs no window.
#include "../shell/game.h"

#include <cstdio>

static const double NOTE_SECONDS = 3.0;
static const double LEFT_OUT_NOTE_SECONDS = 6.0; // a longer line to read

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
    make_collection_folder();
    std::string path = choose_paste_path(name_for_collection_file(title));
    if (replace_file_atomically(path.c_str(), text)) {
        pasted.path = path;
        pasted.results_path = results_file_for(path);
    }
    if (pasted.title.empty()) pasted.title = file_name_of(path);
    play_collection(pasted);
    return true;
}
