// The roof-light sketch dialog: fields and colours by origin, the drawing of
// each mounting kind and of a round light, the checks on OK, and that Cancel
// leaves the caller's values.
#include "flatroof/ui/dsfdlichtkuppelskizzeu.h"
#include "foundation/RecordingCanvas.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Starting values as a maker list would supply them, in metres and with origin 1. Kinds a and c
// have an allowance, kind b (index 1) has none; the tests for a missing measure rely on that gap.
TLKSkizzenWerte listenwerte()
{
    TLKSkizzenWerte w;
    // The defaults come first; called later, they could overwrite the values set below.
    LKSkizzenWerteVorgabe(w);
    w.ListenB = 1.0;
    w.ListenL = 1.5;
    w.Listenwerte = true;
    // The value in use and the list's value start out equal. The form can then tell a typed number
    // that still matches the list from one that departs from it.
    w.Zuschlag[0] = w.ZuschlagListe[0] = TLKWert{0.12, 1};
    w.Zuschlag[2] = w.ZuschlagListe[2] = TLKWert{0.05, 1};
    w.Flansch = w.FlanschListe = TLKWert{0.08, 1};
    w.MassbezugText = QStringLiteral("OKD = Maß Oberkante Deckenöffnung = Bestellgröße (wie LK003, gleiche "
                                     "Größentabelle F100 W) und noch sehr viel mehr Text, der nicht mehr auf zwei "
                                     "Zeilen passt, weil er so lang ist wie kein Maßbezug je sein sollte");
    return w;
}

// Draws the sketch a second time onto a canvas that only records, and returns the texts in drawing
// order. Captions can so be compared exactly, without reading pixels.
QStringList texte(TdsfdLichtkuppelSkizzeForm& form)
{
    RecordingCanvas c;
    form.SkizzeZeichnen(c);
    QStringList t;
    for (const TCanvasCall& call : c.Calls)
        if (call.Op == QLatin1String("TextOut"))
            t << call.Text;
    return t;
}

// The field's background tells its state: green for a list value, the window colour for a user's,
// light red for a missing one and orange for an entry that cannot be used.
QColor grund(const QLineEdit* f) { return f->palette().color(QPalette::Base); }

// Runs `schritt` once the modal dialog is open.
void imDialog(std::function<void()> schritt)
{
    // Has to be called before Bearbeiten, which blocks until the dialog closes. The steps may
    // refer to the test's local variables, as these live until Bearbeiten returns, but they must
    // end with OK or Cancel.
    QTimer::singleShot(0, [schritt] { schritt(); });
}

// Grabs the dialog into $HUBRIN_GRAB_DIR when it is set (for looking at it).
void ablegen(TdsfdLichtkuppelSkizzeForm& form, const char* name)
{
    const QByteArray dir = qgetenv("HUBRIN_GRAB_DIR");
    if (!dir.isEmpty())
        form.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
}

class Skizze : public ::testing::Test {
protected:
    testsupport::MessageRecorder meldungen;
    // The form is one shared instance that outlives the test. What an earlier test typed must not
    // matter, so everything a test needs goes in through Bearbeiten.
    TdsfdLichtkuppelSkizzeForm& form = TdsfdLichtkuppelSkizzeForm::Instanz();
};

