// The dormer placement box below the dormer pages: a top view of the project
// in which a click on a roof face places the typed dormer there, places and
// inserts it, or deletes a roof structure.
#include "app/massenermittlung.h"
#include "input/Eingabeseiten.h"
#include "input/Vorschau.h"

#include "building/Gaube.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/Sanduhr.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseitenaufbau.h"
#include "project/GaubenProbe.h"
#include "project/PVImBereich.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>

namespace {

bool istGaubenseite(int seite) { return seite >= 13 && seite <= 21; }

// The top view of a project fitted into the box, as the box paints it and
// as its clicks are looked up: with its own eye point, so that the point
// under a click does not depend on which view was drawn last.
class Draufsicht {
public:
    Draufsicht(TCADBase* objekt, const QRect& rechteck) : m_auge(Augpunkt)
    {
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
        ZoomFaktor = 1;
        PanOffset = {};
        FitViewScaleXY(rechteck, objekt, 1.1);
        Augpunkt = SichtAugpunkt(CalcMitte(SichtMin, SichtMax));
    }
    ~Draufsicht() { Augpunkt = m_auge; }
    Draufsicht(const Draufsicht&) = delete;
    Draufsicht& operator=(const Draufsicht&) = delete;

private:
    ViewStateGuard m_ansicht;
    RPunkt m_auge;
};

} // namespace

void TMassen::GaubenPlatzierungEinrichten()
{
    GaubenPlatzierung = new QWidget(this);
    GaubenPlatzierung->setObjectName(QStringLiteral("GaubenPlatzierung"));
    GaubenPlatzierung->hide();

    auto* aktion = new QGroupBox(Translate(QStringLiteral(" Aktion beim anklicken einer Dachfläche ")), GaubenPlatzierung);
    aktion->setObjectName(QStringLiteral("gbGaubenAction"));
    gbGaubenAction = aktion;
    auto* spalte = new QVBoxLayout(aktion);
    auto radio = [&](QRadioButton*& rb, const char* name, const char* text) {
        rb = new QRadioButton(Translate(QString::fromUtf8(text)), aktion);
        rb->setObjectName(QLatin1String(name));
        spalte->addWidget(rb);
    };
    radio(rbPlaceAndNew, "rbPlaceAndNew", "Gaube platzieren und neue eingeben");
    radio(rbPlace, "rbPlace", "Gaube nur platzieren");
    radio(rbEdit, "rbEdit", "Gaube bearbeiten");
    radio(rbDelete, "rbDelete", "Gaube löschen");
    // Placing only changes nothing in the project until the insertion.
    rbPlace->setChecked(true);

    // The request goes over the box and wraps where the column is narrow:
    // as a title it would hold the column as wide as itself.
    auto* box = new QGroupBox(GaubenPlatzierung);
    box->setObjectName(QStringLiteral("Vorschaubox"));
    Vorschaubox = box;
    auto* innen = new QVBoxLayout(box);
    auto* bitte =
        new QLabel(Translate(QStringLiteral(" Vorschau - zum Platzieren der Gaube bitte die Dachfläche anklicken")), box);
    bitte->setObjectName(QStringLiteral("VorschauHinweis"));
    bitte->setWordWrap(true);
    innen->addWidget(bitte);
    VorschauPB = new QWidget(box);
    VorschauPB->setObjectName(QStringLiteral("VorschauPB"));
    VorschauPB->setMinimumHeight(160);
    VorschauPB->installEventFilter(this);
    innen->addWidget(VorschauPB);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int seite) {
        // A page switch drops the placement preview and the clicked face.
        FVorschauProjekt.reset();
        FAngeklickteFlaeche = nullptr;
        GaubenPlatzierungZeigen(seite);
    });
}

