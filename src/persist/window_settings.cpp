// Window settings file okno.txt: full screen and the window's size, kept
// between runs.
//
// Grammar: at most two lines, each ended by LF (the last LF may be left
// out), fields separated by one space:
//   pelny_ekran F      F is 0 (a window) or 1 (full screen)
//   rozmiar W H        the window's inside, W and H whole decimal numbers
//                      from 100 to 16384
// Each key at most once, in any order; a key left out keeps its default.
// Failure rules: no file means the defaults (a 1020 x 710 window). A file
// that is there but cannot be read is named on standard error with the
// reason, means the defaults, and is never written over. A damaged file
// (an unknown key, a field missing or extra, a sign, a number out of
// range, a CR, an empty line, more than 256 bytes) also means the
// defaults, whole: nothing of it is used, and nothing is reported. The file
// is written only when the game ends with settings other than the ones it
// started from, by writing beside it and renaming; a folder that cannot be
// written keeps what it had.
#include "../board/level_number.h"
#include "../shell/game.h"

#include <cstdio>
#include <string>
#include <vector>

static const char SETTINGS_FILE[] = "okno.txt";
static const char FULL_SCREEN_KEY[] = "pelny_ekran";
static const char SIZE_KEY[] = "rozmiar";
static const size_t SETTINGS_LIMIT = 256;
static const size_t SIDE_DIGITS = 5;

// The settings okno.txt held at start: saved again only when they change.
static WindowSettings started_with;
// okno.txt is there but could not be read: it is the player's, not ours.
static bool settings_file_unreadable = false;

// A whole decimal number in range, digits only; false for anything else.
static bool read_side(const std::string &field, int *value)
{
    size_t end = 0;
    int n = 0;
    if (!read_digits(field.data(), field.size(), &end, SIDE_DIGITS, &n) ||
        end != field.size())
        return false;
    if (n < WINDOW_SIDE_MIN || n > WINDOW_SIDE_MAX) return false;
    *value = n;
    return true;
}

static std::vector<std::string> split_fields(const std::string &line)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ' ')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

static bool read_settings_line(const std::string &line, bool *seen_full,
                               bool *seen_size, WindowSettings *s)
{
    std::vector<std::string> f = split_fields(line);
    if (f[0] == FULL_SCREEN_KEY && f.size() == 2 && !*seen_full &&
        (f[1] == "0" || f[1] == "1")) {
        s->full_screen = f[1] == "1";
        return *seen_full = true;
    }
    if (f[0] == SIZE_KEY && f.size() == 3 && !*seen_size &&
        read_side(f[1], &s->width) && read_side(f[2], &s->height))
        return *seen_size = true;
    return false;
}

bool read_window_settings(const std::string &bytes, WindowSettings *settings)
{
    *settings = WindowSettings();
    if (bytes.size() > SETTINGS_LIMIT) return false;
    std::string body = bytes;
    if (!body.empty() && body.back() == '\n') body.pop_back();
    if (body.empty()) return true;
    WindowSettings read;
    bool seen_full = false, seen_size = false;
    size_t start = 0;
    for (;;) {
        size_t end = body.find('\n', start);
        std::string line = body.substr(start, end - start);
        if (!read_settings_line(line, &seen_full, &seen_size, &read))
            return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    *settings = read;
    return true;
}

std::string format_window_settings(const WindowSettings &settings)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %d\n%s %d %d\n", FULL_SCREEN_KEY,
                  settings.full_screen ? 1 : 0, SIZE_KEY, settings.width,
                  settings.height);
    return text;
}

// One byte past the limit is read, so a file over it is known damaged.
void load_window_settings()
{
    std::string bytes;
    FileRead read = read_small_file(SETTINGS_FILE, SETTINGS_LIMIT + 1, &bytes);
    settings_file_unreadable = read.state == FILE_UNREADABLE;
    if (settings_file_unreadable) report_unreadable_file(SETTINGS_FILE, read);
    read_window_settings(bytes, &game.window);
    started_with = game.window;
}

// The window could not start full screen: as it is now is as it started.
void note_full_screen_refused()
{
    started_with.full_screen = false;
}

void save_window_settings()
{
    const WindowSettings &now = game.window;
    if (settings_file_unreadable) return;
    if (now.full_screen == started_with.full_screen &&
        now.width == started_with.width && now.height == started_with.height)
        return;
    replace_file_atomically(SETTINGS_FILE, format_window_settings(now));
}
