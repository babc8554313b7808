#include "flatroof/ui/entwaesserungpruefendlgu.h"

#include "flatroof/entwaesserungpruefenu.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"

#include <QApplication>
#include <QCursor>

namespace {

// The hourglass while the check runs; back also when it throws.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

void AddMeldungen(QString& text, const TFDProtokoll& p, TFDMeldungsart art, const QString& ueberschrift)
{
    QString liste;
    for (int i = 0; i < p.MeldungCount(); ++i) {
        const TFDMeldung m = p.GetMeldung(i);
        if (m.Art == art)
            liste += QStringLiteral("\n- ") + Translate(m.Text);
    }
    if (!liste.isEmpty())
        text += QStringLiteral("\n\n") + Translate(ueberschrift) + liste;
}

} // namespace

void ShowEntwaesserungPruefen(TFlaeche* flaeche)
{
    TE3Eingabe eingabe;
    GetE3Eingabe(eingabe, flaeche, false);
    if (!eingabe.Gueltig) {
        JournalMessageDlg(Translate(QStringLiteral("Entwässerung prüfen: bitte zuerst die Flachdachfläche wählen "
                                                   "(Detailansicht) und dann den Knopf drücken.")) +
                              QLatin1Char('\n') + QLatin1Char('(') + Translate(eingabe.Fehlertext) + QLatin1Char(')'),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TFDProtokoll protokoll;
    TE3Ergebnis ergebnis;
    {
        const Sanduhr sanduhr;
        PruefeFlachdachEntwaesserung(ergebnis, flaeche, &protokoll, eingabe);
    }
    QString text = Translate(QStringLiteral("Ergebnis: ")) + Translate(E3StatusTexte[ergebnis.Status]) +
                   QStringLiteral(" - ") +
                   (ergebnis.Freigegeben ? Translate(QStringLiteral("Gefälledämmung freigegeben"))
                                         : Translate(QStringLiteral("gesperrt – nicht freigegeben"))) +
                   QStringLiteral(" (") + QString::number(ergebnis.AnzahlFehler) + QLatin1Char(' ') +
                   Translate(QStringLiteral("Fehler")) + QStringLiteral(", ") +
                   QString::number(ergebnis.AnzahlWarnungen) + QLatin1Char(' ') +
                   Translate(QStringLiteral("Warnungen")) + QStringLiteral(", ") +
                   QString::number(ergebnis.AnzahlHinweise) + QLatin1Char(' ') +
                   Translate(QStringLiteral("Hinweise")) + QLatin1Char(')');
    AddMeldungen(text, protokoll, fmFehler, QStringLiteral("FEHLER (sperren die Gefälledämmung)"));
    AddMeldungen(text, protokoll, fmWarnung, QStringLiteral("WARNUNGEN"));
    JournalMessageDlg(text, ergebnis.AnzahlFehler > 0 ? TMsgDlgType::mtWarning : TMsgDlgType::mtInformation, mbOK);
}
