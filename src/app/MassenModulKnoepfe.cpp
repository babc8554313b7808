// The covering feature buttons: PV/solar placement, panel layout, slate
// covering and the covering display, made once at first show and kept for
// the run; and the start of a covering module for its roof layer.
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "cad/cadtypes.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "project/ProjektService.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <cmath>
#include <numbers>

// All four pointers are null until UpdateCoveringFeatureButtons makes the buttons, and turn null
// again when a button is destroyed. The group box passed as parent owns the button, so code that
// reads a pointer tests it first and deletes nothing.
TSpeedButton* PVKnopf = nullptr;
TSpeedButton* ScharenKnopf = nullptr;
TSpeedButton* SchieferKnopf = nullptr;
TSpeedButton* EindeckungKnopf = nullptr;

namespace {

QImage LeeresGlyph()
{
    QImage bild(20, 20, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the glyphs paint just part of the 20 x 20 area, so
    // the rest has to be made transparent first.
    bild.fill(Qt::transparent);
    return bild;
}

} // namespace

QImage SonnenGlyph()
{
    QImage bild = LeeresGlyph();
    {
        // The inner block ends the canvas before the image is returned, so no painter is still
        // active on it.
        QPainterCanvas c(&bild);
        c.Pen.Color = RGBToColor(255, 165, 0);
        c.Pen.Width = 2;
        for (int k = 0; k < 8; ++k) {
            // Eight rays stand 45 degrees apart around (10, 10), from radius 5 to radius 9. For k
            // = 1 the offsets 3.54 and 6.36 give a line from (14, 14) to (16, 16); for k = 0 it
            // runs from (15, 10) to (19, 10), the last column of the image.
            const double w = k * std::numbers::pi / 4;
            c.Line(int(std::lround(10 + 5 * std::cos(w))), int(std::lround(10 + 5 * std::sin(w))),
                   int(std::lround(10 + 9 * std::cos(w))), int(std::lround(10 + 9 * std::sin(w))));
        }
        c.Pen.Width = 1;
        c.Brush.Color = RGBToColor(255, 255, 0);
        c.Brush.Style = bsSolid;
        // Drawn after the rays, so that the disc covers their inner ends.
        c.Ellipse(5, 5, 16, 16);
    }
    return bild;
}

QImage EindeckungGlyph()
{
    QImage bild = LeeresGlyph();
    {
        QPainterCanvas c(&bild);
        c.Pen.Color = RGBToColor(184, 80, 48);
        c.Pen.Width = 1;
        c.Brush.Color = RGBToColor(144, 56, 32);
        c.Brush.Style = bsSolid;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
                // Odd rows move two pixels left to give the staggered bond: row 1 starts at x =
                // -2, and its first tile is cut by the image edge. Rows are 6 apart but 7 high, so
                // row 1 (from y = 8) overlaps the lower edge of row 0 (to y = 9).
                const int x = 5 * j - 2 * (i % 2);
                c.RoundRect(x + 1, 6 * i + 2, x + 6, 6 * i + 9, 3, 3);
            }
    }
    return bild;
}

bool SolarModusAktiv()
{
    // The visibility is asked relative to the parent, so a hidden bar or window further up does
    // not end the mode; hiding the button itself does. Before the button exists the answer is
    // false.
    return PVKnopf && PVKnopf->isVisibleTo(PVKnopf->parentWidget()) && PVKnopf->isChecked();
}

