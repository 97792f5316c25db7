/*
 * Helpers shared by the settings pages and dialogs: control ids kept on widgets, scaling of dialog
 * units, caption replacement, label fitting, message boxes, help pop-ups and keyboard input. The
 * id ties most of them together, as captions, labels and help skip widgets without one. Keyboard
 * events reach the input layer through an application-wide filter, which uses the same key
 * translation as the capture dialog.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QToolTip>

#include <algorithm>

#include "platform/pfInput.h"
#include "settings/qul/peripheral/input.h"
#include "settings/settingsText.h"
#include "settings/view/settingsViews.h"

namespace settingsTool {

namespace {

// While empty, errors appear in a real message box; once set, the hook gets them instead.
ErrorBoxHook gErrorHook;
// setControlId and controlId must use the same property name, or ids read back as 0.
const char* const kControlIdProperty = "klvControlId";

QString qtext(int n) { return QString::fromStdString(textGet(n)); }

struct KeyPair {
    int qt;
    int code;
};

// The toolkit's keys and the key codes of the settings codes.
const KeyPair kKeys[] = {
    {Qt::Key_Escape, pf::KeyEscape}, {Qt::Key_1, 0x02}, {Qt::Key_2, 0x03}, {Qt::Key_3, 0x04},
    {Qt::Key_4, 0x05}, {Qt::Key_5, 0x06}, {Qt::Key_6, 0x07}, {Qt::Key_7, 0x08}, {Qt::Key_8, 0x09},
    {Qt::Key_9, 0x0A}, {Qt::Key_0, pf::Key0}, {Qt::Key_Minus, pf::KeyMinus}, {Qt::Key_Equal, pf::KeyEquals},
    {Qt::Key_Backspace, pf::KeyBack}, {Qt::Key_Tab, pf::KeyTab}, {Qt::Key_Q, pf::KeyQ}, {Qt::Key_W, pf::KeyW},
    {Qt::Key_E, pf::KeyE}, {Qt::Key_R, pf::KeyR}, {Qt::Key_T, pf::KeyT}, {Qt::Key_Y, pf::KeyY},
    {Qt::Key_U, pf::KeyU}, {Qt::Key_I, pf::KeyI}, {Qt::Key_O, pf::KeyO}, {Qt::Key_P, pf::KeyP},
    {Qt::Key_BracketLeft, pf::KeyLBracket}, {Qt::Key_BracketRight, pf::KeyRBracket},
    {Qt::Key_Return, pf::KeyReturn}, {Qt::Key_Control, pf::KeyLControl}, {Qt::Key_A, pf::KeyA},
    {Qt::Key_S, pf::KeyS}, {Qt::Key_D, pf::KeyD}, {Qt::Key_F, pf::KeyF}, {Qt::Key_G, pf::KeyG},
    {Qt::Key_H, pf::KeyH}, {Qt::Key_J, pf::KeyJ}, {Qt::Key_K, pf::KeyK}, {Qt::Key_L, pf::KeyL},
    {Qt::Key_Semicolon, pf::KeySemicolon}, {Qt::Key_Apostrophe, pf::KeyApostrophe},
    {Qt::Key_QuoteLeft, pf::KeyGrave}, {Qt::Key_Shift, pf::KeyLShift}, {Qt::Key_Backslash, pf::KeyBackslash},
    {Qt::Key_Z, pf::KeyZ}, {Qt::Key_X, pf::KeyX}, {Qt::Key_C, pf::KeyC}, {Qt::Key_V, pf::KeyV},
    {Qt::Key_B, pf::KeyB}, {Qt::Key_N, pf::KeyN}, {Qt::Key_M, pf::KeyM}, {Qt::Key_Comma, pf::KeyComma},
    {Qt::Key_Period, pf::KeyPeriod}, {Qt::Key_Slash, pf::KeySlash}, {Qt::Key_Asterisk, pf::KeyMultiply},
    {Qt::Key_Alt, pf::KeyLAlt}, {Qt::Key_Space, pf::KeySpace}, {Qt::Key_CapsLock, pf::KeyCapsLock},
    {Qt::Key_F1, 0x3B}, {Qt::Key_F2, 0x3C}, {Qt::Key_F3, 0x3D}, {Qt::Key_F4, 0x3E}, {Qt::Key_F5, 0x3F},
    {Qt::Key_F6, 0x40}, {Qt::Key_F7, 0x41}, {Qt::Key_F8, 0x42}, {Qt::Key_F9, 0x43}, {Qt::Key_F10, 0x44},
    {Qt::Key_NumLock, pf::KeyNumLock}, {Qt::Key_ScrollLock, pf::KeyScrollLock}, {Qt::Key_Plus, pf::KeyAdd},
    {Qt::Key_F11, pf::KeyF11}, {Qt::Key_F12, pf::KeyF12}, {Qt::Key_F13, pf::KeyF13}, {Qt::Key_F14, pf::KeyF14},
    {Qt::Key_F15, pf::KeyF15}, {Qt::Key_Enter, pf::KeyPadEnter}, {Qt::Key_Print, pf::KeyPrintScreen},
    {Qt::Key_AltGr, pf::KeyRAlt}, {Qt::Key_Pause, pf::KeyPause}, {Qt::Key_Home, pf::KeyHome},
    {Qt::Key_Up, pf::KeyUp}, {Qt::Key_PageUp, pf::KeyPageUp}, {Qt::Key_Left, pf::KeyLeft},
    {Qt::Key_Right, pf::KeyRight}, {Qt::Key_End, pf::KeyEnd}, {Qt::Key_Down, pf::KeyDown},
    {Qt::Key_PageDown, pf::KeyPageDown}, {Qt::Key_Insert, pf::KeyInsert}, {Qt::Key_Delete, pf::KeyDelete},
    {Qt::Key_Super_L, pf::KeyLWin}, {Qt::Key_Super_R, pf::KeyRWin}, {Qt::Key_Meta, pf::KeyLWin},
    {Qt::Key_Menu, pf::KeyApps}, {Qt::Key_Kana_Lock, 0x70}, {Qt::Key_Kanji, 0x94},
};

// Keys of the main block whose X11 key code (evdev code + 8) tells the
// right-hand twin apart.
int twinOfScanCode(quint32 native)
{
    switch (native) {
    // These are evdev codes plus 8: right Shift is 54, so 62 arrives here. In the same way 97, 100
    // and 126 give the other three.
    case 62: return pf::KeyRShift;
    case 105: return pf::KeyRControl;
    case 108: return pf::KeyRAlt;
    case 134: return pf::KeyRWin;
    default: return 0;
    }
}

// Watches key events on their way to any widget and records which keys are down. It hands each
// event to the base filter, which returns false, so the widgets still receive it.
class KeyFeed : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat()) {
                const int code = keyCodeOfQtKey(k->key(), k->nativeScanCode());
                if (code > 0)
                    qul::peripheral::keyboard_feed_set(static_cast<std::uint8_t>(code),
                                                       e->type() == QEvent::KeyPress);
            }
        } else if (e->type() == QEvent::ApplicationDeactivate) {
            // Once another program has the focus, key releases no longer arrive here. Without the
            // clear, a key held during the switch would stay down.
            qul::peripheral::keyboard_feed_clear();
        }
        return QObject::eventFilter(watched, e);
    }
};

}  // namespace

// Turn dialog units into pixels. Adding 0.5 before the cut rounds values from zero up to the
// nearest pixel: duX(329) is 493.5 + 0.5 = 494, and duY(240) is 390.5 cut to 390.
int duX(double x) { return static_cast<int>(x * 1.5 + 0.5); }
int duY(double y) { return static_cast<int>(y * 1.625 + 0.5); }

void setErrorBoxHook(ErrorBoxHook hook) { gErrorHook = std::move(hook); }

void showErrorBox(QWidget* owner, int textId, int captionId)
{
    if (gErrorHook) {
        gErrorHook(textId, captionId);
        return;
    }
    // Mind the order: the hook takes the text first, while QMessageBox takes the caption first.
    QMessageBox::critical(owner, qtext(captionId), qtext(textId));
}

void setControlId(QWidget* widget, int id) { widget->setProperty(kControlIdProperty, id); }

// A widget without the property, or a null pointer, gives 0. So 0 means "no id" and can't serve as
// a real one.
int controlId(const QWidget* widget)
{
    return widget ? widget->property(kControlIdProperty).toInt() : 0;
}

// Searches nested children but not the window itself, and returns the first match, so ids should
// be unique within a window.
QWidget* findControl(QWidget* window, int id)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (controlId(w) == id)
            return w;
    return nullptr;
}

void captionReplaceAll(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (controlId(w) == 0)
            continue;
        // Looks at the first 256 characters only. No value means "leave the caption alone", while
        // an empty string is a real answer that blanks the caption.
        auto replace = [](const QString& caption) -> std::optional<QString> {
            const auto text = captionReplaceText(caption.left(256).toStdString());
            if (!text)
                return std::nullopt;
            return QString::fromStdString(*text);
        };
        // QAbstractButton covers push, tool, radio and check buttons alike. Widgets of other
        // kinds, such as combo boxes, keep their content.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (auto t = replace(b->text()))
                b->setText(*t);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (auto t = replace(g->title()))
                g->setTitle(*t);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (auto t = replace(l->text()))
                l->setText(*t);
        }
    }
}

// Widens labels whose text no longer fits and makes room by narrowing the control to the right.
// With a label at 9 that needs 70 pixels, newRight is 78; a box at 62 that is 150 wide starts at
// 82 after a shift of 20 and becomes 130 wide, so its right edge stays put.
void fitLabels(QWidget* page)
{
    constexpr int kGap = 4;
    for (QLabel* label : page->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (controlId(label) == 0)
            continue;
        const QRect old = label->geometry();
        const int need = label->sizeHint().width();
        if (need <= old.width())
            continue;
        label->resize(need, old.height());
        // The nearest control to the right that shares the label's row.
        QWidget* next = nullptr;
        for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect g = w->geometry();
            // Drops controls that start left of the label's old right edge or lie wholly above or
            // below its row.
            if (w == label || g.left() < old.right() || g.bottom() < old.top() || g.top() > old.bottom())
                continue;
            if (next == nullptr || g.left() < next->geometry().left())
                next = w;
        }
        const int newRight = old.left() + need - 1;
        // A neighbour that already leaves the gap is not moved, so shift is never negative below.
        if (next == nullptr || next->geometry().left() > newRight + kGap)
            continue;
        const QRect g = next->geometry();
        const int shift = newRight + kGap - g.left();
        next->setGeometry(g.left() + shift, g.top(), std::max(g.width() - shift, 1), g.height());
    }
}

// Returns the settings code for a Qt key, or 0 when the table has none. Qt reports both Shift keys
// as Key_Shift, so the native code decides: with 62 the result is KeyRShift, otherwise KeyLShift.
// The twin is used only for the four left-hand modifiers, so a native code can't change the
// meaning of another key.
int keyCodeOfQtKey(int qtKey, quint32 nativeScanCode)
{
    for (const KeyPair& k : kKeys) {
        if (k.qt != qtKey)
            continue;
        const int twin = twinOfScanCode(nativeScanCode);
        if (twin != 0 && (k.code == pf::KeyLShift || k.code == pf::KeyLControl || k.code == pf::KeyLAlt ||
                          k.code == pf::KeyLWin))
            return twin;
        return k.code;
    }
    return 0;
}

void HelpPopups::tick()
{
    const QPoint pos = QCursor::pos();
    QWidget* under = QApplication::widgetAt(pos);
    // The control under the cursor: the widget itself or the control that
    // holds it, within this page only.
    int id = 0;
    // The widget under the cursor may be an inner part without an id, so the search climbs to the
    // nearest parent that has one and stops at the page.
    for (QWidget* w = under; w && !id; w = w->parentWidget()) {
        if (w == page_)
            break;
        id = controlId(w);
    }
    // Under a widget outside this page the climb may have found another page's id, which must not
    // bring up help here.
    if (under && !page_->isAncestorOf(under))
        id = 0;
    // Called on every tick, even with id 0, so the model also learns that the cursor has left a
    // control.
    const HelpPopupModel::Action a = model_.tick(pos.x(), pos.y(), id);
    if (a.kind == HelpPopupModel::Action::Close) {
        QToolTip::hideText();
    } else if (a.kind == HelpPopupModel::Action::Show) {
        QWidget* control = findControl(page_, a.control);
        if (!control)
            return;
        const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
        // Places the help one control height below the control's lower edge: with top 100 and
        // bottom 120, y is 2 * 120 - 100 = 140.
        const QPoint at(r.center().x(), 2 * r.bottom() - r.top());
        QToolTip::showText(at, qtext(a.textId), control);
    }
}

void installKeyFeed()
{
    // One filter serves the whole process, however many sheets are opened, and the application
    // object owns it. If there is no application yet, feed stays null and a later call can still
    // install it.
    static KeyFeed* feed = nullptr;
    if (!feed && qApp) {
        feed = new KeyFeed(qApp);
        qApp->installEventFilter(feed);
    }
}

}  // namespace settingsTool
