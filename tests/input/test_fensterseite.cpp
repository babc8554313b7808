// The roof-window page: the maker tables read from the shipped file (and
// refused when damaged), the page's lists, sizes, light areas and ranges.

#include "building/Dachfenstertabelle.h"
#include "input/Fensterbild.h"
#include "input/Fensterseite.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// If the file cannot be opened, the EXPECT marks the test as failed but the function runs on and
// returns an empty array.
QByteArray mitgelieferteTabelle()
{
    QFile f(QStringLiteral(HUBRIN_DATA_SOURCE "/CAD/Dachfenstertabelle.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Parsed once, at the first call, and kept until the program ends, so the pages can hold its
// address from one test to the next.
const TDachfenstertabelle& tabelle()
{
    static const TDachfenstertabelle t = LeseDachfenstertabelle(mitgelieferteTabelle(), QStringLiteral("x"));
    return t;
}

class Fensterseite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal check in SetUp makes gtest skip the test body, so no test reaches the null s
        // when the shipped table is refused.
        ASSERT_TRUE(tabelle().Fehler.isEmpty()) << tabelle().Fehler.toStdString();
        s = std::make_unique<TFensterseite>(&blatt, &tabelle());
    }
    // Selects by the visible text and then calls the page's handler itself, as typ() and groesse()
    // do, so the handler runs even when the selection did not change.
    void hersteller(const char* name)
    {
        s->ComboBox1->setCurrentText(QString::fromUtf8(name));
        s->ComboBox1Change();
    }
    void typ(int i)
    {
        s->ftypbox->setCurrentIndex(i);
        s->ftypboxChange();
    }
    void groesse(const char* name)
    {
        s->ComboBox2->setCurrentText(QString::fromUtf8(name));
        s->ComboBox2Change();
    }
    QStringList groessen() const
    {
        QStringList l;
        for (int i = 0; i < s->ComboBox2->count(); ++i)
            l << s->ComboBox2->itemText(i);
        return l;
    }
    // Compares the six texts as shown, rounding, comma and units included. EXPECT instead of
    // ASSERT lets one run report each text that differs.
    void erwarte(const char* b, const char* h, const char* qm, const char* licht, const char* eindeck,
                 const char* aufkeil) const
    {
        EXPECT_EQ(s->fb->text(), QString::fromUtf8(b));
        EXPECT_EQ(s->fh->text(), QString::fromUtf8(h));
        EXPECT_EQ(s->fqm->text(), QString::fromUtf8(qm));
        EXPECT_EQ(s->lichtf->text(), QString::fromUtf8(licht));
        EXPECT_EQ(s->neigber->text(), QString::fromUtf8(eindeck));
        EXPECT_EQ(s->neigbar->text(), QString::fromUtf8(aufkeil));
    }
    // Must stay declared before s: members are destroyed in reverse order, so the page goes while
    // the widget it was built on still lives.
    QWidget blatt;
    std::unique_ptr<TFensterseite> s;
};

TEST_F(Fensterseite, ThePageStartsWithLukraItsFirstTypeAndSize)
{
    EXPECT_EQ(s->ComboBox1->currentText(), QStringLiteral("Lukra"));
    EXPECT_EQ(s->ftypbox->currentText(), QStringLiteral("Premium-Klapp-Schwingfenster"));
    EXPECT_EQ(s->ComboBox2->currentText(), QStringLiteral("5/7"));
    // (540 - 212) x (780 - 212) = 0,186 plastic, (540 - 188) x (780 - 200) = 0,204 wood.
    erwarte("54", "78", "0,42", "0,19 Kunststoff, 0,20 Holz", "20° - 65°", "ab 15°");
    EXPECT_EQ(s->Fenstername(), QStringLiteral("Dachfenster Lukra 5/7"));
    EXPECT_EQ(s->ftypbox->count(), 6);
}

// Picking a type fills the size list and takes a size from it, so the texts are right without a
// call of groesse(). Lukra gives a light area for each frame, ORVIA a single one, and "__", "-"
// and the empty text are different results.
TEST_F(Fensterseite, TypesAndSizesSetTheTextsTheirRowsGive)
{
    // Top-Schwingfenster: the same deductions for both frames.
    typ(1);
    erwarte("54", "78", "0,42", "0,24 Kunststoff, 0,24 Holz", "20° - 65°", "ab 15°");
    typ(2);
    groesse("13/14");
    erwarte("134", "140", "1,88", "1,34 Kunststoff, 1,38 Holz", "15° - 90°", "__");

    hersteller("ORVIA");
    EXPECT_EQ(s->ftypbox->currentText(), QStringLiteral("Schwingfenster"));
    EXPECT_EQ(groessen().size(), 19);
    erwarte("55", "78", "0,43", "0,22", "nur für Nebenräume", "-");
    groesse("UR04");
    erwarte("134", "98", "1,31", "0,91", "41 - 54°", "31 - 44°");
    typ(3);
    EXPECT_EQ(groessen(), QStringList{QStringLiteral("MR08/MR35")});
    erwarte("78", "140", "1,09", "0,72", "41 - 54°", "31 - 44°");
    typ(4);
    EXPECT_EQ(groessen(), QStringList{QStringLiteral("P19")});
    erwarte("94", "252", "2,37", "", "", "");
    // A size no row knows changes none of the texts.
    s->ComboBox2->addItem(QStringLiteral("XX99"));
    // The entry was added first because a combo box that cannot be edited ignores setCurrentText
    // for a text it does not hold.
    groesse("XX99");
    erwarte("94", "252", "2,37", "", "", "");
}

// With no type picked, the box still holds the ORVIA size MR06 and its texts, 78 x 118 giving
// 0,92. Only ftypboxChange replaces the list with Lukra sizes.
TEST_F(Fensterseite, SwitchingToLukraLeavesNoTypeAndKeepsTheSizesUntilOneIsPicked)
{
    hersteller("ORVIA");
    groesse("MR06");
    hersteller("Lukra");
    EXPECT_EQ(s->ftypbox->currentIndex(), -1);
    EXPECT_EQ(s->ComboBox2->currentText(), QStringLiteral("MR06"));
    erwarte("78", "118", "0,92", "0,59", "52 - 90°", "42 - 75°");
    typ(4);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(groessen(), (QStringList{QStringLiteral("7/14"), QStringLiteral("11/14"), QStringLiteral("11/16")}));
    erwarte("74", "140", "1,04", "0,63 Kunststoff, 0,66 Holz", "20° - 65°", "__");
}

TEST_F(Fensterseite, TheArticleButtonsWaitForTheAssistant)
{
    // The hook is global, so the test sets its own starting state and clears it again at the end.
    // Gezeigt() has to run after each change for the buttons to follow it.
    FensterArtikelWahlHook = nullptr;
    s->Gezeigt();
    EXPECT_FALSE(s->OrviaAssistentBtn->isEnabled());
    EXPECT_FALSE(s->LukraAssistentBtn->isEnabled());
    // Only the presence of a hook counts here, so it may return no article.
    FensterArtikelWahlHook = [](const TGUID&) -> TVubLeistung* { return nullptr; };
    s->Gezeigt();
    EXPECT_TRUE(s->OrviaAssistentBtn->isEnabled());
    EXPECT_TRUE(s->LukraAssistentBtn->isEnabled());
    FensterArtikelWahlHook = nullptr;
}

TEST(Dachfenstertabelle, ADamagedFileGivesTheMessageAndNoMaker)
{
    const QByteArray gut = mitgelieferteTabelle();
    // The contains check keeps a case from passing an undamaged table when the shipped file's
    // wording or spacing changes. replace() changes each occurrence, not just the first.
    auto ersetzt = [&gut](const char* von, const char* nach) {
        QByteArray b = gut;
        EXPECT_TRUE(b.contains(von)) << von;
        return b.replace(von, nach);
    };
    const QByteArray kaputt[] = {
        gut.left(gut.size() / 2),                                  // cut off
        QByteArray("[]"),                                          // no object
        ersetzt("\"version\": 1", "\"version\": 2"),              // a later format
        ersetzt("\"breite\": 55", "\"breite\": -55"),             // no size
        ersetzt("\"breite\": 55", "\"breite\": 1e308"),
        ersetzt("\"hoehe\": 78", "\"hoehe\": 78.5"),              // no whole number
        ersetzt("\"name\": \"ORVIA\"", "\"name\": \"Lukra\""),    // a maker twice
        ersetzt("\"name\": \"CR04\"", "\"name\": \"CR02\""),      // a size twice
        ersetzt("\"typBeiWechsel\": 0", "\"typBeiWechsel\": 10"), // no such type
        ersetzt("\"name\": \"Y21\"", "\"name\": \"Y\\u000121\""), // a control character
        ersetzt("\"breiteHolz\": 188", "\"breiteHolz\": \"188\""),
        QByteArray(2 << 20, ' ') + gut,                            // far too large
    };
    for (const QByteArray& b : kaputt) {
        const TDachfenstertabelle t = LeseDachfenstertabelle(b, QStringLiteral("/d/Dachfenstertabelle.json"));
        // One bad value discards the whole table, the intact makers too, and the message names the
        // path that was passed in.
        EXPECT_TRUE(t.Hersteller.empty());
        EXPECT_EQ(t.Fehler, QString::fromUtf8("Die Dachfenstertabelle /d/Dachfenstertabelle.json ist beschädigt."));
    }
    // The page of a damaged table offers no maker and builds nothing.
    QWidget blatt;
    const TDachfenstertabelle leer = LeseDachfenstertabelle(kaputt[0], QStringLiteral("x"));
    TFensterseite seite(&blatt, &leer);
    EXPECT_EQ(seite.ComboBox1->count(), 0);
    EXPECT_EQ(seite.ComboBox2->count(), 0);
    EXPECT_EQ(seite.fb->text(), QStringLiteral("0"));
}

} // namespace