void TMassen::GaubenPlatzierungZeigen(int seite)
{
    if (!gbGaubenAction || !Vorschaubox || !istGaubenseite(seite))
        return;
    QWidget* blatt = PageControl1->widget(seite);
    // The action group and the placement preview under the page's preview;
    // both groups are shared by the nine dormer pages.
    QWidget* box = blatt ? blatt->findChild<QWidget*>(QString::fromLatin1(EingabeSeite(seite).Vorschau)) : nullptr;
    auto* spalte = box ? qobject_cast<QBoxLayout*>(box->property("Spalte").value<QObject*>()) : nullptr;
    if (!spalte)
        return;
    if (Vorschaubox->parentWidget() != blatt) {
        for (QWidget* gruppe : {static_cast<QWidget*>(gbGaubenAction), static_cast<QWidget*>(Vorschaubox)}) {
            gruppe->setParent(blatt);
            BehalteFensterschrift(gruppe);
        }
        spalte->addSpacing(4);
        spalte->addWidget(gbGaubenAction);
        spalte->addWidget(Vorschaubox, 9);
    }
    gbGaubenAction->show();
    Vorschaubox->show();
}

void TMassen::VorschauVerwerfen()
{
    FVorschauProjekt.reset();
    if (VorschauPB)
        VorschauPB->update();
}

void TMassen::VorschauPBPaint()
{
    QPainter painter(VorschauPB);
    painter.fillRect(VorschauPB->rect(), Qt::white);
    TProjekt* projekt = FVorschauProjekt ? FVorschauProjekt.get() : AktuellesProjekt;
    if (!projekt)
        return;
    const QRect rechteck = VorschauPB->rect();
    const Draufsicht ansicht(projekt, rechteck);
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, projekt);
    // Drawn as the page previews are: faces filled, no selection marks.
    const ScopedChange<quint8> vorschau(VorschauZeichnen, 1);
    const ScopedChange<bool> alles(AllesZeichnen, true);
    if (Zeichenmodus != 2)
        Zeichenmodus = 0;
    QPainterCanvas canvas(painter);
    projekt->Paint(rechteck, canvas);
}

void TMassen::VorschauPBMouseDown(Qt::MouseButton taste, QPoint punkt)
{
    // A placing or a cut that fails takes the click back.
    const QString befehl = Translate(rbDelete && rbDelete->isChecked() ? QStringLiteral("Dachaufbau löschen")
                                                                        : QStringLiteral("Gaube platzieren"));
    BefehlSchutz(befehl, [&] { vorschauKlick(taste, punkt); });
}

