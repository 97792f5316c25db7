/*
 * Draws a message box with plain Xlib on a connection opened for it alone, and blocks the calling
 * thread until a button, a key or the window manager's close answers it. show() picks the display,
 * then Box::run() loads a font, lays the box out, creates the window and hands over to loop(),
 * which reads events and repaints through draw(). One Layout serves both painting and hit testing,
 * so the two agree. The error lists are shared between boxes under one mutex, and an ErrorTrap has
 * to live as long as requests are made on a box's connection.
 */
#include "platform/pfMessageBoxX11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

// Last: the X headers define short macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace pf::x11box {
namespace {

constexpr int kPad = 14;
constexpr int kButtonGap = 10;
constexpr int kMinButtonWidth = 76;

// Fonts tried in turn: Unicode ones first, so that every language's text
// shows; "fixed" is there on any server that has fonts at all.
constexpr const char* kFonts[] = {
    "-*-*-medium-r-normal--*-120-*-*-*-*-iso10646-1",
    "-*-*-medium-r-normal--*-120-*-*-*-*-*-*",
    "fixed",
};

// X errors on a box's own connection (a window that went between two
// requests) are the box's business; the others go on to the handler that
// was there before.
std::mutex gErrorMutex;
// Guarded by gErrorMutex, like the three variables below. A connection is in gBoxDisplays while
// its trap lives, and in gFailedDisplays from its first error until failed() or the trap's end
// takes it out.
std::vector<Display*> gBoxDisplays;
std::vector<Display*> gFailedDisplays;
XErrorHandler gPreviousHandler = nullptr;
// Count of live traps, not a flag: the first one installs the handler and the last one puts the
// old one back.
int gInstalled = 0;

// Xlib has one error handler per process, so errors from SDL's connection arrive here too and are
// told apart by their display. A box's error is only noted, since Xlib's default handler would end
// the process.
extern "C" int onBoxError(Display* display, XErrorEvent* event)
{
    XErrorHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(gErrorMutex);
        if (std::find(gBoxDisplays.begin(), gBoxDisplays.end(), display) != gBoxDisplays.end()) {
            // Several failed requests leave one entry, so the single erase in failed() clears them
            // together.
            if (std::find(gFailedDisplays.begin(), gFailedDisplays.end(), display) == gFailedDisplays.end())
                gFailedDisplays.push_back(display);
            return 0;
        }
        previous = gPreviousHandler;
    }
    // Called after the lock is released: gErrorMutex is not recursive, and the earlier handler may
    // run for long or not return.
    return previous != nullptr ? previous(display, event) : 0;
}

// Marks a connection as a box's own for as long as the object lives. It must go before the display
// is closed; run() sees to that by keeping it as a local.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display)
    {
        std::lock_guard<std::mutex> lock(gErrorMutex);
        gBoxDisplays.push_back(display);
        if (gInstalled++ == 0)
            gPreviousHandler = XSetErrorHandler(&onBoxError);
    }
    ~ErrorTrap()
    {
        std::lock_guard<std::mutex> lock(gErrorMutex);
        gBoxDisplays.erase(std::remove(gBoxDisplays.begin(), gBoxDisplays.end(), display_), gBoxDisplays.end());
        // A later connection may get the same address, so a leftover mark would make it look
        // failed from the start.
        gFailedDisplays.erase(std::remove(gFailedDisplays.begin(), gFailedDisplays.end(), display_),
                              gFailedDisplays.end());
        if (--gInstalled == 0) {
            // Someone who put in a handler of their own meanwhile keeps it.
            XErrorHandler current = XSetErrorHandler(gPreviousHandler);
            if (current != &onBoxError)
                XSetErrorHandler(current);
            gPreviousHandler = nullptr;
        }
    }
    // Whether a request on the connection failed since the last call.
    bool failed()
    {
        // Requests are buffered and their errors come back late; the sync brings them in now. It
        // must stay ahead of the lock, because onBoxError runs inside it on this thread and takes
        // the same mutex.
        XSync(display_, False);
        std::lock_guard<std::mutex> lock(gErrorMutex);
        auto it = std::find(gFailedDisplays.begin(), gFailedDisplays.end(), display_);
        if (it == gFailedDisplays.end())
            return false;
        gFailedDisplays.erase(it);
        return true;
    }

private:
    Display* display_;
};

