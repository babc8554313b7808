// The main window on a real X server: a private Xvfb started for this test
// only (its display number read back through -displayfd), the window shown
// on the xcb platform, the screen grabbed through Qt and checked where the
// window's geometry says the menu bar, the tool tabs and the status bar are;
// then a saved house opened at start, its tree text and its edges on screen.
#include "app/massenermittlung.h"
#include "app/ProgrammStart.h"
#include "app/Kommandozeile.h"
#include "app/projektoptionenunit.h"
#include "foundation/UnitStartup.h"
#include "foundation/globals.h"
#include "foundation/Journal.h"
#include "foundation/ui/VirtualTrees.h"
#include "project/Projekt.h"
#include "app/Zeichenflaeche.h"
#include "foundation/ui/SpeedButton.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QLineEdit>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Without Xvfb the test is skipped, not failed (the test's SKIP_RETURN_CODE).
constexpr int SkipCode = 77;

// How often a start opened the project options.
int StartOptionen = 0;

namespace {

// An X server of our own; never the display the test was started on. It
// ends with its last client, so a crashed test leaves no server behind.
class PrivateXServer {
public:
    bool Start(std::string& error)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "pipe";
            return false;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1400x900x24", "-nolisten", "tcp",
                              "-br", "-terminate", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            m_pid = -1;
            m_fehlt = true;
            error = "Xvfb ist nicht installiert (scripts/install-deps)";
            return false;
        }
        // The server writes its display number once it accepts clients.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb hat keine Anzeige gemeldet";
            return false;
        }
        m_display = ":" + number;
        return true;
    }

    void Stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    ~PrivateXServer() { Stop(); }
    const std::string& Display() const { return m_display; }
    bool Fehlt() const { return m_fehlt; }

private:
    pid_t m_pid = -1;
    bool m_fehlt = false;
    std::string m_display;
};

bool IsBlack(QRgb p)
{
    return qRed(p) < 8 && qGreen(p) < 8 && qBlue(p) < 8;
}

// Share of pixels of a rectangle that the window painted (not the black root)
// and share of dark pixels (text) among them.
struct Coverage {
    double painted = 0;
    double dark = 0;
};

Coverage Measure(const QImage& shot, const QRect& r)
{
    int painted = 0, dark = 0, total = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            ++total;
            if (!IsBlack(p))
                ++painted;
            if (qGray(p) < 100)
                ++dark;
        }
    return {total ? double(painted) / total : 0, total ? double(dark) / total : 0};
}

QRect Global(const QWidget* w, const QRect& local)
{
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

QString BaumText(TMassen& form)
{
    QString text;
    std::function<void(TVirtualNode*)> zeile = [&](TVirtualNode* n) {
        for (int i = 0; i < n->ChildCount(); ++i) {
            TVirtualNode* k = n->Child(i);
            text += form.InspektorGetText(k, 0) + QLatin1Char('\n');
            zeile(k);
        }
    };
    zeile(form.Inspektor->RootNode());
    return text;
}

QImage Bildschirm(const char* zusatz)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (const QByteArray out = qgetenv("HUBRIN_SCREENSHOT"); !out.isEmpty())
        shot.save(QString::fromLocal8Bit(out).replace(QStringLiteral(".png"), QString::fromLatin1(zusatz)));
    return shot;
}

// The window shown and through its start timer (caption, maximising).
bool Gezeigt(TMassen* form)
{
    form->show();
    if (!QTest::qWaitForWindowExposed(form, 20000))
        return false;
    if (!QTest::qWaitFor([&] { return !form->StartTimer->isActive(); }, 20000))
        return false;
    QTest::qWait(500);
    return true;
}

} // namespace

