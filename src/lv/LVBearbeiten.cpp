/*
 * Applies typed quantities, units, names and prices to a position and records in its Handwerte
 * line which of them came from a hand. For a summary the single positions are changed first and
 * the summary last, each with its own record. The record is a set of bits in Zusatzwert, so one
 * line serves several kinds of edit, and a typed price also keeps its amount in Preis. Typed text
 * becomes a number in LVZahl before it gets here as a quantity or price.
 */
#include "lv/LVBearbeiten.h"

#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "foundation/Languages.h"
#include "online/FehlerberichtU.h"
#include "project/Projekt.h"

#include <QList>
#include <QLocale>

#include <cmath>

namespace {

// The single positions a summary stands for; none for any other position.
QList<TVubPosition*> einzelne(TVubPosition& p)
{
    QList<TVubPosition*> liste;
    // Leaving out p itself keeps an edit from reaching it twice, once as a single and once as the
    // summary.
    if (p.Einzelpositionen)
        for (TVubPosition* e : std::as_const(*p.Einzelpositionen))
            if (e && e != &p)
                liste.append(e);
    return liste;
}

// Older projects kept a typed price as a material line that made up the
// difference: the material surcharge moved it whenever it changed.
bool istAlteHandpreiszeile(const TQivPersistent* e)
{
    const auto* zeile = dynamic_cast<const TVubProjektKalkulation*>(e);
    // Old and new lines bear the same name, so the name alone can't tell them apart; without the
    // first test a current record would be freed as an old one.
    return zeile && !IstHandwertzeile(*zeile) && zeile->Name == HandpreisZeilenname();
}

TVubProjektKalkulation& handwerte(TVubPosition& p)
{
    if (TVubProjektKalkulation* zeile = p.Handwerte())
        return *zeile;
    auto* zeile = new TVubProjektKalkulation;
    zeile->Name = HandpreisZeilenname();
    // No part: nothing to count, price unit 0 keeps it out of the material.
    zeile->Menge = 0;
    zeile->Preisbasis = 0;
    zeile->Optionen |= quint8(1u << int(TVubProjektKalkulationOption::Handwerte));
    p.Add(zeile);
    return *zeile;
}

void vermerken(TVubPosition& p, TVubHandwert art)
{
    TVubProjektKalkulation& zeile = handwerte(p);
    // Only a new bit marks the position as modified here.
    if (!(zeile.Zusatzwert & art)) {
        zeile.Zusatzwert |= art;
        p.SetModified(true);
    }
}

// Records a typed price only if it differs from the calculated one. With a calculated price of 40,
// typing 45 sets the bit and stores 45; typing 40 later clears the bit, and the line goes too
// unless a typed quantity or text still needs it.
void preisSetzen(TVubPosition& p, double preis)
{
    p.FreeThat(istAlteHandpreiszeile);
    TVubProjektKalkulation* zeile = p.Handwerte();
    if (zeile)
        zeile->Zusatzwert &= ~qint32(hwEinheitspreis);
    // The old difference line and the price bit must be gone by now, or the comparison below would
    // run against the earlier typed price instead of the calculated one.
    p.CalcVKPreis();
    if (std::fabs(preis - p.VKPreis) > 1e-9) {
        zeile = &handwerte(p);
        zeile->Zusatzwert |= hwEinheitspreis;
        zeile->Preis = preis;
    } else if (zeile && zeile->Zusatzwert == 0) {
        p.FreeThat([zeile](TQivPersistent* e) { return e == zeile; });
    }
    // Priced a second time, because the record may have been set or removed since the first.
    p.CalcVKPreis();
    p.SetModified(true);
}

void textSetzen(TVubPosition& p, const QString& text, QString TVubPosition::*feld,
                void (TVubPosition::*setzen)(const QString&))
{
    // An unchanged text leaves no mark, so confirming a field as it stands does not count as a
    // hand edit.
    if (text == p.*feld)
        return;
    for (TVubPosition* e : einzelne(p))
        (e->*setzen)(text);
    (p.*setzen)(text);
    HandwertVermerken(p, hwText);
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
    // In "1.234,50" the comma comes last, so the dots go and 1234.50 is read; "1,234.50" gives the
    // same. A lone separator is taken as the decimal one: "1.234" is 1.234.
    if (komma >= 0 && punkt >= 0)
        t.remove(komma > punkt ? QLatin1Char('.') : QLatin1Char(','));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    // The parser also accepts "inf" and "nan", which must not become a quantity or price.
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

void HandwertVermerken(TVubPosition& p, TVubHandwert art)
{
    for (TVubPosition* e : einzelne(p))
        vermerken(*e, art);
    vermerken(p, art);
    // What the roofer typed into the LV is part of the project a crash
    // report carries.
    ProjektstandVormerken();
}

bool HatHandwert(const TVubPosition& p, TVubHandwert art)
{
    const TVubProjektKalkulation* zeile = p.Handwerte();
    // Asks only this position's own line; its single positions are not looked at.
    return zeile && (zeile->Zusatzwert & art);
}

void PositionsmengeSetzen(TVubPosition& p, double menge)
{
    // Confirmed as shown, to three decimals: nothing was typed.
    if (std::fabs(menge - p.Menge) < 5e-4)
        return;
    const QList<TVubPosition*> teile = einzelne(p);
    // The sum is taken before any quantity changes and from the singles, not from p.Menge, so that
    // the shares add up to the new quantity: 4 and 6 raised to 15 become 6 and 9.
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
    HandwertVermerken(p, hwMenge);
}

void PositionseinheitSetzen(TVubPosition& p, const QString& einheit)
{
    textSetzen(p, einheit, &TVubPosition::Mengeneinheit, &TVubPosition::SetMengeneinheit);
}

void PositionsnameSetzen(TVubPosition& p, const QString& name)
{
    textSetzen(p, name, &TVubPosition::Name, &TVubPosition::SetName);
}

void PositionspreisSetzen(TVubPosition& p, double preis)
{
    // Each single compares the price with its own calculated one, so the same entry may be
    // recorded on one and not on another.
    for (TVubPosition* e : einzelne(p))
        preisSetzen(*e, preis);
    preisSetzen(p, preis);
}

void LVGliederungGeaendert(TProjekt& projekt)
{
    projekt.Modified = true;
    ProjektstandVormerken();
}

void AlteHandpreiseUebernehmen(TProjekt& projekt)
{
    for (const TVubContainer* liste : {projekt.Positionsgruppen.get(), projekt.AllgemeinePositionen.get()})
        for (int g = 0; liste && g < liste->Count(); ++g)
            for (int i = 0; liste->Items(g) && i < liste->Items(g)->Count(); ++i) {
                auto* p = dynamic_cast<TVubPosition*>(liste->Items(g)->Items(i));
                bool alt = false;
                for (int z = 0; p && z < p->Count() && !alt; ++z)
                    alt = istAlteHandpreiszeile(p->Items(z));
                // Positions without an old line are left as they are and get no record.
                if (!alt)
                    continue;
                p->FreeThat(istAlteHandpreiszeile);
                TVubProjektKalkulation& zeile = handwerte(*p);
                zeile.Zusatzwert |= hwEinheitspreis;
                // VKPreis still holds the saved price, since nothing has repriced the position
                // after its old line was freed; a CalcVKPreis before this line would lose it.
                zeile.Preis = p->VKPreis;
            }
}
