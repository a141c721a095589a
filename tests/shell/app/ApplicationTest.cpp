// The application object: errors escaping a handler, the end of the program, standard colours.
#include "TestRoot.h"

#include "platform/Messages.h"
#include "shell/ProgramEnd.h"
#include "shell/ui/ZunApplication.h"

#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Brackets every test with StartTestRoot before it and EndTestRoot after it, so each test runs
// between a fresh start and an end of the test root; main registers it after InitGoogleTest.
class FreshRootPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { StartTestRoot(); }
    void OnTestEnd(const testing::TestInfo&) override { EndTestRoot(); }
};

// The static_cast is valid only because main constructs a tZunApplication before any test runs;
// every call to App() relies on that.
tZunApplication* App() { return static_cast<tZunApplication*>(QApplication::instance()); }
}  // namespace

// Each click raises a user error inside the handler. The second click still counting, and two
// recorded warnings, show that the first error was caught and shown rather than ending the
// program.
TEST(Application, ErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    QPushButton button("Zapisz");
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        RaiseUserError("Brak miejsca na dysku.");
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(Script().History().size(), 2);
    EXPECT_EQ(Script().History()[0].warning.heading, "%Brak miejsca na dysku.");
    EXPECT_TRUE(Script().History()[0].layout.stopIcon);
}

TEST(Application, EndRequestLeavesTheMessageLoopWithItsCode)
{
    // A zero-delay timer fires only once exec has started the loop, so EndProgram runs inside the
    // message loop and its code must come back as exec's return value.
    QTimer::singleShot(0, [] { EndProgram(3); });
    QTimer::singleShot(5000, [] { QApplication::exit(99); });  // a safety net, never reached
    EXPECT_EQ(QApplication::exec(), 3);
    // Ending the program this way shows no dialog at all.
    EXPECT_TRUE(Script().History().isEmpty());
}

TEST(Application, StandardColoursRecolourEveryWindowThatBecomesActive)
{
    // While standard colours are on, activating a window replaces its own palette with the style's
    // standard one and clears its children's style sheets, which is what the two expectations
    // check.
    App()->SetStandardColours(true);
    QWidget window;
    auto* button = new QPushButton("OK", &window);
    button->setStyleSheet("QPushButton { color: red; }");
    QPalette own = window.palette();
    own.setColor(QPalette::Window, QColor(1, 2, 3));
    window.setPalette(own);
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    // The wait lets the activation events be processed before the palette is read.
    QTest::qWait(20);
    EXPECT_EQ(window.palette().color(QPalette::Window), App()->style()->standardPalette().color(QPalette::Window));
    EXPECT_TRUE(button->styleSheet().isEmpty());
    // Turned off before the second window, which must then keep its own colour (1, 2, 3).
    App()->SetStandardColours(false);

    QWidget plain;
    plain.setPalette(own);
    plain.show();
    QApplication::setActiveWindow(&plain);
    QTest::qWait(20);
    EXPECT_EQ(plain.palette().color(QPalette::Window), QColor(1, 2, 3));
}

TEST(Application, QtsOwnTextsArePolish)
{
    // The file dialog and the standard buttons speak the user's language (Qt's translations ship
    // with the program's dependencies).
    ASSERT_TRUE(App()->InstallPolishQtTexts());
    // These contexts and source texts are Qt's own; they resolve to Polish only after
    // InstallPolishQtTexts has succeeded.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Anuluj");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "Nazwa &pliku:");
}

int main(int argc, char** argv)
{
    // HOME and the XDG folders point into a temporary folder that lives for the whole run, so
    // settings, data and cache written by the tests never touch the real user's files.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toUtf8());
    qunsetenv("VENDROLA_ROOT");
    // The offscreen platform lets the widgets be shown without a display; a platform the caller
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tZunApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // Google Test takes ownership of the appended listener, so it is not deleted here.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRootPerTest);
    return RUN_ALL_TESTS();
}