// UTF-8 to the font's two-byte characters. Characters the font cannot
// have (beyond its rows, or past the 16-bit range) and broken sequences
// show as '?'.
std::vector<XChar2b> toChars(const std::string& text, const XFontStruct* font)
{
    // Example: the bytes E2 82 AC give length 3 and a first value of 0xE2 & 0x0F = 2; the next two
    // make it 0x82 and then 0x20AC, stored as row 0x20, column 0xAC.
    std::vector<XChar2b> out;
    const unsigned maxRow = font->max_byte1;
    const unsigned minRow = font->min_byte1;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        unsigned code = '?';
        std::size_t length = 1;
        if (b < 0x80) {
            code = b;
        } else if ((b & 0xE0) == 0xC0 || (b & 0xF0) == 0xE0 || (b & 0xF8) == 0xF0) {
            length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
            // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F
            // for three, 0x07 for four.
            unsigned value = b & (0x7F >> length);
            // A sequence cut off by the end of the text fails here, before the loop could read
            // past it.
            bool ok = i + length <= text.size();
            for (std::size_t k = 1; ok && k < length; ++k) {
                const auto c = static_cast<unsigned char>(text[i + k]);
                ok = (c & 0xC0) == 0x80;
                value = (value << 6) | (c & 0x3F);
            }
            // After a broken sequence only the lead byte is skipped, so a good character right
            // behind it is still read. Stray continuation bytes match neither branch and give one
            // '?' each.
            if (ok)
                code = value;
            else
                length = 1;
        }
        if (code > 0xFFFF)
            code = '?';
        // A one-row font keeps its characters in the second byte.
        unsigned row = code >> 8, column = code & 0xFF;
        if (maxRow == 0 && minRow == 0) {
            if (code > 0xFF)
                column = '?';
            row = 0;
        } else if (row < minRow || row > maxRow) {
            row = 0;
            column = '?';
        }
        out.push_back(XChar2b{static_cast<unsigned char>(row), static_cast<unsigned char>(column)});
        i += length;
    }
    return out;
}

// Blank lines inside the text stay and those at its end go: "a\n\nb\n" gives "a", "" and "b". An
// empty text still gives one empty line, so the result has at least one entry.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Computed from the metrics in the font structure, without a round trip to the server, so draw()
// can afford to call it for each label.
int widthOf(XFontStruct* font, const std::vector<XChar2b>& chars)
{
    return XTextWidth16(font, chars.data(), static_cast<int>(chars.size()));
}

// The server may answer with the nearest colour it has; the fallback is for a colour map with no
// cell left.
unsigned long colour(Display* display, int screen, unsigned short r, unsigned short g, unsigned short b,
                     unsigned long fallback)
{
    XColor c{};
    c.red = r;
    c.green = g;
    c.blue = b;
    c.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, DefaultColormap(display, screen), &c) == 0)
        return fallback;
    return c.pixel;
}

// The X window and display name behind an SDL window; false when it is not
// on X.
bool ownerOnX(SDL_Window* owner, Window* window, std::string* displayName)
{
    if (owner == nullptr)
        return false;
    SDL_SysWMinfo info;
    // SDL reads the version before it fills the structure, so it must be set ahead of the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(owner, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *window = info.info.x11.window;
    const char* name = info.info.x11.display != nullptr ? DisplayString(info.info.x11.display) : nullptr;
    *displayName = name != nullptr ? name : "";
    return true;
}

// Positions are relative to the box's window, as mouse events report them. Entry i of labels and
// of buttons belongs to request.buttons[i]; loop() relies on that to turn a hit into an id.
struct Layout {
    std::vector<std::vector<XChar2b>> lines;
    std::vector<std::vector<XChar2b>> labels;
    std::vector<Rect> buttons;
    int lineHeight = 0;
    int width = 0;
    int height = 0;
};

// Example with a line height of 15, two lines up to 300 wide and two buttons of minimum width: the
// buttons need 76 + 10 + 76 = 162, the box is 300 + 28 = 328 wide and 14 + 30 + 14 + 27 + 14 = 99
// high, and the buttons start at x = 83 and 169.
Layout layOut(const Request& request, XFontStruct* font)
{
    Layout l;
    l.lineHeight = font->ascent + font->descent;
    int textWidth = 0;
    for (const std::string& line : linesOf(request.text)) {
        l.lines.push_back(toChars(line, font));
        textWidth = std::max(textWidth, widthOf(font, l.lines.back()));
    }
    const int buttonHeight = l.lineHeight + 12;
    int buttonsWidth = 0;
    std::vector<int> widths;
    for (const Button& b : request.buttons) {
        l.labels.push_back(toChars(b.label, font));
        widths.push_back(std::max(kMinButtonWidth, widthOf(font, l.labels.back()) + 2 * kPad));
        buttonsWidth += widths.back();
    }
    // The size is unsigned, so without the test a request with no buttons would wrap around on the
    // subtraction.
    if (!widths.empty())
        buttonsWidth += kButtonGap * static_cast<int>(widths.size() - 1);
    l.width = std::max(textWidth, buttonsWidth) + 2 * kPad;
    const int textHeight = l.lineHeight * static_cast<int>(l.lines.size());
    l.height = kPad + textHeight + kPad + buttonHeight + kPad;
    int x = (l.width - buttonsWidth) / 2;
    for (int w : widths) {
        l.buttons.push_back({x, kPad + textHeight + kPad, w, buttonHeight});
        x += w + kButtonGap;
    }
    return l;
}

