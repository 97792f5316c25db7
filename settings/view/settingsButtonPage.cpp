/*
 * Shows one controller's button assignments and lets the user change them, either from the buttons
 * beside the pad picture or by clicking the picture itself. The page's model holds the state: a
 * handler passes the user's choice to the model and then calls sync, which copies the model back
 * into the widgets. captureCode runs a modal dialog that polls its own model until an input
 * arrives, and an accepted result goes back to the page's model. Timers drive the help, the
 * picture and the capture; the page's timer runs only between activate and deactivate.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <istream>

#include "settings/qul/peripheral/input.h"
#include "settings/qul/storage/memory_streambuf.h"
#include "settings/settingsArt.h"
#include "settings/settingsText.h"
#include "settings/view/settingsViews.h"
#include "zq/zqResource.h"

namespace settingsTool {

namespace {

// Tops of the twelve rows in dialog units, shared by the left and the right column. The steps are
// uneven (mostly 16, some 15 or 17), so a row's top can't be computed from its index.
constexpr double kRowsY[12] = {41, 57, 73, 90, 105, 121, 137, 153, 169, 185, 201, 218};

// The result is opaque: Format_RGB32 carries no transparency, and qRgb takes over just the three
// colour parts.
QImage toQImage(const qul::graphic::image& img)
{
    QImage out(img.width(), img.height(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const qul::graphic::colour c = img.get_pixel(x, y);
            out.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return out;
}

// An action's icon: the built-in 20 x 20 bitmap of its pad part.
QIcon actionIcon(int iconId)
{
    // A missing or unreadable bitmap gives an empty icon, so the button is still built and can be
    // clicked.
    settingsArtRegister();
    const zqResourceData res = zqFindResource(static_cast<std::uint32_t>(iconId));
    if (!res.data)
        return {};
    qul::storage::memory_streambuf buf(res.data, res.size);
    std::istream in(&buf);
    qul::graphic::image_dib img;
    if (!img.load(in))
        return {};
    return QIcon(QPixmap::fromImage(toQImage(img)));
}

// Positions and sizes are in dialog units. The id is stored on the widget because sync,
// captionReplaceAll, fitLabels and the help look-up go by it; a widget that skips this step is
// passed over by them.
template <typename W>
W* place(W* w, int id, double x, double y, double width, double height)
{
    w->setGeometry(duX(x), duY(y), duX(width), duY(height));
    setControlId(w, id);
    return w;
}

}  // namespace

// ------------------------------------------------------------------ pad picture

PadPictureWidget::PadPictureWidget(QWidget* parent) : QWidget(parent) {}

void PadPictureWidget::setPicture(const qul::graphic::image_dib& image)
{
    image_ = toQImage(image);
    update();
}

void PadPictureWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!image_.isNull())
        p.drawImage(rect(), image_);
}

// Acts on release and only inside the picture, so a press can be called off by dragging away. The
// callback may be unset.
void PadPictureWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked)
        clicked();
}

// ------------------------------------------------------------------ controller page

ButtonPage::ButtonPage(int page, QWidget* parent)
    : QWidget(parent), model_(page, [this](int text, int caption) { showErrorBox(this, text, caption); })
{
    setMinimumSize(duX(329), duY(240));
    place(new QLabel("TEXT_ID_078", this), kIdPlayerLabel, 6, 8, 35, 8);
    player_ = place(new QComboBox(this), kIdPlayerBox, 41, 6, 100, 12);
    inputKind_ = new QButtonGroup(this);
    inputKind_->addButton(place(new QRadioButton("DirectInput", this), kIdDirectInput, 200, 8, 70, 10),
                          kIdDirectInput);
    inputKind_->addButton(place(new QRadioButton("XInput", this), kIdXInput, 270, 8, 55, 10), kIdXInput);
    place(new QLabel("TEXT_ID_045", this), kIdDeviceLabel, 6, 24, 35, 8);
    device_ = place(new QComboBox(this), kIdDeviceBox, 41, 22, 281, 12);
    auto* defaults = place(new QPushButton("TEXT_ID_121", this), kIdDefault, 80, 218, 80, 16);
    defaults->setAutoDefault(false);

    picture_ = place(new PadPictureWidget(this), kIdPicture, 80, 41, 172, 159);
    // The picture keeps its own size.
    const auto& work = model_.picture().working();
    picture_->resize(work.width(), work.height());
    picture_->setPicture(work);
    // The hot spot is read at the time of the click. A value outside the action range, such as a
    // negative one, starts no capture.
    picture_->clicked = [this] {
        if (model_.hotSpot() >= 0 && model_.hotSpot() < kActionCount)
            captureCode(model_.hotSpot());
    };

    const auto& actions = actionTable();
    // Builds one column from twelve action indexes. Widgets are stored under the action index, not
    // the row, because sync and captureCode count by action. The click handler copies i, since the
    // loop's variable is gone when the click comes.
    auto column = [&](const std::array<int, 12>& indexes, double buttonX, double boxX) {
        for (int row = 0; row < 12; ++row) {
            const int i = indexes[static_cast<std::size_t>(row)];
            const ActionInfo& a = actions[static_cast<std::size_t>(i)];
            auto* b = place(new QToolButton(this), a.buttonId, buttonX, kRowsY[row], 15, 13);
            b->setIcon(actionIcon(a.iconId));
            b->setIconSize(QSize(20, 20));
            auto* t = place(new QLineEdit(this), a.textBoxId, boxX, kRowsY[row], 50, 13);
            t->setReadOnly(true);
            buttons_[static_cast<std::size_t>(i)] = b;
            texts_[static_cast<std::size_t>(i)] = t;
            connect(b, &QToolButton::clicked, this, [this, i] { captureCode(i); });
        }
    };
    column(kLeftColumnActions, 5, 20);
    column(kRightColumnActions, 257, 272);

    // The captions must be replaced first: fitLabels measures the label texts, and would otherwise
    // size the labels for the placeholders.
    captionReplaceAll(this);
    fitLabels(this);
    help_ = std::make_unique<HelpPopups>(
        this, std::vector<std::pair<int, int>>{{kIdXInput, kTextXInputHelp}, {kIdDirectInput, kTextDirectInputHelp}});

    // The activated signal comes only from a user's choice, so sync can refill both boxes without
    // ending up in these handlers.
    connect(player_, &QComboBox::activated, this, [this](int index) {
        model_.selectPlayer(index);
        sync();
    });
    connect(device_, &QComboBox::activated, this, [this](int index) {
        model_.selectDevice(index);
        sync();
    });
    connect(inputKind_, &QButtonGroup::idClicked, this, [this](int id) {
        if (syncing_)
            return;
        if (id == kIdXInput)
            model_.onXInput();
        else
            model_.onDirectInput();
        sync();
    });
    connect(defaults, &QPushButton::clicked, this, [this] {
        model_.onDefault();
        sync();
    });

    // Not started here; activate does that, so a page that has not been opened does no polling.
    timer_ = new QTimer(this);
    timer_->setInterval(160);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
}

ButtonPage::~ButtonPage() = default;

// Rewrites the widgets from the model. Both boxes are emptied and refilled, which loses their
// current entry, so the selection is set after the entries are in.
void ButtonPage::sync()
{
    syncing_ = true;
    player_->clear();
    for (const std::string& e : model_.playerEntries())
        player_->addItem(QString::fromStdString(e));
    player_->setCurrentIndex(model_.playerSelection());
    device_->clear();
    for (const std::string& e : model_.deviceEntries())
        device_->addItem(QString::fromStdString(e));
    device_->setCurrentIndex(model_.deviceSelection());
    inputKind_->button(model_.xinput() ? kIdXInput : kIdDirectInput)->setChecked(true);
    for (int i = 0; i < kActionCount; ++i)
        texts_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(model_.texts()[static_cast<std::size_t>(i)]));
    // Covers nested children too. Qt's own inner widgets, such as the parts of a combo box, have
    // id 0 and keep their state.
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = controlId(w);
        if (id != 0)
            w->setEnabled(model_.enabled(id));
    }
    syncing_ = false;
}

// sync comes after showController because it copies whatever the model holds at that moment.
void ButtonPage::activate()
{
    model_.showController(model_.controller());
    sync();
    timer_->start();
}

void ButtonPage::deactivate() { timer_->stop(); }

// Gives the cursor's place in image pixels, or nothing when it is off the picture. The position is
// scaled by the ratio of image to widget: x 150 on a widget 200 wide showing an image 100 wide
// gives 150 * 100 / 200 = 75.
std::optional<std::pair<int, int>> ButtonPage::cursorOnPicture() const
{
    const QPoint p = picture_->mapFromGlobal(QCursor::pos());
    if (!picture_->rect().contains(p) || picture_->width() <= 0 || picture_->height() <= 0)
        return std::nullopt;
    const QImage& img = picture_->image();
    return std::make_pair(p.x() * img.width() / picture_->width(), p.y() * img.height() / picture_->height());
}

void ButtonPage::tick()
{
    help_->tick();
    // The picture is copied and repainted only when the model reports a change.
    if (model_.tick(cursorOnPicture()))
        picture_->setPicture(model_.picture().working());
}

// Without a capture device the click does nothing. After the dialog the page is synced even if the
// user cancelled.
void ButtonPage::captureCode(int index)
{
    qul::peripheral::input_device_dx8* d = model_.captureDevice();
    if (!d)
        return;
    CaptureDialog dialog(d->guid(), this);
    // exec runs an event loop of its own, so this page's timer goes on calling model_.tick behind
    // the dialog. The flag tells the model so, and has to be cleared before the result is applied.
    model_.setCaptureRunning(true);
    const int answer = dialog.exec();
    model_.setCaptureRunning(false);
    if (answer == QDialog::Accepted)
        model_.applyCapture(index, dialog.result());
    sync();
}

// ------------------------------------------------------------------ capture dialog

CaptureDialog::CaptureDialog(const pf::InputGuid& device, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), model_(device)
{
    setFixedSize(duX(130), duY(58));
    auto* label = place(new QLabel("TEXT_ID_047", this), 1082, 12, 12, 108, 24);
    label->setAlignment(Qt::AlignCenter);
    auto* cancel = place(new QPushButton("TEXT_ID_030", this), 2, 36, 36, 58, 14);
    // Return is a key to be captured (or ignored), never a click on Cancel.
    cancel->setAutoDefault(false);
    cancel->setDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The model is opened before the timer starts, so the first tick finds it ready.
    model_.open();
    captionReplaceAll(this);
    timer_ = new QTimer(this);
    timer_->setInterval(160);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_->start();
}

CaptureDialog::~CaptureDialog() { timer_->stop(); }

// accept ends exec with Accepted, which is what makes captureCode apply the result.
void CaptureDialog::tick()
{
    if (model_.tick())
        accept();
}

// Code 0 means the key has no counterpart and is not fed. The event still goes to QDialog, where
// Escape rejects the dialog.
void CaptureDialog::keyPressEvent(QKeyEvent* e)
{
    const int code = keyCodeOfQtKey(e->key(), e->nativeScanCode());
    if (code > 0 && !e->isAutoRepeat())
        qul::peripheral::keyboard_feed_set(static_cast<std::uint8_t>(code), true);
    QDialog::keyPressEvent(e);
}

// A held key can produce repeated release and press pairs. Skipping the repeats keeps it down
// until it is really let go.
void CaptureDialog::keyReleaseEvent(QKeyEvent* e)
{
    const int code = keyCodeOfQtKey(e->key(), e->nativeScanCode());
    if (code > 0 && !e->isAutoRepeat())
        qul::peripheral::keyboard_feed_set(static_cast<std::uint8_t>(code), false);
    QDialog::keyReleaseEvent(e);
}

}  // namespace settingsTool
