// Collections: files of levels in the common text format played in place
// of mapy.txt. A level's board becomes the play record here. Where the
// files are, what they are named and which results file each keeps is
// persist/collection_files.cpp's; a paste is play/paste.cpp's. Playing a
// collection never touches the level fields of dane.txt nor wyniki.txt.
#include "../shell/game.h"

#include <array>
#include <cstdio>

bool playing_collection()
{
    return !game.collection.levels.empty();
}

// Every level the game can solve plays, whatever its size; the rest are
// named with their reasons.
void keep_playable_levels(const Collection &read, PlayedCollection *collection)
{
    collection->levels.clear();
    collection->left_out.clear();
    for (size_t k = 0; k < read.levels.size(); k++) {
        const CollectionLevel &level = read.levels[k];
        if (level.solvable)
            collection->levels.push_back(level);
        else
            collection->left_out.push_back(
                {(int)k + 1, level.title, level.why});
    }
    collection->title = read.title;
    collection->author = read.author;
}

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

std::string describe_left_out_level(const LeftOutLevel &level)
{
    std::string line = "level " + std::to_string(level.place);
    if (!level.title.empty()) line += " (" + level.title + ")";
    return line + " left out: it " + level.why;
}

// One line a left-out level, the first few of them; a file of thousands of
// broken levels gets one more line for the rest rather than thousands.
static const size_t LEFT_OUT_LINES = 5;

void report_left_out_levels(const std::string &name,
                            const PlayedCollection &collection)
{
    const std::vector<LeftOutLevel> &left_out = collection.left_out;
    for (size_t k = 0; k < left_out.size() && k < LEFT_OUT_LINES; k++)
        std::fprintf(stderr, "doduveza: %s: %s\n", name.c_str(),
                     describe_left_out_level(left_out[k]).c_str());
    if (left_out.size() > LEFT_OUT_LINES)
        std::fprintf(stderr, "doduveza: %s: %zu more levels left out\n",
                     name.c_str(), left_out.size() - LEFT_OUT_LINES);
}

void play_collection(const PlayedCollection &collection)
{
    report_left_out_levels(collection.path.empty() ? collection.title
                                                   : collection.path,
                           collection);
    game.collection = collection;
    game.level_count = (int)collection.levels.size();
    use_results_file(collection.results_path);
    load_results();
}

void play_own_levels()
{
    game.collection = PlayedCollection();
    count_levels();
    use_own_results_file();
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
// plain ground that surrounds every level. On the game's own board row 0
// is the bar's; a fitted board lies below the bar, all of it the level's.
void load_board(const Board &board, bool fitted)
{
    PlayState &play = game.play;
    clear_board(board.columns, board.rows);
    play.fitted = fitted;

    std::vector<bool> inside = inside_walls(board);
    const int cells = count_cells(board);
    for (int p = 0; p < cells; p++) {
        int terrain = TERRAIN_GROUND;
        if (!fitted && p < board.columns) terrain = TERRAIN_BAR_GROUND;
        if (board.wall[(size_t)p])
            terrain = TERRAIN_WALL;
        else if (board.target[(size_t)p])
            terrain = TERRAIN_TARGET;
        else if (inside[(size_t)p])
            terrain = TERRAIN_FLOOR;
        play.terrain[(size_t)p] = terrain;
        if (terrain == TERRAIN_TARGET) game.target_count++;
    }
    for (int p : board.blocks) {
        if (p < 0 || p >= cells) continue;
        if (play.terrain[(size_t)p] != TERRAIN_TARGET)
            play.terrain[(size_t)p] = TERRAIN_FLOOR;
        play.objects[(size_t)p] = OBJECT_BLOCK;
    }
    if (board.ball >= 0 && board.ball < cells) {
        play.ball_column = board.ball % board.columns;
        play.ball_row = board.ball / board.columns;
    }
    update_board_view();
}

// A number outside the collection loads an empty board, as a level past
// the end of mapy.txt does.
void load_collection_level()
{
    int n = game.current_level;
    if (n >= 1 && n <= (int)game.collection.levels.size()) {
        const CollectionLevel &level = game.collection.levels[n - 1];
        // A level the game's board shows whole is drawn there as ever.
        load_board(level.board, !level.playable);
        return;
    }
    load_board(Board(), false);
}
