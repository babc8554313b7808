// The input pages' objects into the current project: the roof-type buttons,
// the page switch, and the insert command with its placement, the edit
// cycle of a standard building and the intersection afterwards.

#include "app/massenermittlung.h"
#include "app/ui/GebaeudePlatzierungU.h"
#include "building/Dachfenster.h"
#include "building/Gaube.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/SpeedButton.h"
#include "input/Eingabeseiten.h"
#include "input/Eingabeseitenaufbau.h"
#include "input/Fensterseite.h"
#include "project/PVImBereich.h"
#include "project/GaubenProbe.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVariant>
#include <memory>
#include <tuple>

namespace {

// Buildings and parts at the top of the project (the manual objects are not children).
bool HatObjekte(TProjekt& projekt)
{
    for (int i = 0; i < projekt.Count(); ++i)
        if (dynamic_cast<TDach*>(projekt.Child(i)))
            return true;
    return false;
}

int ObjektAnzahl(TProjekt& projekt)
{
    int n = 0;
    for (int i = 0; i < projekt.Count(); ++i)
        if (dynamic_cast<TDach*>(projekt.Child(i)))
            ++n;
    return n;
}

TFlaeche* ErsteFlaeche(TCADBase& dach)
{
    for (int i = 0; i < dach.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)))
            return f;
    return nullptr;
}

// The building's reference point: its own, else the first face's frame point.
RPunkt Bezugspunkt(TDach& dach)
{
    if (dach.RefPoint)
        return dach.RefPoint->GetPosition();
    if (TFlaeche* f = ErsteFlaeche(dach))
        return f->fpv;
    return {};
}

void ZeigeVerschneidungsHinweis()
{
    const QString schluessel = QStringLiteral("HintDlg_Verschneiden mehrerer Gebäude");
    const QString text = TranslateDefault(
        schluessel,
        QStringLiteral(
            "Du hast soeben ein weiteres Gebäude / eine Gaube zum Projekt hinzugefügt.\rDu kannst es nun mit den "
            "vorhandenen Gebäuden verschneiden lassen: Halte die Alt-Taste\rund die linke Maustaste gedrückt und "
            "bewege die Maus - das neue Gebäude folgt Deinen\rMausbewegungen.\r\rSobald Du die linke Maustaste "
            "loslässt, verschneidet sich das neue Gebäude mit den\rvorhandenen, sofern sie sich überlagern.\r\r"
            "Mehr dazu findest Du unter \"Hilfe\"."));
    if (VerschneidungsHinweisHook)
        VerschneidungsHinweisHook(schluessel, text);
    else
        ShowHintMessage(Translate(QStringLiteral("Hinweis")), text, 106);
}

} // namespace