TEST_F(Fensterseite, LukraShowsTheMakersPictureAndOrviaItsTypeOpening)
{
    // The picture moves only while the page is visible. Shown first, the Lukra picture proves that
    // it stands still by itself and not because the page is hidden.
    blatt.show();
    EXPECT_EQ(s->Fensterbild->Oeffnung(), TFensteroeffnung::Herstellerbild);
    EXPECT_FALSE(s->Fensterbild->Laeuft()) << "the maker's picture stands still";
    struct Fall {
        int typ;
        TFensteroeffnung bild;
    };
    hersteller("ORVIA");
    EXPECT_EQ(s->Fensterbild->Oeffnung(), TFensteroeffnung::Schwing);
    EXPECT_TRUE(s->Fensterbild->Laeuft());
    // Types 6 to 9 keep the picture of the type before.
    for (const Fall& f : {Fall{2, TFensteroeffnung::Ausstieg}, Fall{7, TFensteroeffnung::Ausstieg},
                          Fall{1, TFensteroeffnung::KlappSchwing}, Fall{3, TFensteroeffnung::Balkon},
                          Fall{9, TFensteroeffnung::Balkon}}) {
        typ(f.typ);
        EXPECT_EQ(s->Fensterbild->Oeffnung(), f.bild) << f.typ;
    }
    blatt.hide();
    EXPECT_FALSE(s->Fensterbild->Laeuft()) << "no timer while the page is hidden";
    hersteller("Lukra");
    // Index 2 gave Ausstieg under ORVIA, so the maker decides before the type does. The picture's
    // kind is also set while the page is hidden.
    typ(2);
    EXPECT_EQ(s->Fensterbild->Oeffnung(), TFensteroeffnung::Herstellerbild);
}
