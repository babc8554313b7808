/*
 * Turns mouse clicks into outlets or high points on gutter runs. A click is offered to the gutter
 * point under the mouse first and otherwise to the run, where the hit segment gets a new point. On
 * a dimensioned run both paths stop if the result is no longer valid, and both go through the
 * services of RinnenDimDienste for the outlet dialog and the new evaluation. Callbacks that are
 * not set are skipped, and a picker that is not set counts as no hit.
 */
#include "tools/Rinnenablaufwerkzeug.h"

#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"
#include "roofparts/Rinnenablauf.h"

#include <cmath>
#include <exception>

namespace {

void Information(const QString& text)
{
    JournalMessageDlg(text, TMsgDlgType::mtInformation, mbOK);
}

double Abstand(const RPunkt& a, const RPunkt& b)
{
    return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y) + (b.Z - a.Z) * (b.Z - a.Z));
}

} // namespace

// Children that are not a TRinne are skipped and the first run holding the point wins. A null
// point or a project without runs gives null.
TRinne* FindRinneZuPunkt(TProjekt& projekt, const TRinnenPunkt* punkt)
{
    if (!projekt.Rinnen || !punkt)
        return nullptr;
    for (int i = 0; i < projekt.Rinnen->Count(); ++i)
        if (auto* rinne = dynamic_cast<TRinne*>(projekt.Rinnen->Child(i)); rinne && rinne->IndexOf(punkt) >= 0)
            return rinne;
    return nullptr;
}

void TRinnenablaufWerkzeug::MouseDown(int x, int y)
{
    if (!Projekt)
        return;
    // The point is tried first because a click on it can hit its run as well, which would insert a
    // second point there.
    if (TRinnenPunkt* p = PunktTreffer ? PunktTreffer(x, y) : nullptr) {
        PunktGeklickt(p);
        return;
    }
    if (TRinne* rinne = RinnenTreffer ? RinnenTreffer(x, y) : nullptr)
        StreckeGeklickt(rinne, x, y);
}

// True tells the caller to stop. Without the ErgebnisGueltig service the result counts as valid.
bool TRinnenablaufWerkzeug::ErgebnisUngueltig(TRinne* rinne)
{
    // The dimensioning has shown its message; only a redraw.
    const TRinnenDimDienste& dienste = RinnenDimDienste();
    if (!dienste.ErgebnisGueltig || dienste.ErgebnisGueltig(rinne))
        return false;
    if (Neuzeichnen)
        Neuzeichnen();
    return true;
}

// The IndexOf test keeps a point that is already listed from being added twice.
void TRinnenablaufWerkzeug::HandgesetztMerken(TRinnenPunkt* p)
{
    if (Projekt->Rinnenpunkte && Projekt->Rinnenpunkte->IndexOf(p) < 0)
        Projekt->Rinnenpunkte->Add(p);
}

void TRinnenablaufWerkzeug::PunktGeklickt(TRinnenPunkt* p)
{
    const TEntwaesserungspunktTyp alt = p->Typ;
    TRinne* rinne = FindRinneZuPunkt(*Projekt, p);
    const bool dim = RinneIstDimensioniert(rinne);
    const TRinnenDimDienste& dienste = RinnenDimDienste();
    if (dim && ErgebnisUngueltig(rinne))
        return;
    // An existing outlet is edited here and keeps its type; the conversion below is not reached,
    // even when the dialog is cancelled.
    if (dim && AblaufModus && alt == epAblauf) {
        // The outlet data live with the hand-set point at the same place.
        if (Projekt->Rinnenpunkte && Projekt->Rinnenpunkte->IndexOf(p) < 0)
            for (int i = 0; i < Projekt->Rinnenpunkte->Count(); ++i)
                if (auto* h = dynamic_cast<TRinnenPunkt*>(Projekt->Rinnenpunkte->Child(i)); h && h->SameAs(p)) {
                    // If no listed point matches, p stays the clicked point.
                    p = h;
                    break;
                }
        if (SaveForUndo)
            SaveForUndo(QStringLiteral("Rinnenablauf bearbeiten"));
        if (dienste.AblaufDialog && dienste.AblaufDialog(p, false)) {
            if (dienste.NeuAuswerten)
                dienste.NeuAuswerten(rinne);
            if (StartRinnenEingabe)
                StartRinnenEingabe();
        }
        return;
    }
    const TRinnenpunktWandlung w = RinnenpunktWandeln(alt, AblaufModus);
    if (!w.Erlaubt) {
        Information(w.Meldung);
        return;
    }
    // The new type is set before the dialog opens and put back if the dialog is refused. A missing
    // dialog service counts as a refusal too.
    p->Typ = w.Neu;
    if (dim && AblaufModus && IstAblauffaehigerTyp(w.Neu) &&
        !(dienste.AblaufDialog && dienste.AblaufDialog(p, true))) {
        p->Typ = alt;
        return;
    }
    Information(w.Meldung);
    HandgesetztMerken(p);
    if (dim && dienste.NeuAuswerten)
        dienste.NeuAuswerten(rinne);
    if (Aktualisieren)
        Aktualisieren();
}

