// Collections: files of levels in the common text format played in place
// of mapy.txt. A level's board becomes the game's grids here; the folder
// kolekcje/ beside dane.txt holds the player's files, and a paste from the
// clipboard is kept there as a new one.
//
// A collection's results go to a file of its own beside it (the
// collection's name with .wyniki for its extension), in the grammar and
// with the failure rules of wyniki.txt (persist/results.cpp). Playing one
// never touches the level fields of dane.txt nor wyniki.txt.
#include "../shell/game.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

// The folder beside dane.txt that holds the player's collections.
static const char COLLECTION_FOLDER[] = "kolekcje";

static const char RESULTS_EXTENSION[] = ".wyniki";
static const char OWN_RESULTS_FILE[] = "wyniki.txt";
static const char PASTE_NAME[] = "schowek";
static const char PASTE_EXTENSION[] = ".xsb";
static const double BAR_MESSAGE_SECONDS = 3.0;
// Long titles make long names; this keeps them readable in a file manager.
static const size_t NAME_LIMIT = 48;

bool playing_collection()
{
    return !game.collection.levels.empty();
}

static std::string file_name_of(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void keep_playable_levels(const Collection &read, PlayedCollection *collection)
{
    collection->levels.clear();
    for (const CollectionLevel &level : read.levels)
        if (level.playable) collection->levels.push_back(level);
    collection->title = read.title;
    collection->author = read.author;
}

static std::string choose_results_file(const std::string &path);

// False with *why when the file cannot be read or holds no level to play.
bool open_collection(const std::string &path, PlayedCollection *collection,
                     std::string *why)
{
    Collection read;
    if (!read_collection_file(path, &read, why)) return false;
    keep_playable_levels(read, collection);
    if (collection->levels.empty()) {
        *why = "no playable level";
        if (!read.levels.empty() && !read.levels[0].why.empty())
            *why += " (the first: " + read.levels[0].why + ")";
        return false;
    }
    collection->path = path;
    collection->results_path = choose_results_file(path);
    if (collection->title.empty()) collection->title = file_name_of(path);
    return true;
}

// The name with its extension (if any) turned into .wyniki; a collection
// that is itself named so gets one more, so its results never replace it.
std::string results_file_for(const std::string &collection_path)
{
    std::string name = file_name_of(collection_path);
    std::string base = collection_path;
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(collection_path.size() - (name.size() - dot));
    std::string results = base + RESULTS_EXTENSION;
    return results == collection_path ? results + RESULTS_EXTENSION : results;
}

void play_collection(const PlayedCollection &collection)
{
    game.collection = collection;
    game.level_count = (int)collection.levels.size();
    use_results_file(collection.results_path);
    load_results();
}

void play_own_levels()
{
    game.collection = PlayedCollection();
    count_levels();
    use_results_file(OWN_RESULTS_FILE);
    load_results();
}

// Where a player comes back to a collection: its first level without a
// result, or the first when every one has one.
int first_unsolved_level()
{
    BestResult best;
    for (int n = 1; n <= game.level_count; n++)
        if (!find_best_result(n, &best)) return n;
    return 1;
}

// Walls stay walls, targets targets. The floor is what the ball can reach
// from its start, blocks and targets included; everything else is the
// plain ground that surrounds every level, and row 0 is the bar's.
void load_board(const Board &board)
{
    PlayState &play = game.play;
    clear_board(BOARD_COLUMNS, BOARD_ROWS);

    std::vector<bool> inside = inside_walls(board);
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int column = 0; column < BOARD_COLUMNS; column++) {
            int p = record_position(column, row);
            int terrain = row == 0 ? TERRAIN_BAR_GROUND : TERRAIN_GROUND;
            if (board.wall[p])
                terrain = TERRAIN_WALL;
            else if (board.target[p])
                terrain = TERRAIN_TARGET;
            else if (inside[(size_t)p])
                terrain = TERRAIN_FLOOR;
            play.terrain[board_cell(column, row)] = terrain;
            if (terrain == TERRAIN_TARGET) game.target_count++;
        }
    }
    for (int p : board.blocks) {
        if (p < 0 || p >= BOARD_CELLS) continue;
        int i = board_cell(position_column(p), position_row(p));
        if (play.terrain[i] != TERRAIN_TARGET) play.terrain[i] = TERRAIN_FLOOR;
        play.objects[i] = OBJECT_BLOCK;
    }
    if (board.ball >= 0 && board.ball < BOARD_CELLS) {
        play.ball_column = position_column(board.ball);
        play.ball_row = position_row(board.ball);
    }
}

// A number outside the collection loads an empty board, as a level past
// the end of mapy.txt does.
void load_collection_level()
{
    int n = game.current_level;
    if (n >= 1 && n <= (int)game.collection.levels.size()) {
        load_board(game.collection.levels[n - 1].board);
        return;
    }
    load_board(Board());
}

