#include "lv/LVBearbeiten.h"

#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"

#include <QList>
#include <QLocale>

#include <cmath>

namespace {

// The single positions a summary stands for; none for any other position.
QList<TVubPosition*> einzelne(TVubPosition& p)
{
    QList<TVubPosition*> liste;
    if (p.Einzelpositionen)
        for (TVubPosition* e : std::as_const(*p.Einzelpositionen))
            if (e && e != &p)
                liste.append(e);
    return liste;
}

bool istHandpreis(const TVubProjektKalkulation* zeile)
{
    return zeile && zeile->Name == HandpreisZeilenname();
}

void preisSetzen(TVubPosition& p, double preis)
{
    p.FreeThat([](TQivPersistent* e) { return istHandpreis(dynamic_cast<TVubProjektKalkulation*>(e)); });
    p.CalcVKPreis();
    // The line is material: the material surcharge goes on top of it.
    const double aufschlag = 1 + p.gpm / 100;
    const double fehlt = preis - p.VKPreis;
    if (std::fabs(fehlt) > 1e-9 && std::fabs(aufschlag) > 1e-9) {
        auto* zeile = new TVubProjektKalkulation;
        zeile->Name = HandpreisZeilenname();
        zeile->Menge = 1;
        zeile->Preisbasis = 1;
        zeile->Preis = fehlt / aufschlag;
        p.Add(zeile);
    }
    p.CalcVKPreis();
    // What was typed, without the sums' binary noise.
    p.VKPreis = preis;
    p.SetModified(true);
}

} // namespace

QString HandpreisZeilenname()
{
    return Translate(QStringLiteral("Mehrpreisposition (Einheitspreis von Hand)"));
}

std::optional<double> LVZahl(const QString& text)
{
    QString t = text;
    t.remove(QChar(0x20AC));
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return std::nullopt;
    // With both separators the last one is the decimal one.
    const qsizetype komma = t.lastIndexOf(QLatin1Char(','));
    const qsizetype punkt = t.lastIndexOf(QLatin1Char('.'));
    if (komma >= 0 && punkt >= 0)
        t.remove(komma > punkt ? QLatin1Char('.') : QLatin1Char(','));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

void PositionsmengeSetzen(TVubPosition& p, double menge)
{
    const QList<TVubPosition*> teile = einzelne(p);
    double summe = 0;
    for (TVubPosition* e : teile)
        summe += e->Menge;
    for (int i = 0; i < teile.size(); ++i) {
        if (summe != 0)
            teile[i]->SetMenge(teile[i]->Menge * menge / summe);
        else if (i == 0)
            teile[i]->SetMenge(menge);
    }
    p.SetMenge(menge);
}

void PositionseinheitSetzen(TVubPosition& p, const QString& einheit)
{
    for (TVubPosition* e : einzelne(p))
        e->SetMengeneinheit(einheit);
    p.SetMengeneinheit(einheit);
}

void PositionspreisSetzen(TVubPosition& p, double preis)
{
    for (TVubPosition* e : einzelne(p))
        preisSetzen(*e, preis);
    preisSetzen(p, preis);
}