// The right and bottom edges do not belong to a button, and the gaps between buttons answer -1.
int buttonAt(const Layout& l, int x, int y)
{
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        const Rect& r = l.buttons[i];
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
            return static_cast<int>(i);
    }
    return -1;
}

// Made for one run: focus_ and armed_ get their start values from the constructor only. The
// display and the request are borrowed and must outlive the object.
class Box {
public:
    Box(Display* display, const Request& request) : d_(display), request_(request) {}

    std::int32_t run(Window owner)
    {
        // First, so that the font requests below are covered, and destroyed on each return path.
        ErrorTrap trap(d_);
        font_ = nullptr;
        for (const char* name : kFonts)
            if ((font_ = XLoadQueryFont(d_, name)) != nullptr)
                break;
        if (font_ == nullptr)
            return kNotShown;
        screen_ = DefaultScreen(d_);
        const Window root = RootWindow(d_, screen_);
        layout_ = layOut(request_, font_);

        // Centred on the owner as it stands on the screen now.
        Rect ownerRect;
        if (owner != 0) {
            XWindowAttributes a{};
            Window child = 0;
            int x = 0, y = 0;
            // An attribute's x and y are relative to the parent, which may be a window manager's
            // frame, so the owner's corner is translated to the root instead. If the owner has
            // gone or is on another screen it is dropped, which also leaves out the transient hint
            // later.
            if (XGetWindowAttributes(d_, owner, &a) != 0 &&
                XTranslateCoordinates(d_, owner, root, 0, 0, &x, &y, &child) && !trap.failed())
                ownerRect = {x, y, a.width, a.height};
            else
                owner = 0;
        }
        const Rect at = place(ownerRect, layout_.width, layout_.height, DisplayWidth(d_, screen_),
                              DisplayHeight(d_, screen_));

        const unsigned long black = BlackPixel(d_, screen_);
        const unsigned long white = WhitePixel(d_, screen_);
        background_ = colour(d_, screen_, 0xE0E0, 0xE0E0, 0xE0E0, white);
        pressed_ = colour(d_, screen_, 0xB8B8, 0xB8B8, 0xB8B8, black);
        foreground_ = black;

        XSetWindowAttributes attributes{};
        attributes.background_pixel = background_;
        attributes.border_pixel = black;
        attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                                StructureNotifyMask | FocusChangeMask;
        window_ = XCreateWindow(d_, root, at.x, at.y, static_cast<unsigned>(at.width),
                                static_cast<unsigned>(at.height), 1, CopyFromParent, InputOutput,
                                CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
        // Done before the window is mapped, since a window manager reads the hints when it is
        // asked to show the window.
        setProperties(owner, at);
        gc_ = XCreateGC(d_, window_, 0, nullptr);
        XSetFont(d_, gc_, font_->fid);

        // Whoever had the keyboard before gets it back when the box goes.
        Window previousFocus = None;
        int previousRevert = RevertToPointerRoot;
        XGetInputFocus(d_, &previousFocus, &previousRevert);

        XMapRaised(d_, window_);
        const std::int32_t answer = loop();

        // Read before the window is destroyed, because the server moves the focus away at that
        // point. It is handed back only if the box still had it, so a window the user turned to
        // meanwhile keeps it.
        Window nowFocus = None;
        int nowRevert = 0;
        XGetInputFocus(d_, &nowFocus, &nowRevert);
        XDestroyWindow(d_, window_);
        if (nowFocus == window_ && previousFocus != None && previousFocus != window_)
            XSetInputFocus(d_, previousFocus, previousRevert, CurrentTime);
        XFreeGC(d_, gc_);
        XFreeFont(d_, font_);
        // The window that had the focus may be gone by now. The sync brings that error in while
        // the trap still claims the connection.
        XSync(d_, False);
        trap.failed();
        return answer;
    }

private:
    void setProperties(Window owner, const Rect& at)
    {
        XStoreName(d_, window_, request_.title.c_str());
        // XStoreName sets the old title property, which has no notion of UTF-8; window managers
        // that know _NET_WM_NAME take the title from there.
        const Atom utf8 = XInternAtom(d_, "UTF8_STRING", False);
        XChangeProperty(d_, window_, XInternAtom(d_, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(request_.title.data()),
                        static_cast<int>(request_.title.size()));
        XClassHint hint{};
        char name[] = "klvgame";
        char className[] = "KLVGAME";
        hint.res_name = name;
        hint.res_class = className;
        XSetClassHint(d_, window_, &hint);
        if (owner != 0)
            XSetTransientForHint(d_, window_, owner);
        const Atom type = XInternAtom(d_, "_NET_WM_WINDOW_TYPE", False);
        const Atom dialog = XInternAtom(d_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        // Format 32 means an array of C longs to Xlib, whatever their size, and an Atom is an
        // unsigned long, so its address can be passed as it is.
        XChangeProperty(d_, window_, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dialog), 1);
        // Where we put it, at a size that does not change.
        XSizeHints* size = XAllocSizeHints();
        if (size != nullptr) {
            size->flags = USPosition | PPosition | PMinSize | PMaxSize;
            size->x = at.x;
            size->y = at.y;
            size->min_width = size->max_width = at.width;
            size->min_height = size->max_height = at.height;
            XSetWMNormalHints(d_, window_, size);
            XFree(size);
        }
        XWMHints* wm = XAllocWMHints();
        if (wm != nullptr) {
            wm->flags = InputHint;
            wm->input = True;
            XSetWMHints(d_, window_, wm);
            XFree(wm);
        }
        deleteWindow_ = XInternAtom(d_, "WM_DELETE_WINDOW", False);
        protocols_ = XInternAtom(d_, "WM_PROTOCOLS", False);
        // With this the close button sends a ClientMessage, which loop() answers with kClosed.
        // Without it a window manager would usually cut the connection, and Xlib ends the process
        // on that.
        XSetWMProtocols(d_, window_, &deleteWindow_, 1);
    }

    std::int32_t loop()
    {
        // With several returnKey buttons the last one wins, and with none the first keeps the
        // focus. A box without buttons can only be closed through the window manager.
        const int count = static_cast<int>(request_.buttons.size());
        for (int i = 0; i < count; ++i)
            if (request_.buttons[static_cast<std::size_t>(i)].returnKey)
                focus_ = i;
        for (;;) {
            XEvent e{};
            XNextEvent(d_, &e);
            switch (e.type) {
            case Expose:
                // Expose events come in a series with count running down to 0. Painting at the
                // last one is enough, as draw() repaints the whole window.
                if (e.xexpose.count == 0)
                    draw();
                break;
            case MapNotify:
                // Without a window manager nobody hands the box the keyboard:
                // it takes it. With one, the manager's choice stands.
                XSetInputFocus(d_, window_, RevertToPointerRoot, CurrentTime);
                break;
            case KeyPress: {
                const KeySym key = XLookupKeysym(&e.xkey, 0);
                if (key == XK_Return || key == XK_KP_Enter || key == XK_space) {
                    if (focus_ >= 0 && focus_ < count)
                        return request_.buttons[static_cast<std::size_t>(focus_)].id;
                } else if (key == XK_Escape) {
                    // Without an escapeKey button the key does nothing and the box stays open.
                    for (const Button& b : request_.buttons)
                        if (b.escapeKey)
                            return b.id;
                } else if (count > 0 && (key == XK_Tab || key == XK_Right)) {
                    focus_ = (focus_ + 1) % count;
                    draw();
                } else if (count > 0 && (key == XK_ISO_Left_Tab || key == XK_Left)) {
                    // Adding count keeps the remainder from going negative: from button 0 of 3, (0
                    // + 3 - 1) % 3 = 2.
                    focus_ = (focus_ + count - 1) % count;
                    draw();
                }
                break;
            }
            case ButtonPress:
                if (e.xbutton.button == Button1) {
                    // A press only arms the button; the answer comes on release over the same one.
                    // A press beside the buttons arms nothing and leaves the focus where it is.
                    armed_ = buttonAt(layout_, e.xbutton.x, e.xbutton.y);
                    if (armed_ >= 0)
                        focus_ = armed_;
                    draw();
                }
                break;
            case ButtonRelease:
                if (e.xbutton.button == Button1 && armed_ >= 0) {
                    const int hit = buttonAt(layout_, e.xbutton.x, e.xbutton.y);
                    const int was = armed_;
                    armed_ = -1;
                    // The server keeps sending the pointer to this window until the release, so
                    // the point may lie outside it and hit be -1. As was is at least 0 here,
                    // equality also proves the index valid.
                    if (hit == was)
                        return request_.buttons[static_cast<std::size_t>(hit)].id;
                    draw();
                }
                break;
            case ClientMessage:
                if (e.xclient.message_type == protocols_ &&
                    static_cast<Atom>(e.xclient.data.l[0]) == deleteWindow_)
                    return kClosed;
                break;
            default:
                break;
            }
        }
    }

    void draw()
    {
        XClearWindow(d_, window_);
        XSetForeground(d_, gc_, foreground_);
        // Text is drawn from its baseline, so the first line starts one ascent below the padding.
        int y = kPad + font_->ascent;
        for (const auto& line : layout_.lines) {
            XDrawString16(d_, window_, gc_, kPad, y, line.data(), static_cast<int>(line.size()));
            y += layout_.lineHeight;
        }
        for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
            const Rect& r = layout_.buttons[i];
            if (static_cast<int>(i) == armed_) {
                XSetForeground(d_, gc_, pressed_);
                XFillRectangle(d_, window_, gc_, r.x, r.y, static_cast<unsigned>(r.width),
                               static_cast<unsigned>(r.height));
                XSetForeground(d_, gc_, foreground_);
            }
            // XDrawRectangle covers one pixel more than the size it is given, hence the -1. For a
            // button 76 wide the outer frame covers 0 to 75 and the inner one, 71 from 2, covers 2
            // to 73: two pixels in on both sides.
            XDrawRectangle(d_, window_, gc_, r.x, r.y, static_cast<unsigned>(r.width - 1),
                           static_cast<unsigned>(r.height - 1));
            // The button Return answers: a second frame.
            if (static_cast<int>(i) == focus_)
                XDrawRectangle(d_, window_, gc_, r.x + 2, r.y + 2, static_cast<unsigned>(r.width - 5),
                               static_cast<unsigned>(r.height - 5));
            const auto& label = layout_.labels[i];
            const int w = widthOf(font_, label);
            XDrawString16(d_, window_, gc_, r.x + (r.width - w) / 2,
                          r.y + (r.height - layout_.lineHeight) / 2 + font_->ascent, label.data(),
                          static_cast<int>(label.size()));
        }
        XFlush(d_);
    }

    Display* d_;
    const Request& request_;
    XFontStruct* font_ = nullptr;
    int screen_ = 0;
    Layout layout_;
    Window window_ = 0;
    GC gc_ = nullptr;
    Atom deleteWindow_ = 0;
    Atom protocols_ = 0;
    unsigned long background_ = 0;
    unsigned long pressed_ = 0;
    unsigned long foreground_ = 0;
    // Index of the button that Return, Enter and space answer.
    int focus_ = 0;
    // Index of the button held down by the mouse, -1 for none.
    int armed_ = -1;
};

}  // namespace