// Polish letters lose their marks; anything else that is not a letter or
// a digit of ASCII becomes one dash between words.
static const char *const PLAIN_LETTERS[][2] = {
    {"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"}, {"ó", "o"},
    {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"Ą", "A"}, {"Ć", "C"}, {"Ę", "E"},
    {"Ł", "L"}, {"Ń", "N"}, {"Ó", "O"}, {"Ś", "S"}, {"Ź", "Z"}, {"Ż", "Z"},
};

// A safe file name from a title, without its extension; empty when the
// title has nothing to make one of.
std::string name_for_collection_file(const std::string &title)
{
    std::string name;
    bool dash = false;
    for (size_t i = 0; i < title.size();) {
        const char *plain = nullptr;
        size_t length = 1;
        for (const auto &pair : PLAIN_LETTERS) {
            size_t n = std::char_traits<char>::length(pair[0]);
            if (title.compare(i, n, pair[0]) == 0) {
                plain = pair[1];
                length = n;
                break;
            }
        }
        char c = plain ? plain[0] : title[i];
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    (c >= '0' && c <= '9') || c == '_';
        if (keep) {
            if (dash && !name.empty()) name += '-';
            if (name.size() >= NAME_LIMIT) break;
            name += c;
            dash = false;
        } else {
            dash = true;
        }
        i += length;
    }
    return name;
}

static bool is_collection_file_name(const std::string &name)
{
    auto ends_with = [&](const std::string &end) {
        return name.size() >= end.size() &&
               name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return !name.empty() && name[0] != '.' && !ends_with(RESULTS_EXTENSION) &&
           !is_kept_moves_file_name(name) && !ends_with(".new");
}

// Every collection file of a folder, by name; results, solutions and
// positions files and the temporary files of a save are not collections.
static std::vector<std::string>
list_collection_files_in(const std::string &folder)
{
    std::vector<std::string> paths;
    DIR *dir = opendir(folder.c_str());
    if (!dir) return paths;
    while (dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (!is_collection_file_name(name)) continue;
        std::string path = folder + "/" + name;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            paths.push_back(path);
    }
    closedir(dir);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> list_collection_files()
{
    return list_collection_files_in(COLLECTION_FOLDER);
}

// Two files of one name but for their extension (a.xsb and a.sok) would
// keep their results in one a.wyniki; each of them keeps them under its
// whole name instead (a.xsb.wyniki), starting from what a.wyniki held.
static std::string choose_results_file(const std::string &path)
{
    std::string shared = results_file_for(path);
    size_t slash = path.find_last_of('/');
    std::string folder =
        slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = file_name_of(path);
    bool alone = true;
    for (const std::string &other : list_collection_files_in(folder))
        if (file_name_of(other) != name &&
            file_name_of(results_file_for(other)) == file_name_of(shared))
            alone = false;
    if (alone) return shared;
    std::string own = path + RESULTS_EXTENSION;
    struct stat info;
    std::string bytes;
    if (stat(own.c_str(), &info) != 0 &&
        read_small_file(shared.c_str(), RESULTS_FILE_LIMIT, &bytes).state ==
            FILE_READ)
        replace_file_atomically(own.c_str(), bytes);
    return own;
}

static bool path_taken(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ||
           stat(results_file_for(path).c_str(), &info) == 0;
}

// kolekcje/NAME.xsb, NAME-2.xsb, ... or schowek-1.xsb, schowek-2.xsb, ...
static std::string choose_paste_path(const std::string &name)
{
    std::string folder = std::string(COLLECTION_FOLDER) + "/";
    if (!name.empty() && !path_taken(folder + name + PASTE_EXTENSION))
        return folder + name + PASTE_EXTENSION;
    std::string base = name.empty() ? PASTE_NAME : name;
    for (int n = name.empty() ? 1 : 2;; n++) {
        std::string path =
            folder + base + "-" + std::to_string(n) + PASTE_EXTENSION;
        if (!path_taken(path)) return path;
    }
}

static void show_bar_message(const char *text)
{
    game.bar_message = text;
    game.bar_message_until = al_get_time() + BAR_MESSAGE_SECONDS;
}

// Ctrl+V: text with a level in it is kept as a new collection and its
// first level starts; any other text only says so in the bar. A folder
// that cannot be written still lets the levels be played, without results.
bool paste_collection()
{
    std::string bytes = game.display ? read_clipboard_text() : "";
    Collection read = read_collection(bytes.data(), bytes.size());
    PlayedCollection pasted;
    keep_playable_levels(read, &pasted);
    if (pasted.levels.empty()) {
        show_bar_message(translate("Schowek nie zawiera planszy"));
        return false;
    }
    std::string title =
        read.title.empty() ? pasted.levels[0].title : read.title;
    mkdir(COLLECTION_FOLDER, 0777);
    std::string path = choose_paste_path(name_for_collection_file(title));
    if (replace_file_atomically(path.c_str(), bytes)) {
        pasted.path = path;
        pasted.results_path = results_file_for(path);
    }
    if (pasted.title.empty()) pasted.title = file_name_of(path);
    play_collection(pasted);
    enter_level(1, ENTER_PLAY);
    return true;
}
