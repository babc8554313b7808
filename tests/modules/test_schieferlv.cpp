// The slate module's LV entry on the shipped "Vudureredi" layers and on
// small pools of the tests' own: face groups and their weighted lines, edge
// groups and their service filters, the completion of the positions and
// the order of the title.
#include "SampleTestSupport.h"

#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolJson.h"
#include "datapool/vubPosition.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubTitel.h"
#include "datapool/vubLookups.h"
#include "lv/LVPositionen.h"
#include "lv/LVProzessor.h"
#include "lv/LVStatus.h"
#include "modules/SchieferLV.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "project/Projekt.h"

#include <map>

using namespace pooltest;

namespace {

class SchieferLV : public SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        VariantDialogHook = NimmAngebot;
        ResetLVAbbruchStatus();
        AktuellesProjekt = nullptr;
    }
    void TearDown() override
    {
        VariantDialogHook = nullptr;
        FreeSchieferErgebnis();
        AktuellesProjekt = nullptr;
        ResetLVAbbruchStatus();
        SampleFixture::TearDown();
    }
    std::unique_ptr<TProjekt> haus(double neigung = 35)
    {
        auto p = std::make_unique<TProjekt>();
        QString meldung;
        EXPECT_TRUE(BaueBeispielhaus(*p, meldung, neigung)) << meldung.toStdString();
        AktuellesProjekt = nullptr;
        return p;
    }
    // The entry as the LV generation calls it, through the registry.
    std::unique_ptr<TProjekt> rechnen(TProjekt& eingang, quint8& status, const QString& schicht)
    {
        const TEingebauterProzessor* modul = FindEingebauterProzessor(FindProzessorDll(schicht));
        EXPECT_TRUE(modul && modul->DoCreateLV);
        if (!modul || !modul->DoCreateLV)
            return nullptr;
        const QByteArray bytes = ProzessorProjektBytes(eingang);
        const char* out = nullptr;
        qint32 outSize = 0;
        status = CallProzessorEntry(modul->DoCreateLV, bytes.constData(), qint32(bytes.size()), out, outSize, schicht);
        return out ? ReadProzessorProjekt(out, outSize) : nullptr;
    }
    static TVubTitel* titel(TProjekt& p, const QString& name)
    {
        for (int i = 0; p.Positionsgruppen && i < p.Positionsgruppen->Count(); ++i)
            if (auto* t = dynamic_cast<TVubTitel*>(p.Positionsgruppen->Items(i)); t && t->Name == name)
                return t;
        return nullptr;
    }
};

struct TArt {
    const char* datei;
    const char* titel;
};

TEST_F(SchieferLV, EveryShippedCoveringPricesTheGableHouse)
{
    const TArt arten[] = {{"Altdeutsch", "Schieferdeckung Altdeutsch"}, {"Universal", "Schieferdeckung Universal"},
                          {"Schuppen", "Schieferdeckung Schuppen"},     {"Rechteck", "Schieferdeckung Rechteck"},
                          {"Spitzwinkel", "Schieferdeckung Spitzwinkel"}};
    for (const TArt& art : arten) {
        SCOPED_TRACE(art.datei);
        const QString datei = pool(QStringLiteral("Vudureredi/") + QLatin1String(art.datei) + QStringLiteral(".json"));
        ASSERT_FALSE(FindProzessorDll(datei).isEmpty());
        std::unique_ptr<TProjekt> eingang = haus();
        quint8 status = 99;
        std::unique_ptr<TProjekt> ergebnis = rechnen(*eingang, status, datei);
        EXPECT_EQ(status, lvaLaeuft);
        ASSERT_TRUE(ergebnis);
        EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty()) << "no pool stays loaded";
        TVubTitel* t = titel(*ergebnis, QString::fromUtf8(art.titel));
        ASSERT_TRUE(t);
        ASSERT_GT(t->Count(), 3);
        auto* vortext = dynamic_cast<TVubPosition*>(t->Child(0));
        ASSERT_TRUE(vortext);
        EXPECT_TRUE(vortext->Name.startsWith(QStringLiteral("Vorbemerkung")));
        std::map<int, int> haupt;
        int vorher = -1;
        for (int i = 1; i < t->Count(); ++i) {
            auto* p = dynamic_cast<TVubPosition*>(t->Child(i));
            ASSERT_TRUE(p);
            SCOPED_TRACE(p->Name.toStdString());
            ++haupt[p->MengenTyp.HauptTyp];
            EXPECT_GT(p->Menge, 0.0);
            EXPECT_GT(p->VKPreis, 0.0);
            EXPECT_FALSE(p->Langtext.join(u' ').contains(u'$')) << p->Langtext.join(u' ').toStdString();
            EXPECT_GE(int(p->MengenTyp.HauptTyp), vorher) << "areas before edges";
            vorher = p->MengenTyp.HauptTyp;
        }
        EXPECT_GE(haupt[htDachflaechen], 1);
        EXPECT_GE(haupt[htDachkanten], 3);
        for (const QString& m : std::as_const(messages))
            ADD_FAILURE() << m.toStdString();
        messages.clear();
    }
}

} // namespace
