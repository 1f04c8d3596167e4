// The files of the player's collections: the folder kolekcje/ beside
// dane.txt, the collection files in it, the name a pasted collection is
// kept under, and the results file each collection keeps beside itself
// (the collection's name with .wyniki for its extension, in the grammar
// and with the failure rules of wyniki.txt, persist/results.cpp).
#include "../shell/game.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

// The folder beside dane.txt that holds the player's collections.
static const char COLLECTION_FOLDER[] = "kolekcje";

static const char RESULTS_EXTENSION[] = ".wyniki";
static const char PASTE_NAME[] = "schowek";
static const char PASTE_EXTENSION[] = ".xsb";
// Long titles make long names; this keeps them readable in a file manager.
static const size_t NAME_LIMIT = 48;

std::string file_name_of(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

// Every collection file of a folder, by name; results files and the
// temporary files of a save are not collections.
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
std::string choose_results_file(const std::string &path)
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
std::string choose_paste_path(const std::string &name)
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

// A paste is kept in the folder, made if it is not there yet; a folder
// that cannot be made shows when the paste cannot be written.
void make_collection_folder()
{
    mkdir(COLLECTION_FOLDER, 0777);
}