TEST_F(Skizze, EachKindDrawsItsLayersAndFields)
{
    TLKSkizzenWerte w = listenwerte();
    const char* namen[] = {"skizze_a.png", "skizze_b.png", "skizze_c.png"};
    const char* schild[] = {"Fußflansch unter der Dämmung", "wärmegedämmter Anschlussflansch", "Holzbohlenrahmen"};
    for (quint8 art = 0; art < 3; ++art) {
        w.Einbauart = art;
        imDialog([&] {
            // The hatches carry no text, so they are looked for as pixels in a picture of the
            // sketch.
            const QImage bild = form.SkizzenFlaeche()->grab().toImage();
            // The insulation's hatch and the deck's are drawn.
            int daemmung = 0, decke = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x) {
                    const QRgb p = bild.pixel(x, y);
                    // A comparison counts as 0 or 1, so this adds one for each pixel of exactly
                    // this colour. The limit of 100 only shows that the hatch is there, not how
                    // large it is.
                    daemmung += p == qRgb(208, 176, 96);
                    decke += p == qRgb(112, 112, 112);
                }
            EXPECT_GT(daemmung, 100);
            EXPECT_GT(decke, 100);
            const QStringList t = texte(form);
            EXPECT_TRUE(t.contains(QLatin1Char(' ') + QString::fromUtf8(schild[art]) + QLatin1Char(' ')));
            EXPECT_TRUE(t.contains(QStringLiteral("Lichtkuppel (Walmdachform)")));
            // The flange field belongs to kind b alone and the two plank fields to kind c alone;
            // kind a shows none of them.
            EXPECT_EQ(form.FeldFlansch()->isVisibleTo(form.SkizzenFlaeche()), art == 1);
            EXPECT_EQ(form.FeldBohlenbreite()->isVisibleTo(form.SkizzenFlaeche()), art == 2);
            EXPECT_EQ(form.FeldBohlenhoehe()->isVisibleTo(form.SkizzenFlaeche()), art == 2);
            // A long size reference ends its second line with the ellipsis.
            EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const QString& s) { return s.endsWith(QStringLiteral(" …")); }));
            ablegen(form, namen[art]);
            form.AbbrechenKnopf()->click();
        });
        EXPECT_FALSE(form.Bearbeiten(w, QStringLiteral("LK001 - F100 W (HELIOR), 100 x 150 cm")));
    }
    // Kind b has no allowance in the list: the red label and the outer size say so.
    w.Einbauart = 1;
    imDialog([&] {
        EXPECT_EQ(form.RoterHinweis()->text(), QStringLiteral("Maß fehlt - Aussparung nicht berechnet."));
        // This is the colour for a missing measure, not the orange of an entry that cannot be
        // read.
        EXPECT_EQ(grund(form.FeldZuschlag()), QColor(255, 200, 200));
        EXPECT_TRUE(texte(form).contains(QStringLiteral("Maß fehlt - Aussparung nicht berechnet")));
        form.AbbrechenKnopf()->click();
    });
    form.Bearbeiten(w, QString());
}

TEST_F(Skizze, ARoundLightHidesLengthAndPitch)
{
    TLKSkizzenWerte w = listenwerte();
    w.Rund = true;
    // A round light has no length. OK must accept the 0 here, although it refuses a rectangular
    // light with an incomplete size.
    w.ListenL = 0;
    imDialog([&] {
        EXPECT_FALSE(form.FeldListenL()->isVisibleTo(form.SkizzenFlaeche()));
        EXPECT_FALSE(form.FeldDachneigung()->isVisibleTo(form.SkizzenFlaeche()));
        const QLineEdit* b = form.FeldListenB();
        // With the length gone the remaining size field moves towards the middle; its centre may
        // be off by a quarter of the sketch's width at most.
        const int mitte = b->x() + b->width() / 2;
        EXPECT_LE(std::abs(mitte - form.SkizzenFlaeche()->width() / 2), form.SkizzenFlaeche()->width() / 4);
        const QStringList t = texte(form);
        // 100 cm plus 12 cm on both sides is 124 cm, and the diameter serves for both directions.
        EXPECT_TRUE(t.contains(QStringLiteral("Außenmaß = Aussparung: 124 × 124 cm (Quadrat über den Durchmesser)")));
        EXPECT_TRUE(t.contains(QStringLiteral("Lichtkuppel (flache Kuppel)")));
        EXPECT_FALSE(t.contains(QStringLiteral("Dachneigung α")));
        ablegen(form, "skizze_rund.png");
        form.OkKnopf()->click();
    });
    ASSERT_TRUE(form.Bearbeiten(w, QString()));
    EXPECT_TRUE(meldungen.messages.isEmpty());
}

TEST_F(Skizze, TypedValuesKeepOrLoseTheListOrigin)
{
    TLKSkizzenWerte w = listenwerte();
    const TLKSkizzenWerte vorher = w;
    imDialog([&] {
        EXPECT_EQ(grund(form.FeldZuschlag()), QColor(216, 244, 216));
        // The origin follows the value, not the act of typing: "120,0" mm is the list's 0.12 m and
        // stays a list value, while 121 becomes the user's.
        form.FeldZuschlag()->setText(QStringLiteral("120,0"));
        EXPECT_EQ(form.Werte().Zuschlag[0].Herkunft, 1);
        EXPECT_EQ(grund(form.FeldZuschlag()), QColor(216, 244, 216));
        form.FeldZuschlag()->setText(QStringLiteral("121"));
        EXPECT_EQ(form.Werte().Zuschlag[0].Herkunft, 2);
        EXPECT_EQ(grund(form.FeldZuschlag()), ColorToQColor(clWindow));
        EXPECT_TRUE(texte(form).contains(QStringLiteral("Anwender")));
        form.FeldZuschlag()->setText(QStringLiteral("zwölf"));
        EXPECT_EQ(grund(form.FeldZuschlag()), QColor(255, 192, 128));
        form.AbbrechenKnopf()->click();
    });
    // The form worked on its own copy. After Cancel the caller's origin and value are still those
    // saved in `vorher`, although 121 had already been taken over inside the dialog.
    EXPECT_FALSE(form.Bearbeiten(w, QString()));
    EXPECT_EQ(w.Zuschlag[0].Herkunft, vorher.Zuschlag[0].Herkunft);
    EXPECT_EQ(w.Zuschlag[0].Wert, vorher.Zuschlag[0].Wert);

    // An allowance of 0 is a value: OK closes and the outer size is the list size.
    imDialog([&] {
        // Zero is an entry and an empty field is a lack, so the red label stays blank and the
        // outer size is 1.0 + 2 x 0 by 1.5 + 2 x 0.
        form.FeldZuschlag()->setText(QStringLiteral("0"));
        EXPECT_TRUE(form.RoterHinweis()->text().isEmpty());
        form.OkKnopf()->click();
    });
    ASSERT_TRUE(form.Bearbeiten(w, QString()));
    double b = 0, l = 0;
    ASSERT_TRUE(LKAussenmass(w, b, l));
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(l, 1.5);
}

