/*
 * Builds the settings dialog: a display tab, two controller tabs and the OK and Cancel buttons.
 * The constructor's order matters, since the pages read display modes and devices while they are
 * being built. After that pageChanged keeps one page active at a time, and accept hands the
 * display choices over before the dialog closes.
 */
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/qul/peripheral/input.h"
#include "settings/settingsText.h"
#include "settings/view/settingsViews.h"

namespace settingsTool {

SettingSheet::SettingSheet(QWidget* parent) : QDialog(parent)
{
    // Runs ahead of DisplayPage, whose constructor already fills the resolution list.
    settingsCollectDisplayModes();
    tabs_ = new QTabWidget(this);
    display_ = new DisplayPage;
    tabs_->addTab(display_, QString::fromStdString(textGet(kTextDisplayTitle)));
    // The controller pages find their devices once the input object knows
    // the sheet.
    if (auto* in = qul::peripheral::input_dx8::current())
        in->register_window(pf::kNoWindow);
    buttons_[0] = new ButtonPage(0);
    buttons_[1] = new ButtonPage(1);
    tabs_->addTab(buttons_[0], QString::fromStdString(textGet(kTextKeyboard)));
    tabs_->addTab(buttons_[1], QString::fromStdString(textGet(kTextController)));

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = box->button(QDialogButtonBox::Ok);
    cancel_ = box->button(QDialogButtonBox::Cancel);
    cancel_->setText(QString::fromStdString(textGet(kTextCancel)));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(box);
    setWindowTitle(QString::fromStdString(textGet(kTextSettings)));
    // The sheet's icon: the pad picture.
    if (auto* picture = dynamic_cast<PadPictureWidget*>(findControl(buttons_[1], kIdPicture)))
        if (!picture->image().isNull())
            setWindowIcon(QIcon(QPixmap::fromImage(picture->image())));

    installKeyFeed();
    // Adding the tabs changed the current index before this connection existed, so the first page
    // has to be activated by hand.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    pageChanged(tabs_->currentIndex());
}

SettingSheet::~SettingSheet() = default;

// Stops the page being left before starting the new one, so only the visible page's timer runs. A
// negative index means no page: nothing is stopped on the way in, or started on the way out.
void SettingSheet::pageChanged(int index)
{
    auto page = [this](int i) -> QWidget* { return tabs_->widget(i); };
    if (current_ >= 0) {
        if (page(current_) == display_)
            display_->deactivate();
        for (ButtonPage* b : buttons_)
            if (page(current_) == b)
                b->deactivate();
    }
    current_ = index;
    if (index < 0)
        return;
    if (page(index) == display_)
        display_->activate();
    for (ButtonPage* b : buttons_)
        if (page(index) == b)
            b->activate();
}

// Only OK comes through here. Cancel goes to reject, so display_->ok() is not called.
void SettingSheet::accept()
{
    display_->ok();
    QDialog::accept();
}

}  // namespace settingsTool