void TMassen::vorschauKlick(Qt::MouseButton, QPoint punkt)
{
    TProjekt* echt = AktuellesProjekt;
    if (!echt || !VorschauPB)
        return;
    // The focused field's exit runs, so the dormer follows the typed values.
    if (QWidget* fokus = QApplication::focusWidget()) {
        fokus->clearFocus();
        fokus->setFocus();
    }
    FAngeklickteFlaeche = nullptr;
    const int seite = PageControl1->currentIndex();
    auto* vorlage = Eingabeseiten ? dynamic_cast<TGaube*>(Eingabeseiten->Rechner().VorschauObjekt(seite)) : nullptr;
    const QRect rechteck = VorschauPB->rect();
    const TSanduhr sanduhr;

    if (rbDelete->isChecked() || rbEdit->isChecked()) {
        // The dormer or chimney under the mouse, never the house it sits on.
        TCADObjektListe treffer;
        {
            const Draufsicht ansicht(echt, rechteck);
            echt->CollectAt(12, rechteck, punkt.x(), punkt.y(), TPickExtra{}, &treffer);
        }
        TDach* dach = nullptr;
        for (TCADBase* o : treffer)
            if (!dach && (dynamic_cast<TGaube*>(o) || dynamic_cast<TKamin*>(o)))
                dach = static_cast<TDach*>(o);
        if (!dach || echt->IndexOf(dach) < 0 || rbEdit->isChecked())
            return;
        if (AskAutoVerschneidenEin(Translate(QStringLiteral("Der Dachaufbau wird gelöscht.")), echt))
            AutoVerschneidenEin();
        SaveForUndo(Translate(QStringLiteral("Dachaufbau löschen")));
        InspektorLeeren();
        {
            const ScopedChange<bool> nachher(LVPruefungAufgeschoben, true);
            OnObjektEntfernt(dach);
        }
        echt->RemoveAndFree(dach);
        echt->SetModified(true);
        if (echt->SchneideModus == 0)
            echt->Verschneiden();
        else
            echt->Refresh();
        NeuZeichnenClick();
        SetupInspektor();
        VorschauVerwerfen();
        return;
    }

    // Placing: the click is looked up in a copy of the project.
    std::unique_ptr<TProjekt> klon(static_cast<TProjekt*>(echt->Clone()));
    klon->SetSelected(false);
    TFlaeche* flaeche = nullptr;
    RPunkt w{};
    {
        const Draufsicht ansicht(klon.get(), rechteck);
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, klon.get());
        flaeche = dynamic_cast<TFlaeche*>(klon->FindAt(8, rechteck, punkt.x(), punkt.y(), TPickExtra{}));
        if (flaeche)
            flaeche->BildschirmZuWelt(w, rechteck, punkt.x(), punkt.y());
    }
    if (!flaeche || !vorlage) {
        VorschauPB->update();
        return;
    }
    // Indices of the clicked face in the real project: the copy has the same.
    const int hausIndex = klon->IndexOf(klon->FindParent(flaeche));
    if (hausIndex >= 0)
        if (auto* haus = dynamic_cast<TCADBase*>(echt->Child(hausIndex)))
            FAngeklickteFlaeche = dynamic_cast<TFlaeche*>(haus->Child(klon->Child(hausIndex)->IndexOf(flaeche)));
    const bool undNeu = rbPlaceAndNew->isChecked();
    QString name;
    vorlage->GetName(name);
    if (undNeu && AskAutoVerschneidenEin(Format(Translate(QStringLiteral("%s wird gesetzt.")), {name}), echt))
        AutoVerschneidenEin();
    TGaubenKlick klick = GaubeAufFlaecheKlicken(*vorlage, std::move(klon), flaeche, w);
    if (!klick.Gesetzt) {
        FAngeklickteFlaeche = nullptr;
        if (klick.Fehlend > 0)
            JournalMessageDlg(GaubeAbgelehntText(klick.Fehlend, klick.Kanten), TMsgDlgType::mtWarning, mbOK);
        else if (klick.Ausserhalb > 0)
            JournalMessageDlg(GaubeAusserhalbText(), TMsgDlgType::mtWarning, mbOK);
        if (Eingabeseiten)
            Eingabeseiten->Rechner().VorschauNeuZeichnen(seite);
        VorschauPB->update();
        return;
    }
    FGaubenPosition = klick.Position;
    FGaubenDrehung = klick.Drehung;
    FVorschauProjekt = std::move(klick.Projekt);
    if (undNeu) {
        std::unique_ptr<TDach> neu(static_cast<TDach*>(klick.Gaube->Clone()));
        const int n = CountPVElementeImBereich(neu.get(), false, echt);
        if (n > 0) {
            const QString frage = Format(Translate(QStringLiteral("An dieser Stelle liegen %d PV-Elemente.")), {n})
                                  + QStringLiteral("\r")
                                  + Translate(QStringLiteral("Sollen die betroffenen PV-Elemente gelöscht werden?"))
                                  + QStringLiteral("\r\r")
                                  + Translate(QStringLiteral("Ja: PV-Elemente löschen und setzen.  Nein: nicht setzen."));
            if (JournalMessageDlg(frage, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
                VorschauPB->update();
                return;
            }
        }
        // The snapshot before the PV elements go, so that undo brings them back.
        SaveForUndo(Format(Translate(QStringLiteral("%s dem Projekt hinzufügen")), {name}));
        if (n > 0)
            CountPVElementeImBereich(neu.get(), true, echt);
        TDach* gesetzt = neu.release();
        echt->Add(gesetzt);
        echt->SetModified(true);
        if (echt->SchneideModus == 0)
            echt->VerschneidenNachEinfuegen(gesetzt);
        else
            echt->Refresh();
        NeuZeichnenClick();
        SetupInspektor();
        FVorschauProjekt.reset();
    }
    VorschauPB->update();
}
