/*
 * Lets the user choose screen mode, resolution, picture shape, quality, vertical sync and frame
 * skip. The widgets hold no state of their own: handlers pass each choice to the model, and sync
 * writes the model's values, lists and enabled states back, since one choice can affect other
 * controls. While sync runs, syncing_ is set so that changes made by the code are not taken for
 * the user's. The timer serves only the help pop-ups and runs between activate and deactivate.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

#include "settings/settingsText.h"
#include "settings/view/settingsViews.h"

namespace settingsTool {

namespace {

template <typename W>
W* place(W* w, int id, double x, double y, double width, double height)
{
    w->setGeometry(duX(x), duY(y), duX(width), duY(height));
    setControlId(w, id);
    return w;
}

// The box is a sibling of the controls drawn inside it, not their parent. Lowering it puts it
// behind them, so it can't cover them or take their clicks.
QGroupBox* group(QWidget* page, int id, const char* caption, double x, double y, double w, double h)
{
    auto* g = place(new QGroupBox(caption, page), id, x, y, w, h);
    g->lower();
    return g;
}

// Checks the button with this id and unchecks the rest; sync passes 0 when no button is to be
// checked. Exclusive mode is switched back on at the end, so that the user's next click again
// leaves a single choice.
void checkOnly(QButtonGroup* g, int id)
{
    // A group may show no choice at all (a stored value the page does not
    // know), which an exclusive group cannot.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(g->id(b) == id);
    g->setExclusive(true);
}

}  // namespace

DisplayPage::DisplayPage(QWidget* parent)
    : QWidget(parent), model_([this](int text, int caption) { showErrorBox(this, text, caption); })
{
    setMinimumSize(duX(328), duY(214));
    group(this, 1075, "TEXT_ID_033", 7, 6, 315, 42);
    group(this, 1081, "TEXT_ID_036", 7, 54, 315, 42);
    group(this, 1076, "TEXT_ID_037", 7, 102, 315, 40);
    group(this, 1103, "TEXT_ID_130", 7, 148, 315, 62);

    mode_ = new QButtonGroup(this);
    mode_->addButton(place(new QRadioButton("TEXT_ID_034", this), kIdWindow, 18, 24, 60, 10), kIdWindow);
    mode_->addButton(place(new QRadioButton("TEXT_ID_035", this), kIdFullScreen, 82, 24, 60, 10),
                     kIdFullScreen);
    resolution_ = place(new QComboBox(this), kIdResolution, 18, 72, 188, 12);
    shape_ = new QButtonGroup(this);
    shape_->addButton(place(new QRadioButton("4:3", this), kIdShape43, 228, 72, 27, 10), kIdShape43);
    shape_->addButton(place(new QRadioButton("16:9", this), kIdShape169, 270, 72, 31, 10), kIdShape169);
    quality_ = new QButtonGroup(this);
    quality_->addButton(place(new QRadioButton("TEXT_ID_038", this), kIdLow, 18, 121, 40, 10), kIdLow);
    quality_->addButton(place(new QRadioButton("TEXT_ID_039", this), kIdMedium, 72, 121, 50, 10), kIdMedium);
    quality_->addButton(place(new QRadioButton("TEXT_ID_040", this), kIdHigh, 132, 121, 50, 10), kIdHigh);
    frameSkip_ = place(new QCheckBox("TEXT_ID_126", this), kIdFrameSkip, 20, 166, 200, 14);
    vsync_ = place(new QCheckBox("TEXT_ID_125", this), kIdVsync, 20, 186, 200, 14);

    // init comes before sync, which reads the model. The first sync in turn runs before the
    // signals are connected, so filling the widgets can't reach the handlers.
    model_.init();
    captionReplaceAll(this);
    help_ = std::make_unique<HelpPopups>(
        this, std::vector<std::pair<int, int>>{{kIdLow, 113}, {kIdMedium, 114}, {kIdHigh, 115},
                                               {kIdShape43, 116}, {kIdShape169, 117}, {kIdWindow, 118},
                                               {kIdFullScreen, 119}});
    sync();

    connect(mode_, &QButtonGroup::idClicked, this, [this](int id) {
        if (syncing_)
            return;
        model_.setScreenMode(id == kIdFullScreen);
        sync();
    });
    connect(quality_, &QButtonGroup::idClicked, this, [this](int id) {
        if (syncing_)
            return;
        // The button ids must follow each other in the order of the quality values: kIdLow gives
        // 0, the next id 1, the one after it 2. sync does the reverse.
        model_.setQuality(id - kIdLow);
        sync();
    });
    connect(shape_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!syncing_)
            model_.setShapeWide(id == kIdShape169);
    });
    connect(resolution_, &QComboBox::activated, this, [this](int index) {
        model_.selectResolution(index);
        sync();
    });
    // Unlike idClicked, toggled is also sent when code calls setChecked. Without the test, sync
    // would write the model's own value back into it.
    connect(vsync_, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_)
            model_.setVsync(on);
    });
    connect(frameSkip_, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_)
            model_.setFrameSkip(on);
    });

    timer_ = new QTimer(this);
    timer_->setInterval(160);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
}

DisplayPage::~DisplayPage() = default;

void DisplayPage::sync()
{
    syncing_ = true;
    // There are three outcomes: full screen, window, or neither when the model reports no window
    // choice.
    checkOnly(mode_, model_.fullScreen() ? kIdFullScreen : (model_.windowChecked() ? kIdWindow : 0));
    checkOnly(shape_, model_.wide() ? kIdShape169 : kIdShape43);
    // A negative quality leaves all three buttons unchecked; a quality of 2 checks kIdLow + 2.
    checkOnly(quality_, model_.quality() < 0 ? 0 : kIdLow + model_.quality());
    resolution_->clear();
    for (const std::string& e : model_.entries())
        resolution_->addItem(QString::fromStdString(e));
    // Set after the entries are added, because a combo box selects its first entry by itself when
    // it is filled from empty.
    resolution_->setCurrentIndex(model_.selection());
    mode_->button(kIdWindow)->setEnabled(model_.windowEnabled());
    mode_->button(kIdFullScreen)->setEnabled(model_.fullScreenEnabled());
    vsync_->setChecked(model_.vsync());
    vsync_->setEnabled(model_.vsyncEnabled());
    frameSkip_->setChecked(model_.frameSkip());
    syncing_ = false;
}

void DisplayPage::activate() { timer_->start(); }

void DisplayPage::deactivate() { timer_->stop(); }

void DisplayPage::tick() { help_->tick(); }

}  // namespace settingsTool