void TRinnenablaufWerkzeug::StreckeGeklickt(TRinne* rinne, int x, int y)
{
    TRinnenPunkt* p1 = nullptr;
    TRinnenPunkt* p2 = nullptr;
    int einfuegen = -1;
    RPunkt n;
    // Stops at the first segment hit, since p1 is then set. A point without a successor forms no
    // segment.
    for (int i = 0; i < rinne->Count() && !p1; ++i) {
        auto* pi = rinne->Punkt(i);
        auto* naechster = pi ? dynamic_cast<TRinnenPunkt*>(rinne->GetNext(pi)) : nullptr;
        if (pi && naechster && StreckenTreffer && StreckenTreffer(pi->GetPosition(), naechster->GetPosition(), x, y, n)) {
            // The new point goes in front of the segment's second point. Between indices 1 and 2
            // that is index 2; on the closing segment of a run with 4 points, from index 3 back to
            // 0, it is 4, so the point is appended. In both cases einfuegen - 1 is the segment's
            // first point.
            einfuegen = rinne->IndexOf(naechster) == 0 ? rinne->Count() : rinne->IndexOf(naechster);
            // p1 is the end from which the typed distance is measured. At equal distance the
            // segment's first point is taken.
            const bool ersterNaeher = Abstand(n, pi->GetPosition()) <= Abstand(n, naechster->GetPosition());
            p1 = ersterNaeher ? pi : naechster;
            p2 = ersterNaeher ? naechster : pi;
        }
    }
    if (!p1)
        return;
    const bool dim = RinneIstDimensioniert(rinne);
    const TRinnenDimDienste& dienste = RinnenDimDienste();
    if (dim && ErgebnisUngueltig(rinne))
        return;
    const double len = Abstand(p1->GetPosition(), p2->GetPosition());
    QString vorgabe = RinnenablaufVorgabe(len);
    const bool amEnde = rinne->Punkt(0) == p1 || rinne->Punkt(rinne->Count() - 1) == p2;
    if (dim && AblaufModus && !rinne->Geschlossen && amEnde) {
        // The outlet keeps clear of the gutter end: 0.15 m past the overhang.
        double d = 0.15;
        // The first point of the run whose edge has a face supplies the overhang: 0.50 gives 0.65.
        // A segment no longer than that keeps the general suggestion.
        for (int i = 0; i < rinne->Count(); ++i)
            if (TRinnenPunkt* q = rinne->Punkt(i); q && q->Kante && q->Kante->Flaeche1) {
                d = q->Kante->Flaeche1->Ueberstand + 0.15;
                break;
            }
        if (len > d)
            vorgabe = FormatFloat(QStringLiteral("0.00"), d);
    }
    QString antwort = vorgabe;
    // "Abbrechen" places nothing.
    if (!JournalInputQuery(AblaufModus ? QStringLiteral("Neuen Rinnenablauf setzen")
                                       : QStringLiteral("Neuen Rinnenhochpunkt setzen"),
                           QStringLiteral("Bitte Abstand vom gewählten Punkt eingeben"), antwort))
        return;
    try {
        const double d = StrToFloatAny(antwort);
        auto neu = std::make_unique<TRinnenPunkt>(RinnenablaufPosition(p1->GetPosition(), p2->GetPosition(), d),
                                                  AblaufModus ? epAblauf : epHochpunkt);
        // The new point lies on the eaves of the segment's first point.
        neu->Kante = rinne->Punkt(einfuegen - 1) ? rinne->Punkt(einfuegen - 1)->Kante : nullptr;
        // Until release() the unique_ptr owns the point, so a refused dialog or an exception
        // discards it and leaves the run unchanged.
        if (dim && AblaufModus && !(dienste.AblaufDialog && dienste.AblaufDialog(neu.get(), true)))
            return;
        TRinnenPunkt* n2 = neu.release();
        rinne->Insert(einfuegen, n2);
        HandgesetztMerken(n2);
        if (dim && dienste.NeuAuswerten)
            dienste.NeuAuswerten(rinne);
        if (StartRinnenEingabe)
            StartRinnenEingabe();
    } catch (const std::exception& e) {
        // Anything derived from std::exception thrown in the block ends here, from reading the
        // number to the recalculation.
        JournalMessageDlg(Format(QStringLiteral("ungültige Eingabe\rMeldung: %s"), {QString::fromUtf8(e.what())}),
                          TMsgDlgType::mtError, mbOK);
    }
}