TEST(MainWindowOnX, MenuBarToolTabsAndStatusBarAreDrawnWhereTheGeometrySays)
{
    testsupport::TempFolder temp;
    ProgrammStartVorbereiten();
    if (const QByteArray level = qgetenv("HUBRIN_SCREENSHOT_STUFE"); !level.isEmpty())
        UserSettings.poSymbolGroesse = level.toInt();
    TMassen* form = CreateMainForm();
    ASSERT_NE(form, nullptr);
    const int optionenVorher = StartOptionen;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTest::qWait(500);
    EXPECT_EQ(StartOptionen, optionenVorher + 1);

    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(shot.isNull());
    if (const QByteArray out = qgetenv("HUBRIN_SCREENSHOT"); !out.isEmpty())
        shot.save(QString::fromLocal8Bit(out));

    const QRect frame = form->frameGeometry();
    ASSERT_TRUE(QRect(QPoint(0, 0), shot.size()).contains(frame.topLeft()));

    const QRect menu = Global(form->MainMenu1, form->MainMenu1->rect());
    const QRect tabs = Global(form->PageControl2->tabBar(), form->PageControl2->tabBar()->rect());
    const QRect status = Global(form->StatusBar1, form->StatusBar1->rect());
    ASSERT_FALSE(menu.isEmpty());
    ASSERT_FALSE(tabs.isEmpty());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_LT(menu.bottom(), tabs.top());
    EXPECT_LT(tabs.bottom(), status.top());

    // Each bar is painted over its whole area and carries text.
    for (const QRect& r : {menu, tabs}) {
        const Coverage c = Measure(shot, r);
        EXPECT_GT(c.painted, 0.99) << r.x() << "," << r.y();
        EXPECT_GT(c.dark, 0.01) << r.x() << "," << r.y();
    }
    EXPECT_GT(Measure(shot, status).painted, 0.99);
    // Beside the window the root stays black: the grab is the real screen.
    if (frame.right() + 10 < shot.width()) {
        EXPECT_TRUE(IsBlack(shot.pixel(frame.right() + 5, frame.top() + 5)));
    }

    // The "Funktionen" tab shows the symbol bars with their glyphs.
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    QTest::qWait(300);
    const QImage bars = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (const QByteArray out = qgetenv("HUBRIN_SCREENSHOT"); !out.isEmpty())
        bars.save(QString::fromLocal8Bit(out).replace(QStringLiteral(".png"), QStringLiteral("-funktionen.png")));
    const QRect exit = Global(form->ExitButton, form->ExitButton->rect());
    ASSERT_TRUE(form->ExitButton->isVisible());
    int green = 0; // the glyph's arrow
    for (int y = exit.top(); y <= exit.bottom(); ++y)
        for (int x = exit.left(); x <= exit.right(); ++x)
            if (const QRgb p = bars.pixel(x, y); qGreen(p) > 100 && qRed(p) < 80 && qBlue(p) < 80)
                ++green;
    EXPECT_GT(green, 20);

    form->close();
    delete form;
    StopUnits();
}

