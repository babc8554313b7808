/*
 * Builds the areas, the recorded report and the project fixture that the tests share. The helpers
 * return an area still owned by the caller; inserting it into a parent releases that ownership,
 * and the raw pointer handed back is for access only. The report writes to its own page writer,
 * whose recorded operations are then read back as plain texts.
 */
#include "AufmassFlaechenTestSupport.h"

#include "building/Dach.h"
#include "foundation/globals.h"
#include "project/AufmassBerichtFlaechen.h"

#include <algorithm>

namespace flaechentest {

std::unique_ptr<TFlaeche> Rechteck(double w, double h, double x, double y, TFlaechenTyp typ, TInternalType unterTyp)
{
    const RPunkt ecken[] = {{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}};
    return CreateFromArray<TFlaeche>(ecken, typ, unterTyp, 0);
}

std::unique_ptr<TFlaeche> Dachflaeche(double menge, double y, TInternalType unterTyp)
{
    // The width is fixed at 4, so 50 gives a depth of 12.5.
    return Rechteck(4, menge / 4, 0, y, ftDach, unterTyp);
}

TFlaeche* FehlflaecheIn(TFlaeche& flaeche, double menge, double x)
{
    RPunkt min, max;
    flaeche.GetMinMax(min, max);
    // At width 1 the depth equals the quantity: 3 at x = 0.5 spans 0.5 to 1.5 across and 0.01 to
    // 3.01 up, just clear of the lower edge.
    auto f = Rechteck(1, menge, min.X + x, min.Y + 0.01, flaeche.Typ, itFehl);
    TFlaeche* roh = f.get();
    flaeche.Fehlflaechen->Add(f.release());
    return roh;
}

TestBericht::TestBericht(TProjekt& projekt) : B(projekt, Drucker)
{
    Drucker.BeginDoc();
    B.Y = int(RoundDouble(Drucker.MarginTop));
}

bool TestBericht::Enthaelt(TAufmassFlaechenliste liste, const TFlaeche* flaeche) const
{
    return AufmassListeEnthaelt(B, liste, flaeche);
}

QStringList TestBericht::Texte(int seite) const
{
    QStringList texte;
    // A page number out of range gives an empty list.
    if (seite < 0 || seite >= Drucker.PageCount())
        return texte;
    for (const auto& op : Drucker.Canvas->Pages[size_t(seite)])
        if (op->Kind == pwText)
            texte << op->Text;
    return texte;
}

QStringList TestBericht::Texte() const
{
    QStringList texte;
    for (int i = 0; i < Drucker.PageCount(); ++i)
        texte << Texte(i);
    return texte;
}

void BerichtFixture::SetUp()
{
    AktuellesProjektFixture::SetUp();
    UserSettings.aoKleinflaechenDach = 10;
    UserSettings.aoKleinflaechenWand = 10;
    haus = new TDach();
    haus->Name = QStringLiteral("Haus 1");
    projekt->Add(haus);
}

TFlaeche* BerichtFixture::InsHaus(std::unique_ptr<TFlaeche> flaeche)
{
    TFlaeche* roh = flaeche.get();
    haus->Add(flaeche.release());
    return roh;
}

} // namespace flaechentest
