#pragma once
// The settings program's dialogs on Qt Widgets: the property sheet with the
// display page and the two controller pages, and the key capture dialog.
// The rules live in the toolkit-free models; these views lay the controls
// out, show what the models hold and pass the user's clicks on.
#include <QDialog>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "settings/settingsButtonModel.h"
#include "settings/settingsDisplayModel.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTimer;
class QToolButton;

namespace settingsTool {

// Dialog units of the layouts to pixels.
int duX(double x);
int duY(double y);

// Error boxes: text and caption numbers of the text table. Tests replace
// the box with a hook.
using ErrorBoxHook = std::function<void(int textId, int captionId)>;
void setErrorBoxHook(ErrorBoxHook hook);
void showErrorBox(QWidget* owner, int textId, int captionId);

// Replaces the "TEXT_ID_<n>" captions of the widget's controls (children
// with a control id).
void captionReplaceAll(QWidget* window);
// Widens each label of the page (a direct child with a control id) whose
// text does not fit, and moves the control that follows it on its row to
// the right by as much, keeping that control's right edge: the layouts'
// dialog units were made for a narrower font than the toolkit's.
void fitLabels(QWidget* page);
// Gives a widget its control id (the dialogs' numbering).
void setControlId(QWidget* widget, int id);
int controlId(const QWidget* widget);
QWidget* findControl(QWidget* window, int id);

// A key of the toolkit as a key code of the settings codes (0: none).
int keyCodeOfQtKey(int qtKey, quint32 nativeScanCode);

// The help pop-ups of a page: every timer tick looks at the cursor.
class HelpPopups {
public:
    HelpPopups(QWidget* page, std::vector<std::pair<int, int>> texts) : page_(page), model_(std::move(texts)) {}
    void tick();
    void reset() { model_.reset(); }

private:
    QWidget* page_;
    HelpPopupModel model_;
};

class DisplayPage : public QWidget {
public:
    explicit DisplayPage(QWidget* parent = nullptr);
    ~DisplayPage() override;
    void activate();
    void deactivate();
    void ok() { model_.ok(); }
    DisplayPageModel& model() { return model_; }
    QComboBox* resolutionBox() const { return resolution_; }
    void tick();

private:
    void sync();

    DisplayPageModel model_;
    QButtonGroup* mode_ = nullptr;
    QButtonGroup* shape_ = nullptr;
    QButtonGroup* quality_ = nullptr;
    QComboBox* resolution_ = nullptr;
    QCheckBox* vsync_ = nullptr;
    QCheckBox* frameSkip_ = nullptr;
    QTimer* timer_ = nullptr;
    std::unique_ptr<HelpPopups> help_;
    bool syncing_ = false;
};

// The pad picture: the page's working image, stretched over the control.
class PadPictureWidget : public QWidget {
public:
    explicit PadPictureWidget(QWidget* parent = nullptr);
    void setPicture(const qul::graphic::image_dib& image);
    const QImage& image() const { return image_; }
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QImage image_;
};

class ButtonPage : public QWidget {
public:
    ButtonPage(int page, QWidget* parent = nullptr);
    ~ButtonPage() override;
    void activate();
    void deactivate();
    ButtonPageModel& model() { return model_; }
    // Runs the capture dialog for action `index`.
    void captureCode(int index);
    void tick();
    QToolButton* actionButton(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    QLineEdit* actionText(int index) const { return texts_[static_cast<std::size_t>(index)]; }

private:
    void sync();
    std::optional<std::pair<int, int>> cursorOnPicture() const;

    ButtonPageModel model_;
    QComboBox* player_ = nullptr;
    QComboBox* device_ = nullptr;
    QButtonGroup* inputKind_ = nullptr;
    PadPictureWidget* picture_ = nullptr;
    std::array<QToolButton*, kActionCount> buttons_{};
    std::array<QLineEdit*, kActionCount> texts_{};
    QTimer* timer_ = nullptr;
    std::unique_ptr<HelpPopups> help_;
    bool syncing_ = false;
};

// The key capture dialog: no title bar, "Push Any Button." and Cancel.
class CaptureDialog : public QDialog {
public:
    CaptureDialog(const pf::InputGuid& device, QWidget* parent = nullptr);
    ~CaptureDialog() override;
    // The captured control, kNoControl when none.
    int result() const { return model_.result(); }
    // One tick of the dialog's timer.
    void tick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    CaptureModel model_;
    QTimer* timer_ = nullptr;
};

class SettingSheet : public QDialog {
public:
    explicit SettingSheet(QWidget* parent = nullptr);
    ~SettingSheet() override;
    DisplayPage* displayPage() const { return display_; }
    ButtonPage* buttonPage(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    QTabWidget* tabs() const { return tabs_; }
    QAbstractButton* okButton() const { return ok_; }
    QAbstractButton* cancelButton() const { return cancel_; }

    void accept() override;

private:
    void pageChanged(int index);

    QTabWidget* tabs_ = nullptr;
    DisplayPage* display_ = nullptr;
    std::array<ButtonPage*, 2> buttons_{};
    QAbstractButton* ok_ = nullptr;
    QAbstractButton* cancel_ = nullptr;
    int current_ = -1;
};

// Feeds the keys that reach the program's windows to the keyboard device.
void installKeyFeed();

}  // namespace settingsTool