TEST_F(Skizze, OkRefusesFaultsOneAtATime)
{
    TLKSkizzenWerte w = listenwerte();
    w.Pruefen = true;
    imDialog([&] {
        EXPECT_EQ(form.RoterHinweis()->text(), QStringLiteral("Wert bitte an der Herstellerzeichnung prüfen."));
        // 85 is a number but lies above the limit of 80 degrees, and the field turns orange at
        // once, before OK is pressed.
        form.FeldDachneigung()->setText(QStringLiteral("85"));
        EXPECT_EQ(grund(form.FeldDachneigung()), QColor(255, 192, 128));
        // Now there are two faults, the pitch and the empty width. OK must report the pitch alone;
        // the width comes up once the pitch is corrected.
        form.FeldListenB()->setText(QString());
        form.OkKnopf()->click();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(meldungen.messages.size(), 1);
        EXPECT_EQ(meldungen.messages[0], QStringLiteral("Bitte im Feld \"Dachneigung\" eine Zahl eingeben oder das Feld "
                                                        "leer lassen (Dachneigung 0 bis 80 Grad)."));
        form.FeldDachneigung()->setText(QStringLiteral("30"));
        form.OkKnopf()->click();
        // value() returns an empty text if the message is missing, so the check fails instead of
        // reading past the end of the list.
        EXPECT_EQ(meldungen.messages.value(1),
                  QStringLiteral("Bitte das Listenmaß der Größe (Breite und Länge) in cm eintragen."));
        form.FeldListenB()->setText(QStringLiteral("100"));
        // Changing the kind swaps in that kind's own allowance; the 120 mm of kind a must not be
        // carried over to kind b.
        form.EinbauartListe()->setCurrentIndex(1);
        // The kind's own allowance (none in the list) and its flange field.
        EXPECT_EQ(form.FeldZuschlag()->text(), QString());
        EXPECT_EQ(form.FeldFlansch()->text(), QStringLiteral("80"));
        EXPECT_TRUE(form.FeldFlansch()->isVisibleTo(form.SkizzenFlaeche()));
        form.OkKnopf()->click();
        EXPECT_TRUE(meldungen.messages.value(2).startsWith(QStringLiteral("Bitte den Zuschlag je Seite in mm eintragen")));
        // The last fault is removed, so this OK closes the dialog and the message count stays at
        // three. The typed 100 mm comes back as 0.1 m with origin 2, under kind b.
        form.FeldZuschlag()->setText(QStringLiteral("100"));
        form.OkKnopf()->click();
    });
    ASSERT_TRUE(form.Bearbeiten(w, QString()));
    EXPECT_EQ(meldungen.messages.size(), 3);
    EXPECT_EQ(w.Einbauart, 1);
    EXPECT_EQ(w.Dachneigung, 30);
    EXPECT_EQ(w.Zuschlag[1].Herkunft, 2);
    EXPECT_DOUBLE_EQ(w.Zuschlag[1].Wert, 0.1);
    // The edit before was kept by the caller, not by the form: a new edit starts from it.
    TLKSkizzenWerte neu = listenwerte();
    imDialog([&] {
        // The pitch of 30 confirmed a moment ago went to the other set of values; this edit shows
        // the default of 20 again.
        EXPECT_EQ(form.FeldDachneigung()->text(), QStringLiteral("20"));
        form.AbbrechenKnopf()->click();
    });
    EXPECT_FALSE(form.Bearbeiten(neu, QString()));
}

} // namespace
