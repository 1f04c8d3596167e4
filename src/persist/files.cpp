// The small files the game keeps between runs (dane.txt, wyniki.txt,
// okno.txt): each is read whole, up to a limit, telling a file that is not
// there from one that is there but cannot be read, and each is replaced by
// writing beside it and renaming, so a crash or a full disk leaves the old
// file or the new one, never a part of it.
#include "../shell/game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

FileRead read_small_file(const char *name, size_t limit, std::string *bytes)
{
    bytes->clear();
    errno = 0;
    FILE *f = std::fopen(name, "rb");
    if (!f) {
        int error = errno ? errno : EIO;
        return {error == ENOENT ? FILE_MISSING : FILE_UNREADABLE, error};
    }
    bytes->resize(limit);
    bytes->resize(std::fread(&(*bytes)[0], 1, limit, f));
    int error = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    if (error != 0) {
        bytes->clear();
        return {FILE_UNREADABLE, error};
    }
    return {FILE_READ, 0};
}

// Said once, when the file is first found so; the game then goes on
// without it and never writes over it.
void report_unreadable_file(const char *name, const FileRead &read)
{
    std::fprintf(stderr, "doduveza: cannot read %s (%s); it is left as it is\n",
                 name, std::strerror(read.error));
}

bool write_whole_file(const char *name, const std::string &bytes, bool sync)
{
    FILE *f = std::fopen(name, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    if (sync) ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool replace_file_atomically(const char *name, const std::string &bytes)
{
    std::string temporary = std::string(name) + ".new";
    if (!write_whole_file(temporary.c_str(), bytes, true) ||
        std::rename(temporary.c_str(), name) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
