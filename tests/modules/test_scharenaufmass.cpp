// The seam take-off on the sample gable house: the recorded pages of the
// document, the groups of equal panels, the command of the module window
// with its options and its guard, and the PDF as the preview saves it.
#include "CadTestSupport.h"
#include "ScharenTestSupport.h"
#include "SampleTestSupport.h"
#include "../pdf/PdfTools.h"

#include "app/AufmassAusgabe.h"
#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "modules/ScharenAufmass.h"
#include "modules/Scharendef.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "modules/ui/MetalldachFenster.h"
#include "modules/ui/ProjektViewerU.h"
#include "modules/ui/ScharenAufmassOptionenU.h"
#include "project/Projekt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QToolButton>

#include <optional>

namespace {

struct Text {
    int Seite = 0;
    QPoint Ort;
    QString Inhalt;
    const TPWOp* Op = nullptr;
};

class ScharenaufmassTest : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        m_konfiguration = std::make_unique<ScharenKonfiguration>(tmp.file(QStringLiteral("konfiguration")));
        ModulId = ModulIdVon("Metalleindeckung");
        ResetViewState();
        DefaultFormatSettings() = TFormatSettings::German();
        m_anwender = UserSettings;
        UserSettings.aoDachflaechen = true;
        UserSettings.aoDachgaubenFlaechen = true;
        projekt = std::make_unique<TProjekt>();
        QString meldung;
        haus = pooltest::BaueBeispielhaus(*projekt, meldung);
        ASSERT_TRUE(haus) << meldung.toStdString();
        projekt->Name = QStringLiteral("Halle 3");
        AktuellesProjekt = projekt.get();
    }
    void TearDown() override
    {
        AufmassVorschauHook = nullptr;
        ScharenAufmassOptionenExecHook = nullptr;
        ScharenaufmassAusgabeHook = nullptr;
        drucker.reset();
        AktuellesProjekt = nullptr;
        projekt.reset();
        UserSettings = m_anwender;
        ResetDefaultFormatSettings();
        ResetViewState();
        m_konfiguration.reset();
        CadFixture::TearDown();
    }
    std::vector<TFlaeche*> dachflaechen() const
    {
        std::vector<TFlaeche*> l;
        for (int j = 0; j < haus->Count(); ++j)
            if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(j)); f && f->Typ == ftDach && f->Count() >= 3)
                l.push_back(f);
        return l;
    }
    // A field over the whole eaves (the lowest edge), as the define command stores it.
    static TScharenFeld* legeFeldAn(TFlaeche& f, double sb = 0.63)
    {
        TPunkt* a = nullptr;
        TPunkt* b = nullptr;
        double tiefste = 1e9;
        for (int i = 0; i < f.Count(); ++i) {
            TPunkt* p = f.Punkt(i);
            TPunkt* q = f.Punkt((i + 1) % f.Count());
            if (p && q && std::abs(p->Z - q->Z) < 1e-6 && p->Z < tiefste) {
                tiefste = p->Z;
                a = p;
                b = q;
            }
        }
        TKante kante(a, b, &f, nullptr);
        RRaumgerade g{};
        kante.GetGerade(g);
        RScharenDef def = AktuelleScharenDef;
        def.Scharenbreite = sb;
        auto* feld = new TScharenFeld(&f, a->GetPosition(), b->GetPosition(), g, def);
        GetModulDatenObjekt(f).Add(feld);
        SaveModulDatenObjekt(f);
        return feld;
    }
    void Drucke(const TScharenAufmassOptionen& optionen)
    {
        drucker = std::make_unique<TPagePrinter>();
        RichteAufmassDruckerEin(*drucker, *projekt);
        ScharenaufmassDrucken(*projekt, *drucker, optionen);
    }
    std::vector<Text> Texte() const
    {
        std::vector<Text> texte;
        for (int s = 0; drucker && s < drucker->PageCount(); ++s)
            for (const auto& op : drucker->Canvas->Pages[s])
                if (op->Kind == pwText)
                    texte.push_back({s, op->Points.at(0), op->Text, op.get()});
        return texte;
    }
    std::optional<Text> Finde(const QString& inhalt) const
    {
        for (const Text& t : Texte())
            if (t.Inhalt == inhalt)
                return t;
        return std::nullopt;
    }
    std::vector<Text> Beginnend(const QString& anfang) const
    {
        std::vector<Text> l;
        for (const Text& t : Texte())
            if (t.Inhalt.startsWith(anfang))
                l.push_back(t);
        return l;
    }

    std::unique_ptr<TProjekt> projekt;
    TCADBase* haus = nullptr;
    std::unique_ptr<TPagePrinter> drucker;

private:
    std::unique_ptr<ScharenKonfiguration> m_konfiguration;
    RAnwender m_anwender;
};

TEST_F(ScharenaufmassTest, Smoke)
{
    for (TFlaeche* f : dachflaechen())
        legeFeldAn(*f);
    Drucke({});
    QString fehler;
    drucker->SaveToPDF(fehler, QStringLiteral("/tmp/i100-smoke.pdf"));
    EXPECT_TRUE(fehler.isEmpty());
    for (const Text& t : Texte())
        printf("%d %d %d %s\n", t.Seite, t.Ort.x(), t.Ort.y(), qPrintable(t.Inhalt));
}

} // namespace