void TMassen::DachtypenEinrichten()
{
    auto* raster = new QGridLayout(TabSheet3);
    raster->setContentsMargins(2, 2, 2, 2);
    // The buttons carry their own padding; with the azimuth group the row
    // must fit beside the tree at 1366 pixels.
    raster->setHorizontalSpacing(2);
    for (int seite = 0; seite <= 11; ++seite) {
        auto* b = new TSpeedButton(TabSheet3);
        b->setObjectName(QStringLiteral("Dachtyp%1").arg(seite));
        b->setProperty("Tag", seite);
        b->setText(Translate(GebaeudenameFuerSeite(seite)));
        b->SetHint(Translate(GebaeudenameFuerSeite(seite)));
        b->SetZweizeilig(true);
        connect(b, &QAbstractButton::clicked, this, [this, b] { SpeedButton18Click(b); });
        raster->addWidget(b, seite / 6, seite % 6);
    }
    SpeedButton22 = new TSpeedButton(TabSheet3);
    SpeedButton22->setObjectName(QStringLiteral("SpeedButton22"));
    SpeedButton22->setText(Translate(QStringLiteral("Haus in das Projekt übernehmen")));
    SpeedButton22->SetHint(Translate(QStringLiteral("Haus in das Projekt übernehmen")));
    SpeedButton22->SetZweizeilig(true);
    connect(SpeedButton22, &QAbstractButton::clicked, this, [this] { SpeedButton22Click(SpeedButton22); });
    raster->addWidget(SpeedButton22, 0, 6, 2, 1);
    // Over both button rows; while shown also over the free row below them
    // (AzimutBoxAbgleichen).
    raster->addWidget(BuildAzimutBox(TabSheet3), 0, 7, 2, 1);
    raster->setColumnStretch(8, 1);
    // The insert button of the "Flachdach" tool bar carries the same command.
    SpeedButton125 = new TSpeedButton(TabSheet14);
    SpeedButton125->setObjectName(QStringLiteral("SpeedButton125"));
    SpeedButton125->setText(Translate(QStringLiteral("Haus in das Projekt übernehmen")));
    SpeedButton125->SetHint(Translate(QStringLiteral("Haus in das Projekt übernehmen")));
    SpeedButton125->SetZweizeilig(true);
    connect(SpeedButton125, &QAbstractButton::clicked, this, [this] { SpeedButton22Click(SpeedButton125); });
    // A grid, as on the other input tabs: more buttons join it to the right.
    auto* leiste = qobject_cast<QGridLayout*>(TabSheet14->layout());
    if (!leiste) {
        leiste = new QGridLayout(TabSheet14);
        leiste->setContentsMargins(2, 2, 2, 2);
    }
    // Right of the flat-roof template buttons (five columns and the free flat roof).
    leiste->addWidget(SpeedButton125, 0, 6, 2, 1);
    leiste->setColumnStretch(7, 1);
}

void TMassen::GaubenEinrichten()
{
    auto* raster = qobject_cast<QGridLayout*>(TabSheet4->layout());
    if (!raster) {
        raster = new QGridLayout(TabSheet4);
        raster->setContentsMargins(2, 2, 2, 2);
    }
    for (int seite = 13; seite <= 22; ++seite) {
        auto* b = new TSpeedButton(TabSheet4);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(GaubenTypnummerFuerSeite(seite)));
        b->setProperty("Tag", seite);
        b->setText(Translate(GaubennameFuerSeite(seite)));
        b->SetHint(Translate(GaubennameFuerSeite(seite)));
        b->SetZweizeilig(true);
        connect(b, &QAbstractButton::clicked, this, [this, b] { SpeedButton18Click(b); });
        raster->addWidget(b, (seite - 13) / 5, (seite - 13) % 5);
    }
    // The roof window and the roof opening beside the dormers.
    for (auto [seite, name, text] : {std::tuple{SeiteFenster, "SpeedButton33", "Dachfenster"},
                                     std::tuple{SeiteOeffnung, "SpeedButton74", "Dachöffnung"}}) {
        auto* b = new TSpeedButton(TabSheet4);
        b->setObjectName(QLatin1String(name));
        b->setProperty("Tag", seite);
        b->setText(Translate(QString::fromUtf8(text)));
        b->SetHint(Translate(QString::fromUtf8(text)));
        connect(b, &QAbstractButton::clicked, this, [this, b] { SpeedButton18Click(b); });
        raster->addWidget(b, seite - SeiteFenster, 5);
    }
    SpeedButton43 = new TSpeedButton(TabSheet4);
    SpeedButton43->setObjectName(QStringLiteral("SpeedButton43"));
    SpeedButton43->setText(Translate(QStringLiteral("Gaube in das Projekt übernehmen")));
    SpeedButton43->SetHint(Translate(QStringLiteral("Gaube in das Projekt übernehmen")));
    SpeedButton43->SetZweizeilig(true);
    connect(SpeedButton43, &QAbstractButton::clicked, this, [this] { SpeedButton43Click(); });
    raster->addWidget(SpeedButton43, 0, 6, 2, 1);
}

