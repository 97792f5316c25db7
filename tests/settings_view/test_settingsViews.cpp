/*
 * Drives the real settings sheet offscreen, through synthetic clicks, key presses and pad events,
 * and checks the widgets, the stored settings and the written file. The fixture gives each of its
 * tests a freshly reset machine and settings, an empty keyboard feed and a list that collects
 * error messages. Modal dialogs block the call that opens them, so a test queues its script first
 * and then clicks; the script runs inside the dialog's own event loop and has to close it. Capture
 * happens only when the test ticks the page and then the dialog, so no real timing is involved.
 * The last test needs no fixture, as it checks a plain key translation.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <fstream>

#include "settings/qul/peripheral/input.h"
#include "settings/settingsStartup.h"
#include "settings/settingsTestEnv.h"
#include "settings/view/settingsViews.h"

// The font library keeps its caches until the process ends; under the leak
// checker they are not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace settingsTool {

namespace {

// One application for the whole run, on the offscreen platform.
void ensureApp()
{
    static QApplication* app = nullptr;
    if (app)
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication takes argc by reference and keeps using argv, so both must live as long as the
    // application; as plain locals they would dangle once this function returns.
    static int argc = 1;
    static char name[] = "test_settings_view";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
}

// How many colours an image uses (a blank grab uses one).
int colours(const QImage& image)
{
    // Samples every second pixel in both directions, so the result is a lower bound: a colour
    // found only at odd positions is missed. Converting to RGB32 first keeps differences in alpha
    // from counting as colours.
    QSet<QRgb> seen;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            seen.insert(img.pixel(x, y));
    return static_cast<int>(seen.size());
}

// Fixture for the tests that build widgets. It adds the application, the error message recorder
// and an empty keyboard feed to the machine set up by its base.
class SettingsViews : public settingsTest::Machine {
protected:
    void SetUp() override
    {
        // Must come before a test builds its first widget, since Qt aborts when a widget is made
        // without an application.
        ensureApp();
        settingsTest::Machine::SetUp();
        setErrorBoxHook([this](int text, int caption) { boxes.emplace_back(text, caption); });
        settingsReset(1280, 1024, 1);
        qul::peripheral::keyboard_feed_clear();
    }
    void TearDown() override
    {
        // The hook captures this fixture, which is destroyed after the test, so it must not stay
        // installed.
        setErrorBoxHook({});
        qul::peripheral::keyboard_feed_clear();
        settingsTest::Machine::TearDown();
    }
    // Runs `script` once the next modal dialog has opened.
    void whenModal(std::function<void(QWidget*)> script)
    {
        // A zero timer fires only when an event loop next runs. Call this before the click that
        // opens the dialog: the click blocks in the dialog's nested loop, and that loop runs the
        // script. A failed ASSERT in here leaves only the lambda, not the test, so callers check
        // afterwards that the script did its work.
        QTimer::singleShot(0, [script] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            script(modal);
        });
    }
    // Text and caption numbers of each reported error, in the order they came.
    std::vector<std::pair<int, int>> boxes;
};

}  // namespace

TEST_F(SettingsViews, EachPageOpensAndIsNotBlank)
{
    qul::peripheral::input_dx8 in;
    pf::FakeInput::install().addJoystick("Pad", 4, 10, 1);
    SettingSheet sheet;
    sheet.show();
    ASSERT_EQ(sheet.tabs()->count(), 3);
    // Optional: names a folder that receives a picture of the whole sheet for each tab, page0.png
    // and so on. QImage::save makes no folders, so it must exist already.
    const char* shots = std::getenv("KLV_SETTINGS_SHOTS");
    for (int i = 0; i < sheet.tabs()->count(); ++i) {
        sheet.tabs()->setCurrentIndex(i);
        // Lets pending layout and show events finish, so that the grab has the page at its final
        // size.
        QApplication::processEvents();
        const QImage page = sheet.tabs()->currentWidget()->grab().toImage();
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(page.width(), 300);
        EXPECT_GT(colours(page), 4) << i;
        if (shots)
            sheet.grab().toImage().save(QString("%1/page%2.png").arg(shots).arg(i));
    }
    EXPECT_EQ(sheet.windowTitle(), "Settings");
    EXPECT_EQ(sheet.cancelButton()->text(), "Cancel");
    EXPECT_EQ(sheet.tabs()->tabText(0), "Display Configuration");
    EXPECT_EQ(sheet.tabs()->tabText(1), "Keyboard");
    EXPECT_EQ(sheet.tabs()->tabText(2), "Controller");
    // The pad picture is drawn.
    auto* picture = static_cast<PadPictureWidget*>(findControl(sheet.buttonPage(1), kIdPicture));
    // The cast above is unchecked, so this catches a missing control but not one of another type.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(256, 256));
    EXPECT_GT(colours(picture->grab().toImage()), 4);
}

TEST_F(SettingsViews, CaptionsInTheUsersLanguage)
{
    textTableSetLanguage("FR", "fr");
    {
        // Built after the language is set, and destroyed by the inner block before the language
        // changes again.
        SettingSheet sheet;
        EXPECT_EQ(sheet.windowTitle(), "Paramètres");
        EXPECT_EQ(sheet.cancelButton()->text(), "Annuler");
        auto* resolution = qobject_cast<QGroupBox*>(findControl(sheet.displayPage(), 1081));
        ASSERT_NE(resolution, nullptr);
        EXPECT_EQ(resolution->title(), "Résolution");
        auto* window = qobject_cast<QAbstractButton*>(findControl(sheet.displayPage(), kIdWindow));
        EXPECT_EQ(window->text(), "Fenêtre");
        // Captions without a placeholder stay.
        EXPECT_EQ(qobject_cast<QAbstractButton*>(findControl(sheet.displayPage(), kIdShape43))->text(), "4:3");
        EXPECT_EQ(qobject_cast<QAbstractButton*>(findControl(sheet.buttonPage(1), kIdDirectInput))->text(),
                  "DirectInput");
    }
    textTableSetLanguage("BR", "pt");
    SettingSheet sheet;
    EXPECT_EQ(sheet.windowTitle(), "Definições");
}

TEST_F(SettingsViews, EveryLabelShowsItsWholeTextInEveryLanguage)
{
    const std::pair<const char*, const char*> languages[] = {
        {"GB", "en"}, {"FR", "fr"}, {"DE", "de"}, {"IT", "it"}, {"ES", "es"}, {"PT", "pt"}};
    for (const auto& [country, language] : languages) {
        SCOPED_TRACE(language);
        textTableSetLanguage(country, language);
        SettingSheet sheet;
        sheet.show();
        for (int i = 0; i < sheet.tabs()->count(); ++i) {
            // The page has to be the current one: children of a hidden tab are not visible, and
            // the overlap check below would skip them all.
            sheet.tabs()->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = sheet.tabs()->currentWidget();
            // Direct children only, so that label and neighbour geometries share the page's
            // coordinates and can be compared.
            for (QLabel* label : page->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (controlId(label) == 0)
                    continue;
                SCOPED_TRACE(label->text().toStdString());
                // The text's width in the label's font fits its room.
                const int text = label->fontMetrics().horizontalAdvance(label->text());
                EXPECT_LE(text, label->contentsRect().width());
                // No other control of its row covers it.
                for (QWidget* other : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (other == label || !other->isVisible())
                        continue;
                    EXPECT_FALSE(other->geometry().intersects(label->geometry()))
                        << "control " << controlId(other);
                }
            }
        }
    }
    textTableSetLanguage("GB", "en");
}

TEST_F(SettingsViews, OkWritesAValidFileAndCancelWritesNothing)
{
    StartupHooks hooks;
    // Errors from the run and from the fixture's hook land in the same list, so the final check on
    // it covers both runs.
    hooks.error = [this](int text, int caption) { boxes.emplace_back(text, caption); };
    hooks.runSheet = [] {
        SettingSheet sheet;
        // Queued before exec(), whose loop then runs it. Passing the sheet as context drops the
        // call if the sheet is gone first.
        QTimer::singleShot(0, &sheet, [&sheet] { sheet.cancelButton()->click(); });
        return sheet.exec() == QDialog::Accepted;
    };
    EXPECT_EQ(settingsRun(hooks), 0);
    EXPECT_FALSE(pf::fileExists(settingsFile()));

    hooks.runSheet = [] {
        SettingSheet sheet;
        QTimer::singleShot(0, &sheet, [&sheet] {
            // Window mode and the first resolution, then OK.
            qobject_cast<QAbstractButton*>(findControl(sheet.displayPage(), kIdWindow))->click();
            QComboBox* box = sheet.displayPage()->resolutionBox();
            box->setCurrentIndex(0);
            // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the
            // signal is sent by hand.
            emit box->activated(0);
            sheet.okButton()->click();
        });
        return sheet.exec() == QDialog::Accepted;
    };
    EXPECT_EQ(settingsRun(hooks), 0);
    ASSERT_TRUE(pf::fileExists(settingsFile()));
    // Replaces the values the run left in memory, so that the 640 by 480 checked below has to come
    // from the file.
    settingsBuildDefaults(800, 600, 0);
    ASSERT_TRUE(settingsLoadFile(settingsFile()));
    EXPECT_EQ(::settingsWindowMode(), 0);
    EXPECT_EQ(::settingsWidth(), 640);
    EXPECT_EQ(::settingsHeight(), 480);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsViews, KeyCaptureFromScriptedKeys)
{
    qul::peripheral::input_dx8 in;
    SettingSheet sheet;
    sheet.show();
    sheet.tabs()->setCurrentIndex(1);
    // Button pages count from 0 but sit behind the display tab: page 0 is tab 1 and page 1 is tab
    // 2.
    ButtonPage* page = sheet.buttonPage(0);
    EXPECT_EQ(page->actionText(0)->text(), "W");
    EXPECT_EQ(page->actionText(7)->text(), "E");

    bool ran = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<CaptureDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // One round with nothing pressed comes first, so that the later press is seen as a change.
        page->tick();
        dialog->tick();
        // Excluded keys are ignored and the dialog stays open.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Super_L}) {
            QTest::keyPress(dialog, key);
            page->tick();
            dialog->tick();
            EXPECT_TRUE(dialog->isVisible());
            QTest::keyRelease(dialog, key);
            page->tick();
            dialog->tick();
        }
        QTest::keyPress(dialog, Qt::Key_E);
        page->tick();
        dialog->tick();
        // A dialog left open would keep the click below from returning and hang the run, so a
        // failed capture is reported and the dialog closed by hand.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the key was not captured";
            dialog->reject();
        }
        QTest::keyRelease(dialog, Qt::Key_E);
        ran = true;
    });
    page->actionButton(0)->click();
    // Shows that the script reached its end.
    EXPECT_TRUE(ran);
    // "E" moved from action 7 to action 0.
    EXPECT_EQ(page->actionText(0)->text(), "E");
    EXPECT_EQ(page->actionText(7)->text(), "");
    // A copy, not a reference, because it is compared with the live codes after the cancelled
    // capture.
    const settingsCodes codes = *settingsControllerCodes(0);
    // The low byte is 0 and the next one holds the key, here 0x12. The action that lost its key
    // has 0xFF in the low byte instead.
    EXPECT_EQ(codes[0] & 0xFFFF, 0x1200u);
    EXPECT_EQ(codes[7] & 0xFFFF, 0x00FFu);

    // Cancel (or Escape) changes nothing.
    whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    page->actionButton(1)->click();
    EXPECT_EQ(*settingsControllerCodes(0), codes);
}

TEST_F(SettingsViews, PadButtonCaptureFromScriptedEvents)
{
    auto& fake = pf::FakeInput::install();
    const pf::InputGuid g = fake.addJoystick("Pad", 2, 8, 1);
    qul::peripheral::input_dx8 in;
    SettingSheet sheet;
    sheet.show();
    sheet.tabs()->setCurrentIndex(2);
    ButtonPage* page = sheet.buttonPage(1);
    auto* devices = qobject_cast<QComboBox*>(findControl(page, kIdDeviceBox));
    // One pad gives two entries; the pad is entry 1.
    ASSERT_EQ(devices->count(), 2);
    devices->setCurrentIndex(1);
    emit devices->activated(1);
    EXPECT_EQ(settingsControllerRecord(1).guid, g);
    page->tick();

    whenModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<CaptureDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The first tick sees nothing held; then the button goes down.
        page->tick();
        dialog->tick();
        fake.setButton(g, 6, true);
        page->tick();
        dialog->tick();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the press was not captured";
            dialog->reject();
        }
    });
    page->actionButton(2)->click();
    const std::uint32_t code = (*settingsControllerCodes(1))[2];
    EXPECT_EQ(code & 0xFF, 0u);
    // The code keeps the button counted from 0, while the text counts from 1: button 6 reads
    // "Button 7".
    EXPECT_EQ((code >> 8) & 0xFF, 6u);
    EXPECT_EQ(page->actionText(2)->text(), "Button 7");
}

TEST_F(SettingsViews, ClickingALitSpotOfThePictureStartsItsCapture)
{
    qul::peripheral::input_dx8 in;
    SettingSheet sheet;
    sheet.show();
    sheet.tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    ButtonPage* page = sheet.buttonPage(0);
    auto* picture = static_cast<PadPictureWidget*>(findControl(page, kIdPicture));
    // The B button of the picture (action 1).
    const QPoint spot(216, 117);
    QCursor::setPos(picture->mapToGlobal(spot));
    // Some platforms ignore setPos(), so the position is read back and the test skipped if the
    // cursor did not move.
    if (QCursor::pos() != picture->mapToGlobal(spot))
        GTEST_SKIP() << "this platform cannot place the cursor";
    page->tick();
    EXPECT_EQ(page->model().hotSpot(), 1);
    // One bit for each action: action 1 gives 1 << 1, which is 2.
    EXPECT_EQ(page->model().lightMask(), 2u);
    bool opened = false;
    whenModal([&](QWidget* modal) {
        opened = dynamic_cast<CaptureDialog*>(modal) != nullptr;
        // Closed whatever its type, so that the click returns even when the check is going to
        // fail.
        static_cast<QDialog*>(modal)->reject();
    });
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, spot);
    EXPECT_TRUE(opened);
}

TEST_F(SettingsViews, AnEmptyResolutionListDisablesTheModeButtons)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> modes = {{1024, 768}, {1280, 1024}};
    setMachine(settingsTest::probe(3, 64, modes), {1280, 1024, 0});
    // SetUp reset the settings before this test's machine was in place, so the reset is repeated.
    settingsReset(1280, 1024, 0);
    settingsSetFullScreen(1);
    SettingSheet sheet;
    sheet.show();
    EXPECT_EQ(sheet.displayPage()->resolutionBox()->count(), 0);
    EXPECT_FALSE(findControl(sheet.displayPage(), kIdWindow)->isEnabled());
    EXPECT_FALSE(findControl(sheet.displayPage(), kIdFullScreen)->isEnabled());
    EXPECT_GT(colours(sheet.displayPage()->grab().toImage()), 4);
}

TEST_F(SettingsViews, QualityRefusalShowsTheMessage)
{
    setMachine(settingsTest::probe(1, 512), {1280, 1024, 0});
    settingsReset(1280, 1024, 0);
    SettingSheet sheet;
    // The sheet is never shown; click() works on a hidden button as long as it is enabled.
    qobject_cast<QAbstractButton*>(findControl(sheet.displayPage(), kIdHigh))->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::make_pair(82, 37));
    // The refused click leaves the low setting chosen.
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(findControl(sheet.displayPage(), kIdLow))->isChecked());
    EXPECT_FALSE(findControl(sheet.displayPage(), kIdVsync)->isEnabled());
}

TEST(SettingsKeyMap, ToolkitKeysBecomeSettingsKeyCodes)
{
    EXPECT_EQ(keyCodeOfQtKey(Qt::Key_A, 0), pf::KeyA);
    EXPECT_EQ(keyCodeOfQtKey(Qt::Key_Return, 0), pf::KeyReturn);
    EXPECT_EQ(keyCodeOfQtKey(Qt::Key_Up, 0), pf::KeyUp);
    // Qt reports both Shift keys as the same key, so the second argument, the native scan code,
    // tells them apart: 50 is the left one and 62 the right.
    EXPECT_EQ(keyCodeOfQtKey(Qt::Key_Shift, 50), pf::KeyLShift);
    EXPECT_EQ(keyCodeOfQtKey(Qt::Key_Shift, 62), pf::KeyRShift);
    EXPECT_EQ(keyCodeOfQtKey(Qt::Key_Control, 105), pf::KeyRControl);
    // A key without a counterpart gives 0.
    EXPECT_EQ(keyCodeOfQtKey(Qt::Key_unknown, 0), 0);
}

}  // namespace settingsTool
