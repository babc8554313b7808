// The standard-roof transfer of the area command on the main window's input
// pages: which page belongs to a building, and the transfer itself through
// "Eigenschaften Standardbauten" and "Haus in das Projekt übernehmen".

#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "building/TypendachUebernahme.h"
#include "building/ui/StandardbautenWerte.h"
#include "foundation/Languages.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseitenaufbau.h"
#include "project/Projekt.h"

#include <QTabWidget>

namespace {

class TMassenTypendach : public TTypendachEingabe {
public:
    explicit TMassenTypendach(TMassen& fenster) : m(fenster) {}

    QWidget* seite(const TDach& g) const
    {
        const QString name = TypendachSeitenname(g);
        return name.isEmpty() ? nullptr : m.PageControl1->findChild<QWidget*>(name);
    }

    bool ZaehleFelder(const TDach& g, const QString& name, int& anzahl, int& index) override
    {
        anzahl = 0;
        index = -1;
        const QWidget* s = seite(g);
        if (!s)
            return false;
        index = ZaehleTypendachFelder(s, name, anzahl);
        return true;
    }

    void Uebertrage(TDach& g, const TTypendachSchluessel& schluessel, const std::array<double, 3>& werte) override
    {
        QWidget* s = seite(g);
        if (!s)
            throw Exception(TypendachSeiteFehltText());
        g.PopUpEigenschaftenStandardbauten();
        if (m.BearbeitetesGebaeude != &g || m.PageControl1->currentWidget() != s)
            throw Exception(TypendachSeiteFehltText());
        SetzeTypendachFeld(s, schluessel.Ueberstand, werte[0]);
        SetzeTypendachFeld(s, schluessel.Traufhoehe, werte[1]);
        SetzeTypendachFeld(s, schluessel.Neigung, werte[2]);
        // Never skipped as unchanged: the calculator must see the new values.
        if (m.Eingabeseiten)
            m.Eingabeseiten->Rechner().EingangsWert.clear();
        m.SpeedButton22Click(m.SpeedButton22);
        // The page refused the values (its calculator said why): the building
        // stayed; a transfer that changed nothing is no success.
        if (m.BearbeitetesGebaeude == &g && AktuellesProjekt && AktuellesProjekt->IndexOf(&g) >= 0)
            throw Exception(Translate(QString::fromUtf8("Die Typendach-Eingabe hat die Werte nicht angenommen.")));
    }

    void NachFehler(TDach& g) override
    {
        if (m.BearbeitetesGebaeude == &g)
            m.BearbeitetesGebaeude = nullptr;
        m.TypendachEingabeZuruecksetzen();
    }

private:
    TMassen& m;
};

} // namespace

void TMassen::TypendachEingabeEinrichten()
{
    m_typendach = std::make_unique<TMassenTypendach>(*this);
    TypendachEingabe = m_typendach.get();
}

void TMassen::TypendachEingabeZuruecksetzen()
{
    // The page shows what the building had; the drawing is shown again.
    const int seite = PageControl1->currentIndex();
    if (Eingabeseiten && seite >= 0 && seite < 12)
        Eingabeseiten->Rechner().VorschauVerwerfen(seite);
    PageControl1->setCurrentWidget(Testvyk);
}
