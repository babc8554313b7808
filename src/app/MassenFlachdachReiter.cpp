// The "Flachdach" tool tab: the nine template buttons, their pages with the
// templates' panels, the free flat roof's shortcut, and the template taken
// into the project.
#include "app/massenermittlung.h"

#include "building/StdFlachdach.h"
#include "building/ui/StandardbautenWerte.h"
#include "building/ui/StdFlachdachPanel.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Projekt.h"

#include <QGridLayout>
#include <QTabWidget>

namespace {

// Page 26 + i carries template i; its button is SpeedButton127 + i.
constexpr int ErsteFlachdachSeite = 26;
// Nine templates fill pages 26 to 34 and buttons 127 to 135. The count has to match the cases in
// NeueVorlage, since the loop and the page test both rely on it.
constexpr int FlachdachSeiten = 9;
constexpr int ErsterFlachdachKnopf = 127;

// The order of the cases is the page order: index 3 belongs to page 29 and SpeedButton130. The
// default serves index 8, but would also take any index out of range.
std::unique_ptr<TStdFlachdach> NeueVorlage(int i)
{
    switch (i) {
    case 0: return std::make_unique<TRechtEckFlachdach>();
    case 1: return std::make_unique<THFlachdach>();
    case 2: return std::make_unique<TFFlachdach>();
    case 3: return std::make_unique<TEFlachdach>();
    case 4: return std::make_unique<TZFlachdach>();
    case 5: return std::make_unique<TTFlachdach>();
    case 6: return std::make_unique<TUFlachdach>();
    case 7: return std::make_unique<TLFlachdach>();
    default: return std::make_unique<TPFlachdach>();
    }
}

} // namespace

bool IstFlachdachSeite(int seite)
{
    // Half-open range: 26 and 34 pass, 35 does not.
    return seite >= ErsteFlachdachSeite && seite < ErsteFlachdachSeite + FlachdachSeiten;
}

void TMassen::FlachdachReiterEinrichten()
{
    const QString hint118 =
        Translate(QStringLiteral("Freier Grundriss als Flachdach|Damit gibst Du ein Flachdach mit freiem Grundriss ein"));
    if (SpeedButton118)
        SpeedButton118->SetHint(hint118);
    auto* leiste = qobject_cast<QGridLayout*>(TabSheet14->layout());
    if (!leiste) {
        leiste = new QGridLayout(TabSheet14);
        leiste->setContentsMargins(2, 2, 2, 2);
    }
    TSpeedButton* letzter = nullptr;
    for (int i = 0; i < FlachdachSeiten; ++i) {
        const int seite = ErsteFlachdachSeite + i;
        std::unique_ptr<TStdFlachdach> vorlage = NeueVorlage(i);
        // Copied now, because the template may be moved away before the button gets its caption.
        const QString name = vorlage->Name;
        // An index without a page gives null; the template is then freed at the end of this pass,
        // while its button is still made.
        if (QWidget* blatt = PageControl1->widget(seite)) {
            // The reference is taken before the move, as the order in which arguments are
            // evaluated is not fixed and vorlage could already be empty.
            TStdFlachdach& v = *vorlage;
            BuildEditPanel(v, blatt, std::move(vorlage));
        }
        auto* b = new TSpeedButton(TabSheet14);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(ErsterFlachdachKnopf + i));
        b->setProperty("Tag", seite);
        b->setText(name);
        b->SetHint(name);
        b->SetZweizeilig(true);
        connect(b, &QAbstractButton::clicked, this, [this, b] { SpeedButton18Click(b); });
        // Five buttons to a row: i = 7 lands in row 1, column 2.
        leiste->addWidget(b, i / 5, i % 5);
        letzter = b;
    }
    if (!findChild<QObject*>(QStringLiteral("sbFDFreierGrundriss")) && letzter) {
        sbFDFreierGrundriss = new TSpeedButton(TabSheet14);
        sbFDFreierGrundriss->setObjectName(QStringLiteral("sbFDFreierGrundriss"));
        // A caption as on the template buttons beside it; the tool bar's
        // short sign would say nothing here.
        sbFDFreierGrundriss->SetHint(hint118);
        sbFDFreierGrundriss->setText(Translate(QStringLiteral("Freier Grundriss")));
        sbFDFreierGrundriss->SetZweizeilig(true);
        connect(sbFDFreierGrundriss, &QAbstractButton::clicked, this, &TMassen::sbFDFreierGrundrissClick);
        // The cell right of the last template button: 8 / 5 = row 1, 8 % 5 + 1 = column 4.
        leiste->addWidget(sbFDFreierGrundriss, (FlachdachSeiten - 1) / 5, (FlachdachSeiten - 1) % 5 + 1);
    }
}

void TMassen::sbFDFreierGrundrissClick()
{
    PageControl2->setCurrentWidget(SymbolleistenTab);
    PageControl2Change();
    if (SpeedButton118)
        SpeedButton118->click();
}

// Returns a filled copy of the page's template, owned by the caller, or null when the page has no
// panel or template or the user declines. Inserting it is left to the caller.
std::unique_ptr<TDach> TMassen::FlachdachFuerEinfuegen(int seite)
{
    QWidget* blatt = PageControl1->widget(seite);
    TStdFlachdachPanel* panel = PanelDerSeite(blatt);
    if (!panel || !panel->Vorlage())
        return nullptr;
    bool teileLoeschen = false;
    // The question comes up only if the edited building is still in the project and carries system
    // parts.
    if (BearbeitetesGebaeude && AktuellesProjekt && AktuellesProjekt->IndexOf(BearbeitetesGebaeude) >= 0) {
        TCADBase* teile = BearbeitetesGebaeude->GetDachsystemteile();
        if (teile && teile->Count() > 0) {
            if (JournalMessageDlg(
                    Translate(QStringLiteral("Diese Änderungen können nicht automatisch zuvor gesetzte "
                                             "Dachsystemteile anpassen! Diese Dachsystemteile werden gelöscht und "
                                             "müssen neu platziert werden. Trotzdem ausführen ja/nein?")),
                    TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
                return nullptr;
            teileLoeschen = true;
        }
    }
    // The template stays with its panel; the steps below work on the copy.
    std::unique_ptr<TDach> g(static_cast<TDach*>(panel->Vorlage()->Clone()));
    // Clears the parts of the copy, not those of the edited building.
    if (teileLoeschen)
        if (TCADBase* teile = g->GetDachsystemteile())
            teile->Clear();
    g->IntersectFlaechen(false, false);
    // Turns the page number back into the button's name: page 29 gives 127 + 29 - 26 = 130.
    const QWidget* knopf = TabSheet14->findChild<QWidget*>(
        QStringLiteral("SpeedButton%1").arg(ErsterFlachdachKnopf + seite - ErsteFlachdachSeite));
    ReadWerteArray(*g, knopf, blatt);
    return g;
}
