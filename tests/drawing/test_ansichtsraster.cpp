// The hidden-line view found through the screen grids is the one of the full
// pairwise searches: the same pieces, hidden or visible, in the same order.
#include "CadTestSupport.h"
#include "DachTestSupport.h"

#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "project/Bildansicht.h"
#include "project/Projekt.h"

#include <QString>

using namespace cadtest;

namespace {

QString Stuecke(TCADBase* liste)
{
    QString s;
    for (int i = 0; liste && i < liste->Count(); ++i) {
        const auto* k = static_cast<TViewKante*>(liste->Items(i));
        s += QStringLiteral("%1,%2-%3,%4 %5\n")
                 .arg(k->X1)
                 .arg(k->Y1)
                 .arg(k->X2)
                 .arg(k->Y2)
                 .arg(quintptr(k->Kante), 0, 16);
    }
    return s;
}

class Ansichtsraster : public CadFixture {};

} // namespace

TEST_F(Ansichtsraster, TheGridsGiveThePiecesOfTheFullSearch)
{
    TProjekt projekt;
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    // Houses in a staggered row, two of them touching, and a comb behind them,
    // so that edges cross and areas hide each other in every view.
    for (int i = 0; i < 8; ++i) {
        auto d = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 30 + 5 * (i % 3), 3, 0.5);
        d->IntersectFlaechen(true, false);
        d->Verschieben(i * 10.5 - (i == 5 ? 0.5 : 0), (i % 3) * 3.0, 0);
        d->SaveOriginalFlaechen();
        projekt.Add(d.release());
    }
    auto kamm = dachtest::DachAusGrundriss(dachtest::Kamm(5), 40, 4, 0.4);
    kamm->IntersectFlaechen(true, false);
    kamm->Verschieben(10, 25, 0);
    kamm->SaveOriginalFlaechen();
    projekt.Add(kamm.release());
    projekt.Verschneiden();
    projekt.SammleTypKanten();

    struct Blick {
        int alpha, beta, gamma;
    };
    for (const Blick& b : {Blick{30, 0, 30}, Blick{0, -90, 0}, Blick{60, 0, -45}, Blick{80, 0, 160}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(b.alpha).arg(b.beta).arg(b.gamma).toStdString());
        SichtAlpha = b.alpha;
        SichtBeta = b.beta;
        SichtGamma = b.gamma;
        QString mit[2], ohne[2];
        {
            const ScopedChange<bool> schalter(BoxVorauswahl, true);
            BerechneBildansicht(projekt, 800, 600);
            mit[0] = Stuecke(projekt.SichtbareKanten.get());
            mit[1] = Stuecke(projekt.VerdeckteKanten.get());
        }
        {
            const ScopedChange<bool> schalter(BoxVorauswahl, false);
            BerechneBildansicht(projekt, 800, 600);
            ohne[0] = Stuecke(projekt.SichtbareKanten.get());
            ohne[1] = Stuecke(projekt.VerdeckteKanten.get());
        }
        EXPECT_GT(mit[0].count(u'\n'), 100) << "a view worth comparing";
        EXPECT_GT(mit[1].count(u'\n'), 20);
        EXPECT_EQ(mit[0], ohne[0]);
        EXPECT_EQ(mit[1], ohne[1]);
    }
}