// "Halle 3.cad" saved by the program (a hip roof of length 12), then a fresh
// window started with it as its file: menu bar, tool tabs, the take-off
// tree's text and the house's edges in the drawing area on screen.
TEST(MainWindowOnX, SavedHouseOpenedAtStartShowsTreeAndEdges)
{
    testsupport::TempFolder temp;
    ProgrammStartVorbereiten();
    // No box may wait for a click on this server: each takes its default.
    QStringList meldungen;
    MessageHandler h;
    h.messageDlg = [&](const QString& text, TMsgDlgType, TMsgDlgButtons buttons, int) {
        meldungen << text;
        return DefaultAnswer(buttons);
    };
    h.showMessage = [&](const QString& text) { meldungen << text; };
    const MessageHandler alt = SetMessageHandler(h);
    const QString cad = temp.file(QStringLiteral("Halle 3.cad"));
    DateiDialogHook = [&](TDateiDialog& d) {
        d.FileName = cad;
        return true;
    };
    struct Aufraeumen {
        MessageHandler alt;
        ~Aufraeumen()
        {
            DateiDialogHook = nullptr;
            SetMessageHandler(alt);
        }
    } aufraeumen{alt};

    {
        std::unique_ptr<TMassen> form(CreateMainForm());
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(Gezeigt(form.get()));
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        QObject* knopf = form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp2"));
        ASSERT_NE(knopf, nullptr);
        form->SpeedButton18Click(knopf);
        auto* laenge = form->PageControl1->findChild<QLineEdit*>(QStringLiteral("lwalm"));
        ASSERT_NE(laenge, nullptr);
        laenge->setText(QStringLiteral("12"));
        // A field of the input page on screen is the field as it paints
        // itself, also after a change once the page came back after the
        // drawing: a page left out of painting would keep its old text.
        auto feldAufDemSchirm = [&](const char* zusatz) {
            QTest::qWait(300);
            const QImage bild = Bildschirm(zusatz);
            const QImage eigen = laenge->grab().toImage().convertToFormat(bild.format());
            const QPoint ursprung = Global(laenge, laenge->rect()).topLeft();
            const QRect r = Global(laenge, laenge->rect()).intersected(bild.rect());
            ASSERT_EQ(r.size(), laenge->size()) << zusatz;
            int anders = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    anders += bild.pixel(x, y) != eigen.pixel(x - ursprung.x(), y - ursprung.y());
            EXPECT_LT(anders, r.width() * r.height() / 50) << zusatz;
        };
        feldAufDemSchirm("-walmseite.png");
        const int walmSeite = form->PageControl1->currentIndex();
        form->SpeedButton22Click(form->SpeedButton22);
        ASSERT_EQ(AktuellesProjekt->Count(), 1);
        ASSERT_NE(form->PageControl1->currentIndex(), walmSeite);
        QTest::qWait(300);
        form->PageControl2->setCurrentWidget(form->TabSheet3); // the page below the short tool tab
        form->PageControl1->setCurrentIndex(walmSeite);
        QTest::qWait(300);
        laenge->setText(QStringLiteral("12,5"));
        feldAufDemSchirm("-walmseite2.png");
        laenge->setText(QStringLiteral("12"));
        form->Speichern1->trigger();
        ASSERT_TRUE(QFileInfo::exists(cad)) << meldungen.join(QLatin1Char('\n')).toStdString();
        form->close();
    }
    delete AktuellesProjekt;
    AktuellesProjekt = nullptr;

    std::unique_ptr<TMassen> form(CreateMainForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Gezeigt(form.get()));
    ASSERT_TRUE(form->StartdateiOeffnen({QStringLiteral("Hubrin"), cad}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Dateiname == cad; }, 20000)) << form->Dateiname.toStdString();
    QTest::qWait(800);
    const QImage shot = Bildschirm("-halle3.png");

    const QRect menu = Global(form->MainMenu1, form->MainMenu1->rect());
    const QRect tabs = Global(form->PageControl2->tabBar(), form->PageControl2->tabBar()->rect());
    for (const QRect& r : {menu, tabs}) {
        const Coverage c = Measure(shot, r);
        EXPECT_GT(c.painted, 0.99) << r.x() << "," << r.y();
        EXPECT_GT(c.dark, 0.01) << r.x() << "," << r.y();
    }

    // The tree names the house and its roof faces, and shows text on screen.
    const QString baum = BaumText(*form);
    EXPECT_TRUE(baum.contains(QStringLiteral("Walmdach"))) << baum.toStdString();
    EXPECT_TRUE(baum.contains(QStringLiteral("Dachflächen"))) << baum.toStdString();
    ASSERT_TRUE(form->Inspektor->isVisible());
    const Coverage baumBild = Measure(shot, Global(form->Inspektor, form->Inspektor->rect()));
    EXPECT_GT(baumBild.painted, 0.99);
    // Text where the tree has rows: the panel is as wide as its names need
    // when expanded, so its share over the whole tree says little.
    QRect zeilen;
    for (QModelIndex i = form->Inspektor->model()->index(0, 0); i.isValid(); i = form->Inspektor->indexBelow(i))
        zeilen |= form->Inspektor->visualRect(i) | form->Inspektor->visualRect(i.siblingAtColumn(1));
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_GT(Measure(shot, Global(form->Inspektor->viewport(), zeilen)).dark, 0.002);

    // The house's edges in the drawing area: eaves blue, hips red, ridge green.
    ASSERT_TRUE(form->Image1->isVisible());
    const QRect zeichnung = Global(form->Image1, form->Image1->rect());
    int blau = 0, rot = 0, gruen = 0;
    for (int y = zeichnung.top(); y <= zeichnung.bottom(); ++y)
        for (int x = zeichnung.left(); x <= zeichnung.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            blau += qBlue(p) > 150 && qRed(p) < 90 && qGreen(p) < 90;
            rot += qRed(p) > 90 && qGreen(p) < 60 && qBlue(p) < 60;
            gruen += qGreen(p) > 90 && qRed(p) < 60 && qBlue(p) < 60;
        }
    EXPECT_GT(blau, 200);
    EXPECT_GT(rot, 100);
    EXPECT_GT(gruen, 20);

    form->close();
    form.reset();
    delete AktuellesProjekt;
    AktuellesProjekt = nullptr;
    StopUnits();
}

int main(int argc, char** argv)
{
    PrivateXServer server;
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return server.Fehlt() ? SkipCode : 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    int rc = 1;
    {
        QApplication app(argc, argv);
        // Started without a file: the project options it opens are answered here.
        StartargumenteHook = [] { return QStringList{QStringLiteral("Hubrin")}; };
        ProjektoptionenExecHook = [](TProjektoptionen&) {
            ++StartOptionen;
            return int(mrCancel);
        };
        ::testing::InitGoogleTest(&argc, argv);
        rc = RUN_ALL_TESTS();
    }
    server.Stop();
    return rc;
}