// Looks through the project's covering layers for the first one whose built-in processor is named
// modul, and runs it. True means that the processor was started; before each return of false the
// user has been told why. The text in anzeige is put into the messages, while fehlt is shown
// unchanged when no layer matches.
bool RunProzessorFuerDachort(const QString& modul, const QString& anzeige, const QString& fehlt)
{
    TProjekt* projekt = AktuellesProjekt;
    bool hatDach = false;
    for (int i = 0; projekt && i < projekt->Count() && !hatDach; ++i)
        hatDach = dynamic_cast<TDach*>(projekt->Child(i));
    TCADBase* nummern = projekt ? projekt->GetNummerierungsliste(0) : nullptr;
    // Either a roof object or a non-empty numbering list 0 is enough to go on. The null project is
    // tested here too, so the code below may use projekt freely.
    if (!projekt || (!hatDach && !(nummern && nummern->Count() > 0))) {
        JournalMessageDlg(Format(TranslateFormat(QStringLiteral("Bitte zuerst ein Dach konstruieren - die %s arbeitet auf den "
                                                                "Dachflächen.")),
                                 {anzeige}),
                          TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    TCADBase* schichten = projekt->NeueindeckungSchichten.get();
    for (int i = 0; schichten && i < schichten->Count(); ++i) {
        auto* schicht = dynamic_cast<TVubSchicht*>(schichten->Items(i));
        if (!schicht)
            continue;
        // The way goes from the layer file to the processor name and on to the built-in entry. A
        // layer without such an entry, or with another module's, is passed over, and the search
        // goes on.
        const TEingebauterProzessor* p = FindEingebauterProzessor(FindProzessorDll(schicht->GetSchichtDatei()));
        if (!p || p->Name.compare(modul, Qt::CaseInsensitive) != 0)
            continue;
        // The module is there, its window comes with a later version.
        if (!p->Run || (p->HatFenster && !p->HatFenster())) {
            JournalMessageDlg(Format(TranslateFormat(QStringLiteral("Die %s ist in dieser Programmversion noch nicht "
                                                                    "verfügbar.")),
                                     {anzeige}),
                              TMsgDlgType::mtInformation, mbOK);
            return false;
        }
        {
            // The detail view's overview stays on top of every window: not
            // over the module's drawing while it is open.
            const QPointer<QWidget> uebersicht = Massen ? Massen->FDetailInfoFenster : nullptr;
            // Remembered so that an overview the user had closed is not opened afterwards.
            const bool gezeigt = uebersicht && uebersicht->isVisible();
            if (gezeigt)
                uebersicht->hide();
            // The guard also runs when the processor throws. The main window and its overview may
            // be gone or replaced by then, so the window is shown again only if it still exists
            // and is still the current one.
            const auto zurueck = qScopeGuard([&] {
                if (gezeigt && uebersicht && Massen && Massen->FDetailInfoFenster == uebersicht)
                    uebersicht->show();
            });
            RunSchichtProzessor(*schicht);
        }
        return true;
    }
    JournalMessageDlg(fehlt, TMsgDlgType::mtInformation, mbOK);
    return false;
}

// May be called again at any time: the setup of a button runs only in the call that creates it,
// and a destroyed button is made anew by the next call. Without that gate a second call would
// connect clicked twice, and one click would act twice.
void TMassen::UpdateCoveringFeatureButtons()
{
    // Returns true only when it has just made the button. The parameter is a reference to the
    // global pointer, so the destroyed handler clears that global long after this call has ended.
    auto knopf = [](TSpeedButton*& b, QWidget* gruppe, const char* name, const QString& hint) {
        if (b)
            return false;
        b = new TSpeedButton(gruppe);
        // Kept for the run of the window that owns it.
        QObject::connect(b, &QObject::destroyed, [&b] { b = nullptr; });
        b->setObjectName(QLatin1String(name));
        b->resize(25, 25); // unscaled; the bar level scales it as the others
        b->SetHint(hint);
        return true;
    };
    if (knopf(PVKnopf, gbAllgemein, "PVSolarKnopf",
              Translate(QStringLiteral("PV-/Solarbelegung: Sperrflächen und Module platzieren ein- oder ausblenden")))) {
        PVKnopf->setCheckable(true);
        PVKnopf->SetGlyph(SonnenGlyph());
        // The button is checkable, so an is its new state. The group box is switched before the
        // bars are updated, so that the update meets the new visibility.
        connect(PVKnopf, &QToolButton::clicked, this, [this](bool an) {
            gbLukrasolar->setVisible(an);
            SymbolLeistenAnsichtClick(nullptr);
        });
    }
    if (knopf(ScharenKnopf, gbAllgemein, "SchareneinteilungKnopf",
              Translate(QStringLiteral("Schareneinteilung für die Metalldeckung")))) {
        QImage icon;
        if (LoadSchareneinteilungIcon(icon))
            ScharenKnopf->SetGlyph(icon);
        // The result can be ignored, because RunProzessorFuerDachort has already shown its own
        // message when nothing was started.
        connect(ScharenKnopf, &QToolButton::clicked, this, [] {
            RunProzessorFuerDachort(
                QStringLiteral("Metalldeckung"), Translate(QStringLiteral("Schareneinteilung")),
                Translate(QStringLiteral("Für die Schareneinteilung bitte zuerst in den Projektoptionen unter "
                                         "Dachschichtaufbau eine Metalldeckung (profilierte Metalldachsysteme) wählen.")));
        });
    }
    if (knopf(SchieferKnopf, gbAllgemein, "SchieferKnopf",
              Translate(QStringLiteral("Schieferdeckung (Vudureredi): Deckart je Dachfläche festlegen")))) {
        const QString bild =
            QDir(BaseFolder).filePath(QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Schiefer/Vudureredi/proc.bmp"));
        QImage glyph;
        // A missing file and an unreadable picture both lead to the letter, so the button never
        // stays blank.
        if (QFileInfo::exists(bild) && glyph.load(bild))
            SchieferKnopf->SetGlyph(glyph);
        else
            SchieferKnopf->setText(QStringLiteral("S"));
        connect(SchieferKnopf, &QToolButton::clicked, this, [] {
            RunProzessorFuerDachort(
                QStringLiteral("Vudureredi"), Translate(QStringLiteral("Schieferdeckung")),
                Translate(QStringLiteral("Für die Schieferdeckung bitte zuerst in den Projektoptionen unter "
                                         "Dachschichtaufbau eine Schieferdeckung (Schiefer, Vudureredi: Altdeutsch, "
                                         "Universal, Schuppen, Rechteck oder Spitzwinkel) wählen.")));
        });
    }
    if (knopf(EindeckungKnopf, gbAnsicht, "EindeckungZeigenKnopf",
              Translate(QStringLiteral("Eindeckung zeigen: Dachflächen mit den Ziegeln der gewählten Eindeckung "
                                       "darstellen")))) {
        EindeckungKnopf->setCheckable(true);
        EindeckungKnopf->SetGlyph(EindeckungGlyph());
        connect(EindeckungKnopf, &QToolButton::clicked, this, [this](bool an) {
            // The flag is set before the redraw, which would otherwise still run with the old
            // state.
            EindeckungAnzeigen = an;
            NeuZeichnenClick();
        });
    }
    // Qt leaves a child hidden when it is added to a parent that is already shown, so new buttons
    // need this explicit step. No pointer is null here, as the four calls above have filled them.
    for (TSpeedButton* b : {PVKnopf, ScharenKnopf, SchieferKnopf, EindeckungKnopf})
        b->setVisible(true);
}
