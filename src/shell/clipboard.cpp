// The clipboard's text, asked of the X server on a connection of its own.
// Allegro's reader takes the answer's property before the clipboard's
// owner has written it, so Ctrl+V pasted what was copied the time before.
#include "game.h"

#include <X11/Xlib.h>

// Seconds the clipboard's owner has to answer; then nothing is pasted.
static const double OWNER_ANSWER_WAIT = 1.0;
static const double ANSWER_POLL_REST = 0.005;
// What the collection reader takes at most; a longer text is cut here.
static const long MOST_BYTES = 16L << 20;

// The text as UTF-8, or "" when there is none, no X server, or the owner
// does not answer in time or sends it in pieces (INCR, for megabytes).
std::string read_clipboard_text()
{
    std::string text;
    Display *x = XOpenDisplay(nullptr);
    if (!x) return text;
    Window window =
        XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(x, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    Atom property = XInternAtom(x, "DODUVEZA_PASTE", False);
    if (XGetSelectionOwner(x, clipboard) != None) {
        XConvertSelection(x, clipboard, utf8, property, window, CurrentTime);
        XFlush(x);
        // The answer comes to this window whatever its event mask.
        XEvent answer;
        bool answered = false;
        double until = al_get_time() + OWNER_ANSWER_WAIT;
        while (!(answered = XCheckTypedWindowEvent(x, window, SelectionNotify,
                                                   &answer)) &&
               al_get_time() < until)
            al_rest(ANSWER_POLL_REST);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char *data = nullptr;
        if (answered && answer.xselection.property != None &&
            XGetWindowProperty(x, window, property, 0, MOST_BYTES / 4, True,
                               AnyPropertyType, &type, &format, &count, &left,
                               &data) == Success &&
            data) {
            if (type == utf8 && format == 8)
                text.assign(reinterpret_cast<const char *>(data), count);
            XFree(data);
        }
    }
    XDestroyWindow(x, window);
    XCloseDisplay(x);
    return text;
}

// Copies go through Allegro: the window owns the clipboard and answers
// for it while the game runs.
bool write_clipboard_text(const std::string &text)
{
    return game.display && al_set_clipboard_text(game.display, text.c_str());
}
