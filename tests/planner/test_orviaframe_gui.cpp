// The assistant frame started on an attic room with the shipped sample catalogue.

#include "PlanerTestSupport.h"

#include "building/Raumliste.h"
#include "cad/cadtypes.h"
#include "cad/Flaeche.h"
#include "foundation/SysUtils.h"
#include "planner/ui/OrviaFrameU.h"
#include "planner/ui/OrviaU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

namespace {

// A 4 x 6 m attic room under two roof faces; the larger one of `neigung` degrees.
std::unique_ptr<TRaum> Dachraum(double neigung, TRaumnutzung nutzung)
{
    const std::vector<RPunkt> boden{{0, 0, 0}, {0, 4, 0}, {6, 4, 0}, {6, 0, 0}};
    auto grund = CreateFromArray(boden, ftUnbekannt, itNone, 0);
    auto raum = TRaum::CreateRaum(*grund, 0);
    raum->Raumnutzung = nutzung;
    const double t = std::tan(neigung * M_PI / 180.0);
    const std::vector<RPunkt> gross{{0, 0, 0}, {6, 0, 0}, {6, 3, 3 * t}, {0, 3, 3 * t}};
    const std::vector<RPunkt> klein{{0, 4, 0}, {0, 3, 3 * t}, {6, 3, 3 * t}, {6, 4, 0}};
    raum->Add(CreateFromArray(gross, ftDach, itNone, 0).release());
    raum->Add(CreateFromArray(klein, ftDach, itNone, 0).release());
    return raum;
}

class OrviaFrameGui : public planertest::PlanerFixture {
protected:
    void mitMusterkatalog() { SetProgramFilePathOverride(QStringLiteral(HUBRIN_PROGRAM_DIR "/Hubrin")); }
};

TEST_F(OrviaFrameGui, StartAufEinemDachraumVon24Quadratmetern)
{
    mitMusterkatalog();
    auto raum = Dachraum(40, rnUnbekannt);
    TOrviaForm form;
    bool gezeigt = false;
    TOrviaForm::Zeigen = [&](TOrviaForm& f) {
        gezeigt = true;
        TOrviaFrame& fr = *f.TOrviaFrame1;
        EXPECT_EQ(fr.EdRaumgrundflaeche->text(), QStringLiteral("24,0"));
        EXPECT_EQ(fr.lichtbedarf->text(), QStringLiteral("3,6"));
        EXPECT_EQ(fr.raumnutzung->currentIndex(), int(rnWohn));
        EXPECT_TRUE(fr.hf->isChecked());
        EXPECT_EQ(fr.Neigung->text(), QStringLiteral("40,000"));
        EXPECT_GT(fr.ComboBox2->count(), 0);
        EXPECT_FALSE(fr.Zeilen[0].G->text().isEmpty());
        EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Wohnzimmer")));
        EXPECT_EQ(SichtBeta, -90); // the plan while the assistant is shown
        DrawFaktor = 5;            // the assistant's drawing zooms
    };
    const ViewStateGuard testsicht;
    SichtAlpha = 30, SichtBeta = 20, DrawFaktor = 77;
    form.Execute(raum.get(), nullptr, 0);
    TOrviaForm::Zeigen = nullptr;
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(SichtAlpha, 30);
    EXPECT_EQ(SichtBeta, 20);
    EXPECT_DOUBLE_EQ(DrawFaktor, 77);
    EXPECT_EQ(raum->Raumnutzung, rnWohn); // an unknown use is stored as living room
}

TEST_F(OrviaFrameGui, SteileGroessteDachflaecheOeffnetObenbedienung)
{
    mitMusterkatalog();
    auto raum = Dachraum(60, rnKueche);
    TOrviaFrame frame;
    frame.Start(raum.get(), nullptr, 0);
    EXPECT_EQ(frame.bedienung->currentText(), QStringLiteral("Obenbedienung"));
    EXPECT_FALSE(frame.bedienung->isEnabled());
    EXPECT_TRUE(frame.kf->isChecked()); // a kitchen takes plastic windows
    EXPECT_FALSE(frame.Aufkeilrahmen->isEnabled() && frame.Aufkeilrahmen->isChecked());
}

TEST_F(OrviaFrameGui, KaputterKatalogZeigtKeinenDialog)
{
    testsupport::WriteFileBytes(katalogDatei(), QByteArray("kein Katalog"));
    auto raum = Dachraum(40, rnWohn);
    TOrviaForm form;
    bool gezeigt = false;
    TOrviaForm::Zeigen = [&](TOrviaForm&) { gezeigt = true; };
    const ViewStateGuard testsicht;
    SichtAlpha = 30, SichtBeta = 20, SichtGamma = 10, DrawFaktor = 77;
    try {
        form.Execute(raum.get(), nullptr, 0);
        ADD_FAILURE() << "kein Fehler";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(OrviaNichtGeladenMeldung))) << e.Message().toStdString();
    }
    TOrviaForm::Zeigen = nullptr;
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(SichtAlpha, 30); // restored also when the start fails
    EXPECT_EQ(SichtBeta, 20);
    EXPECT_EQ(SichtGamma, 10);
    EXPECT_DOUBLE_EQ(DrawFaktor, 77);
}

TEST_F(OrviaFrameGui, NeigungUnterFuenfzehnGradSetztKeilrahmen)
{
    mitMusterkatalog();
    auto raum = Dachraum(40, rnWohn);
    TOrviaFrame frame;
    frame.Start(raum.get(), nullptr, 0);
    frame.Neigung->setText(QStringLiteral("14"));
    frame.NeigungChange();
    EXPECT_TRUE(frame.Aufkeilrahmen->isChecked());
    EXPECT_FALSE(frame.Aufkeilrahmen->isEnabled());
    for (int i = 0; i < frame.ComboBox6->count(); ++i)
        for (const char* klein : {"C02", "C04", "F04", "M04"})
            EXPECT_NE(frame.ComboBox6->itemText(i), QLatin1String(klein));
}

} // namespace