void TMassen::SpeedButton43Click()
{
    const int seite = PageControl1->currentIndex();
    if (seite >= 13 && seite <= 21) {
        // The click placement's actions have done their work unless a plain
        // placement (or the edit of a dormer) is chosen.
        auto* platzieren = findChild<QRadioButton*>(QStringLiteral("rbPlace"));
        auto* bearbeiten = findChild<QRadioButton*>(QStringLiteral("rbEdit"));
        const bool einfuegen = !platzieren || platzieren->isChecked()
                               || (bearbeiten && bearbeiten->isChecked() && BearbeitetesGebaeude);
        if (!einfuegen) {
            NeuZeichnenClick();
            PageControl1->setCurrentWidget(Testvyk);
            PageControl2->setCurrentIndex(0);
            Draufsicht1Click();
            return;
        }
    }
    SpeedButton22Click(SpeedButton22);
}

void TMassen::SpeedButton18Click(QObject* sender)
{
    if (!sender)
        return;
    const int seite = sender->property("Tag").toInt();
    if (seite < 0 || seite >= PageControl1->count())
        return;
    PageControl1->setCurrentIndex(seite);
    RememberInputPage();
    if (Eingabeseiten)
        Eingabeseiten->PageControl1Change();
    if (seite == SeiteFenster) {
        // The two ways on: the take-off alone, or the planning assistant.
        const QString schluessel = QStringLiteral("HintDlg_Einsetzen von Dachfenstern");
        const QString text = Translate(QStringLiteral(
            "An dieser Stelle stehen Dir 2 Möglichkeiten der Bearbeitung offen :\r1. Du brauchst die Angabe der "
            "Dachfenster nur für das CAD-Aufmaß, oder\r2. Du möchtest eine exakte Größen- und Funktions-Planung mit "
            "dem\rORVIA Planungsassistenten für Dachwohnfenster durchführen.\r\rIm Fall 1. wählst Du den Hersteller "
            "und die gewünschte Fenstergröße\rund übernimmst Deine Auswahl mit \"Dachfenster in das Projekt "
            "übernehmen\" ins Projekt,\roder Du startest im Fall 2. den ORVIA Planungsassistenten für "
            "Dachwohnfenster.\rFür weitergehende Informationen klicke bitte auf \"Hilfe\""));
        if (FensterseiteHinweisHook)
            FensterseiteHinweisHook(schluessel, text);
        else
            ShowHintMessage(Translate(QStringLiteral("Hinweis")), text, 106); // the key is no caption
    }
}

std::function<void(const QString& schluessel, const QString& text)> FensterseiteHinweisHook;

std::unique_ptr<TDach> TMassen::FensterFuerEinfuegen(int seite)
{
    QWidget* blatt = PageControl1->widget(seite);
    auto zahl = [blatt](const char* feld) {
        auto* e = blatt ? blatt->findChild<QLineEdit*>(QLatin1String(feld)) : nullptr;
        return e ? StrToFloatAny(e->text()) : 0.0;
    };
    const bool oeffnung = seite == SeiteOeffnung;
    const double b = oeffnung ? zahl("oebr") : zahl("fb") / 100;
    const double h = oeffnung ? zahl("oeho") : zahl("fh") / 100;
    // A window without an extent could never be laid onto a face.
    if (!(b > 0) || !(h > 0) || !std::isfinite(b) || !std::isfinite(h)) {
        JournalMessageDlg(Translate(QStringLiteral("Breite und Höhe müssen größer als 0 sein.")),
                          TMsgDlgType::mtError, mbOK);
        return nullptr;
    }
    const std::vector<RPunkt> ecken = TDachFenster::Rechteckecken(b, h);
    std::unique_ptr<TDachFenster> g;
    if (oeffnung) {
        auto o = std::make_unique<TDachOeffnung>();
        o->CreateFromPunkte(ecken);
        auto* name = blatt->findChild<QLineEdit*>(QStringLiteral("oena"));
        o->Name = name ? name->text() : QString();
        g = std::move(o);
    } else {
        g = std::make_unique<TDachFenster>();
        g->CreateFromPunkte(ecken);
        g->Name = Eingabeseiten->Fensterseite() ? Eingabeseiten->Fensterseite()->Fenstername() : QString();
    }
    // The page's values, as a house keeps its own.
    g->WerteArray = oeffnung ? std::vector<double>{zahl("oebr"), zahl("oeho")}
                             : std::vector<double>{zahl("fb"), zahl("fh"), zahl("fqm")};
    return g;
}

