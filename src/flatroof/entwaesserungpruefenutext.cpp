// The plain text of a drainage check: what the dialog shows and copies and
// the report prints as its calculation path.
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/entwaesserungpruefenintern.h"

using namespace e3intern;

const QString E3TextFreigegeben = QStringLiteral(
    "Gefälledämmung: freigegeben, bis sich ein Gully, eine Notentwässerung, die Kontur oder eine Projektangabe "
    "ändert.");
const QString E3TextGesperrt = QStringLiteral("Nachweis gesperrt – nicht freigegeben. Die Gefälledämmung bleibt gesperrt.");
// Indexed directly with the message kind, so the order hint, warning, error has to match the
// values 0, 1 and 2 of that enum.
const QString E3MeldungsUeberschrift[3] = {QStringLiteral("HINWEISE"), QStringLiteral("WARNUNGEN (sperren nicht)"),
                                           QStringLiteral("FEHLER (sperren die Gefälledämmung)")};

// Gives the text for the status, with one exception: an eaves edge that is not proven but receives
// water replaces any status except an error. Edges with practically no area are ignored, so an
// unproven edge with area 0 changes nothing.
QString GetE3Statustext(const TE3Ergebnis& ergebnis)
{
    if (ergebnis.Status != e3Fehler)
        for (const TE3TraufeErgebnis& t : ergebnis.Traufen)
            if (!t.Nachgewiesen && t.Flaeche > 1e-9)
                return QStringLiteral("Entwässerung nicht vollständig nachgewiesen (Traufe/Rinne)");
    return E3StatusTexte[ergebnis.Status];
}

// Shared by the report and the plain text, so both show the same verdict and counts.
QString E3ErgebnisZeile(const TE3Ergebnis& ergebnis)
{
    return QStringLiteral("Ergebnis: ") + GetE3Statustext(ergebnis) + QStringLiteral(" (") +
           I(ergebnis.AnzahlFehler) + QStringLiteral(" Fehler, ") + I(ergebnis.AnzahlWarnungen) +
           QStringLiteral(" Warnungen, ") + I(ergebnis.AnzahlHinweise) + QStringLiteral(" Hinweise)");
}

// The first four counts appear even when they are zero; eaves edges are named only if there are
// some.
QString E3BauteileText(const TE3Eingabe& e)
{
    QString t = I(qint64(e.Gullys.size())) + QStringLiteral(" Gullys, ") + I(qint64(e.Notueberlaeufe.size())) +
                QStringLiteral(" Notüberläufe, ") + I(qint64(e.Kehlen.size())) +
                QStringLiteral(" Kehlen (Tieflinien), ") + I(qint64(e.Bewegungsfugen.size())) +
                QStringLiteral(" Bewegungsfugen");
    if (!e.Traufkanten.empty())
        t += QStringLiteral(", ") + I(qint64(e.Traufkanten.size())) + QStringLiteral(" Traufkanten");
    return t;
}

// Collects the lines in a list first and joins them at the end. It also works for a failed input
// or a null protocol, whose sections are then left out.
void GetE3Protokolltext(QString& text, const TE3Eingabe& e, const TE3Ergebnis& r, const TFDProtokoll* p)
{
    QStringList z;
    z << QStringLiteral("ENTWÄSSERUNG PRÜFEN");
    // An invalid input may have no outline, so area and parts are shown only for a valid one.
    if (e.Gueltig)
        z << QStringLiteral("Fläche: ") + F(E3KonturFlaeche(e.Kontur), 2) + QStringLiteral(" m², ") +
                 E3BauteileText(e);
    z << E3ErgebnisZeile(r);
    // The plus binds tighter than the conditional, so the added sentence belongs to the blocked
    // text only.
    z << (r.Freigegeben ? E3TextFreigegeben : E3TextGesperrt + QStringLiteral(" Die Werte unten bleiben sichtbar."));
    if (r.TeilBGerechnet) {
        const TEFErgebnis& b = r.TeilB;
        if (!b.Sperrgrund.isEmpty())
            z << b.Sperrgrund;
        z << QStringLiteral("Teil B: Q = ") + F(b.Q, 2) + QStringLiteral(" l/s, Q_Not = ") + F(b.QNot, 2) +
                 QStringLiteral(" l/s, erforderliche Dachabläufe ") + I(b.AnzahlDAErforderlich) +
                 QStringLiteral(", Überflutungshöhe ") + F(b.Ueberflutung.Hoehe, 1) + QStringLiteral(" mm");
    }
    if (!e.Traufkanten.empty()) {
        // Without eaves edges this line is not written, even if Teil B was not run; the errors
        // then have to explain why.
        if (!r.TeilBGerechnet && e.Gullys.empty())
            z << QStringLiteral("Teil B: entfällt (keine Gullys, die Fläche entwässert über die Traufe in die Rinne)");
        z << QStringLiteral("Über die Traufe in die Rinne: ") + F(r.TraufeFlaeche, 2) + QStringLiteral(" m²");
        for (const TE3TraufeErgebnis& t : r.Traufen)
            z << QStringLiteral("  ") + t.Text;
    }
    if (p) {
        // The headings are written for all three kinds, whether or not there are messages.
        for (const TFDMeldungsart art : {fmFehler, fmWarnung, fmHinweis}) {
            z << QString() << E3MeldungsUeberschrift[art];
            FDMeldungsZeilen(*p, art, z);
        }
        z << QString() << QStringLiteral("RECHENSCHRITTE");
        FDSchrittZeilen(*p, z);
    }
    // Whatever text held before is discarded. Each line ends with CR LF, including the last one.
    text.clear();
    for (const QString& zeile : z)
        text += zeile + QStringLiteral("\r\n");
}