// Example: a 200 x 100 box over a 640 x 480 owner at (1800, 100) on a 1920 x 1080 screen wants x =
// 1800 + 220 = 2020 and is pulled back to 1720; y is 100 + 190 = 290.
Rect place(const Rect& owner, int width, int height, int screenWidth, int screenHeight)
{
    const Rect area = owner.width > 0 && owner.height > 0 ? owner : Rect{0, 0, screenWidth, screenHeight};
    Rect r{area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
    // The order matters for a box wider than the screen: the limit is negative then, and the outer
    // max still pins the left edge to 0.
    r.x = std::max(0, std::min(r.x, screenWidth - width));
    r.y = std::max(0, std::min(r.y, screenHeight - height));
    return r;
}

std::int32_t show(const Request& request)
{
    // Window ids hold for the whole server, so the owner's id from SDL's connection also works on
    // the box's own, given the same display name.
    Window owner = 0;
    std::string name;
    if (!ownerOnX(request.owner, &owner, &name)) {
        owner = 0;
        // A video driver that is running but not on X draws its own boxes.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            const char* driver = SDL_GetCurrentVideoDriver();
            if (driver == nullptr || std::strcmp(driver, "x11") != 0)
                return kNotShown;
        }
        const char* env = std::getenv("DISPLAY");
        name = env != nullptr ? env : "";
    }
    if (name.empty())
        return kNotShown;
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        return kNotShown;
    // The trap inside run() is gone by the time this returns, so the display is closed only after
    // it has left the error lists.
    std::int32_t answer = Box(display, request).run(owner);
    XCloseDisplay(display);
    return answer;
}

}  // namespace pf::x11box