void TMassen::NachEinfuegen(TDach* neu)
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    // Only the intersection cuts a window's opening; the opened file is
    // intersected, so a refresh alone would give another LV until then.
    if (projekt->SchneideModus != 0)
        projekt->Refresh();
    else
        projekt->VerschneidenNachEinfuegen(neu);
    RinnenNachSchnitt();
}

void TMassen::SpeedButton22Click(QObject* sender)
{
    // A build, placing or cut that fails takes the insertion back.
    BefehlSchutz(Translate(QStringLiteral("Haus in das Projekt übernehmen")), [&] { einfuegen(sender); });
}

void TMassen::einfuegen(QObject* sender)
{
    RememberInputPage();
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt || !Eingabeseiten)
        return;
    // The insert buttons take no focus: a field still being typed in is left first.
    Eingabeseiten->FokusfeldVerlassen();
    const int seite = PageControl1->currentIndex();
    if (seite == 25) {
        ManuelleMassenUebernehmen();
        return;
    }
    const bool gaubenSeite = seite >= 13 && seite <= 22;
    const bool fensterSeite = seite == SeiteFenster || seite == SeiteOeffnung;
    std::unique_ptr<TDach> g;
    if (fensterSeite) {
        g = FensterFuerEinfuegen(seite);
    } else if (gaubenSeite) {
        g = Eingabeseiten->Rechner().GaubeFuerEinfuegen(seite, Translate(GaubennameFuerSeite(seite)));
    } else if (IstFlachdachSeite(seite)) {
        g = FlachdachFuerEinfuegen(seite);
    } else if (TStandardDach* vorschau = Eingabeseiten->Rechner().FuerEinfuegenBerechnen(seite)) {
        vorschau->SaveOriginalFlaechen();
        vorschau->Name =
            Translate(GebaeudenameFuerSeite(seite, Eingabeseiten->Rechner().AufschieblingModus(seite) == 1));
        g.reset(static_cast<TDach*>(vorschau->Clone()));
    }
    if (!g)
        return; // refused value or failed build: nothing goes in
    const bool mitPlatzierung = sender && (sender == SpeedButton22 || sender == SpeedButton125);
    const bool bearbeitet = BearbeitetesGebaeude && projekt->IndexOf(BearbeitetesGebaeude) >= 0;
    if (auto* gaube = dynamic_cast<TGaube*>(g.get()); gaube && mitPlatzierung && FVorschauProjekt && !bearbeitet) {
        // Where the last "place only" click put it, fitted to the roof as
        // that click fitted it.
        TGaubenKlick klick = GaubeAnGemerkteStelle(*gaube, *projekt);
        if (!klick.Gesetzt) {
            if (klick.Fehlend > 0)
                JournalMessageDlg(GaubeAbgelehntText(klick.Fehlend, klick.Kanten), TMsgDlgType::mtWarning, mbOK);
            else if (klick.Ausserhalb > 0)
                JournalMessageDlg(GaubeAusserhalbText(), TMsgDlgType::mtWarning, mbOK);
            else
                JournalMessageDlg(Translate(QString::fromUtf8("Die angeklickte Dachfläche gibt es nicht mehr. Bitte "
                                                              "klicke die Dachfläche in der Vorschau noch einmal an.")),
                                  TMsgDlgType::mtWarning, mbOK);
            return;
        }
        std::unique_ptr<TDach> gesetzt(static_cast<TDach*>(klick.Gaube->Clone()));
        gesetzt->Name = g->Name;
        g = std::move(gesetzt);
    }
    const bool istGaube = dynamic_cast<TGaube*>(g.get()) != nullptr;
    // Nothing may point at the clone and the gutter runs go; the insertion's
    // own intersection or refresh below is the only one (the tree's nodes
    // must not outlive the edges that refresh frees).
    VerweiseLoesen(g.get());
    projekt->LoescheRinnen();
    InspektorLeeren();
    g->FreeTempData();
    projekt->VerlegeParameterAusEindeckung(g.get());

    auto zurZeichnung = [this, projekt](TDach* neu) {
        PageControl1->setCurrentWidget(Testvyk);
        PageControl2->setCurrentIndex(0);
        projekt->SetSelected(false);
        neu->SetSelected(true);
    };

    if (bearbeitet) {
        TDach* alt = BearbeitetesGebaeude;
        SaveForUndo(Format(Translate(QStringLiteral("%s bearbeiten")), {alt->Name}));
        TFlaeche* fa = ErsteFlaeche(*alt);
        TFlaeche* fg = ErsteFlaeche(*g);
        if (fa && fg)
            g->DrehenGradUmUrsprung(0, 0, fa->Gamma - fg->Gamma);
        const RPunkt pa = Bezugspunkt(*alt);
        const RPunkt pg = Bezugspunkt(*g);
        g->Verschieben(pa.X - pg.X, pa.Y - pg.Y, pa.Z - pg.Z);
        // A dormer built anew is fitted to the roof where the old one stood.
        if (auto* gaube = dynamic_cast<TGaube*>(g.get()))
            gaube->PlatziereAnOrt();
        g->Name = alt->Name;
        const int index = projekt->IndexOf(alt);
        TDach* neu = g.release();
        projekt->Insert(index, neu);
        projekt->ErsetzeImVerschnittstand(alt, neu);
        BearbeitetesGebaeude = nullptr;
        // The tree's nodes and the window's references must not outlive it.
        // Out of the project first: the redraw of the removal rebuilds the
        // tree, which must not show the building freed right after.
        InspektorLeeren();
        projekt->Extract(alt);
        OnObjektEntfernt(alt);
        delete alt;
        VerweiseLoesen(neu);
        projekt->SetModified(true);
        PageControl1->setCurrentWidget(Testvyk);
        PageControl2->setCurrentIndex(0);
        projekt->SetSelected(false);
        projekt->VerschneidenNachAenderung(std::vector<TDach*>{neu});
        neu->SetSelected(true);
        SetupInspektor();
        Draufsicht1Click();
        Redraw(sender, true);
        return;
    }
    BearbeitetesGebaeude = nullptr;

    if (mitPlatzierung) {
        if (istGaube && FVorschauProjekt) {
            // Placed above, where the last "place only" click put it.
        } else if (HatObjekte(*projekt) && istGaube) {
            // Beside the buildings, to be moved onto a roof from there.
            RPunkt gMin, gMax, pMin, pMax;
            InitMinMax(gMin, gMax);
            InitMinMax(pMin, pMax);
            g->GetMinMax(gMin, gMax);
            projekt->GetMinMax(pMin, pMax);
            g->Verschieben(std::abs(gMin.X) + pMax.X + 1, 0, 0);
        } else if (HatObjekte(*projekt)) {
            TGebaeudePlatzierung dialog(QApplication::activeWindow());
            if (!dialog.Execute(*g, projekt)) {
                // Cancel: nothing inserted, no undo step; the tree emptied above comes back.
                SetupInspektor();
                return;
            }
            const double x = dialog.WertX();
            const double y = dialog.WertY();
            g->Verschieben(x, y, 0);
            g->DrehenGrad(RPunkt{x, y, 0}, 0, 0, dialog.WertGamma());
            if (auto* kamin = dynamic_cast<TKamin*>(g.get()))
                kamin->PlaceOnDach();
            else if (auto* fenster = dynamic_cast<TDachFenster*>(g.get()))
                fenster->PlaceOnDachflaeche();
        } else if (AzimutBox && AzimutBox->isVisible()) {
            // The first building takes the compass direction the drawing shows.
            g->DrehenGrad(Bezugspunkt(*g), 0, 0, -SichtGamma);
            SichtGamma = 0;
        }
    }
    if (gaubenSeite || fensterSeite) {
        // PV elements in the way go only when the user says so.
        if (const int n = CountPVElementeImBereich(g.get(), false, projekt); n > 0) {
            const QString frage = Format(Translate(QStringLiteral("An dieser Stelle liegen %d PV-Elemente.")), {n})
                                  + QStringLiteral("\r") + Translate(QStringLiteral("Sollen die betroffenen PV-Elemente gelöscht werden?"))
                                  + QStringLiteral("\r\r") + Translate(QStringLiteral("Ja: PV-Elemente löschen und setzen.  Nein: nicht setzen."));
            if (JournalMessageDlg(frage, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) {
                VorschauVerwerfen();
                SetupInspektor();
                return; // nothing inserted, no undo step
            }
        }
    }
    // The undo step only once the object really goes in.
    if (mitPlatzierung)
        SaveForUndo(Format(Translate(QStringLiteral("%s dem Projekt hinzufügen")), {g->Name}));
    if (gaubenSeite || fensterSeite)
        CountPVElementeImBereich(g.get(), true, projekt);
    // Only the intersection cuts a dormer, a window or an opening into its face.
    if (gaubenSeite || fensterSeite) {
        const QString name = !g->Name.isEmpty()              ? g->Name
                             : seite == SeiteOeffnung ? Translate(QStringLiteral("Dachöffnung"))
                                                      : Translate(QStringLiteral("Dachfenster"));
        if (AskAutoVerschneidenEin(Format(Translate(QStringLiteral("%s wird gesetzt.")), {name}), projekt, fensterSeite))
            AutoVerschneidenEin();
    }

    TDach* neu = g.release();
    projekt->Add(neu);
    projekt->SetModified(true);
    // Only the first building takes the compass direction.
    AzimutBoxAbgleichen();
    if (gaubenSeite)
        VorschauVerwerfen();
    if (!EinrichtenLaeuft) {
        Einstellungen1Click();
        SymbolLeistenAnsichtClick(nullptr);
    }
    NachEinfuegen(neu);
    zurZeichnung(neu);
    if (mitPlatzierung)
        SetupInspektor();
    Draufsicht1Click();
    Redraw(sender, true);
    // A window or an opening is no further building: it is cut into its face.
    if (ObjektAnzahl(*projekt) > 1 && !fensterSeite)
        ZeigeVerschneidungsHinweis();
}

// --- "Eigenschaften Standardbauten" ------------------------------------------------------

QList<QWidget*> TMassen::Palettenseiten()
{
    return {TabSheet3, TabSheet4, TabSheet14};
}

void TMassen::ZeigePalettenseite(QWidget* seite)
{
    PageControl2->setCurrentWidget(seite);
}

QWidget* TMassen::AktiveEingabeseite()
{
    return PageControl1->currentWidget();
}

void TMassen::SetzeBearbeitetesGebaeude(TDach* dach)
{
    BearbeitetesGebaeude = dach;
}

bool TMassen::RufeExitHandler(QWidget* control)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit || !Eingabeseiten)
        return false;
    const TEingabeFeldDef* feld = FindeEingabeFeld(edit->objectName());
    if (!feld || !*feld->Verlassen)
        return false;
    Eingabeseiten->Rechner().Verlassen(edit->objectName());
    return true;
}

QAbstractButton* TMassen::Typknopf(int typnummer, QWidget** palettenseite)
{
    // The house pages' buttons carry their page, not their type number, in the name.
    const int seite = SeiteFuerTypnummer(typnummer);
    if (seite < 0)
        return TStandardbautenSeiten::Typknopf(typnummer, palettenseite);
    auto* knopf = TabSheet3->findChild<QAbstractButton*>(QStringLiteral("Dachtyp%1").arg(seite));
    if (knopf && palettenseite)
        *palettenseite = TabSheet3;
    return knopf;
}
