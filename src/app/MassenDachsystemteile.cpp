// The buttons of both roof-system bars: a part dialog of one category makes
// a new part, which is put on the detail face and handed to the exact
// placement; and the automatic snow guards on every flagged roof area.
#include "app/MassenSolar.h"
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "cad/Flachdachflaeche.h"
#include "cad/Flaeche.h"
#include "flatroof/ui/dsfddachdurchdringungu.h"
#include "flatroof/ui/dsfdentwaesserungu.h"
#include "flatroof/ui/dsfdlichtkuppelu.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Laufanlage.h"
#include "roofparts/Lichtkuppel.h"
#include "roofparts/ui/dsdachsystemteileu.h"

namespace {

// One button of the bars: name, hint and short caption go to WerkzeugKnopf, and flachdach picks
// the bar it is put on.
struct TKategorie {
    const char* name;
    const char* hint;
    const char* kurz;
    bool flachdach;
};

// By category, the index of the part dialog.
constexpr TKategorie Kategorien[8] = {
    {"SpeedButton85", "Dachbegehung", "DB", false},
    {"SpeedButton86", "Schneesicherung", "SS", false},
    {"SpeedButton88", "Formsteine / Dekorziegel", "FS", false},
    {"SpeedButton89", "Sonstige Dachsystemteile", "So", false},
    {"SpeedButton119", "Dachentwässerung", "EW", true},
    {"SpeedButton120", "Dachdurchdringungen", "DD", true},
    {"SpeedButton121", "Dachfenster / Lichtkuppeln", "LK", true},
    {"SpeedButton122", "Sonstige Dachsystemteile", "So", true},
};

// Parts stand on roof areas only: not on walls, chimney walls or cut-outs.
bool IstDachflaeche(const TFlaeche* f)
{
    // A null pointer gives false, so callers can pass the result of a failed dynamic_cast. The
    // class is tested as well as the type, because a TFehlFlaeche is refused whatever its Typ
    // says.
    return f && !dynamic_cast<const TFehlFlaeche*>(f) && (f->Typ == ftDach || f->Typ == ftFlachdach) &&
           f->GetUnterTyp() != itKamin && f->GetUnterTyp() != itFehl;
}

// Moves a part made at the origin to a point inside the area and turns it
// to the area's eaves direction; it then belongs to the area.
void AufFlaecheSetzen(TDachsystem& teil, TFlaeche& flaeche)
{
    // The shift is the difference of the two points, so it also works for a part that is not at
    // the origin: from (1, 0, 0) to (4, 2, 3) it is (3, 2, 3).
    const RPunkt innen = flaeche.GetInnenpunkt();
    const RPunkt p = teil.GetPosition();
    teil.VerschiebenVektor({innen.X - p.X, innen.Y - p.Y, innen.Z - p.Z});
    // Turned after the move and about the part's new position; about the old one, the turn would
    // swing it away from the inner point.
    teil.DrehenGrad(teil.GetPosition(), 0, 0, flaeche.Gamma);
    teil.Dachflaeche = &flaeche;
}

// Hands a part of a derived class on as a TDachsystem together with its ownership. An empty
// pointer stays empty, which the null test in SpeedButton85Click relies on.
template <class T>
std::unique_ptr<TDachsystem> Teil(std::unique_ptr<T> t)
{
    return std::unique_ptr<TDachsystem>(t.release());
}

} // namespace

// The position in this array is the category number. It has to agree with Kategorien, with the
// array in BuildDachsystemKnoepfe and with the cases in SpeedButton85Click.
std::array<TSpeedButton*, 8> TMassen::DachsystemKnoepfe() const
{
    return {SpeedButton85,  SpeedButton86,  SpeedButton88,  SpeedButton89,
            SpeedButton119, SpeedButton120, SpeedButton121, SpeedButton122};
}

void TMassen::BuildDachsystemKnoepfe()
{
    // Addresses of the members, so that the loop can store each new button in its own field.
    TSpeedButton** knoepfe[8] = {&SpeedButton85,  &SpeedButton86,  &SpeedButton88,  &SpeedButton89,
                                 &SpeedButton119, &SpeedButton120, &SpeedButton121, &SpeedButton122};
    for (int tag = 0; tag < 8; ++tag) {
        const TKategorie& k = Kategorien[tag];
        TSpeedButton* b = WerkzeugKnopf(k.flachdach ? gbDachsystemteileFD : gbDachsystemteile, k.name, QString(),
                                        Translate(QString::fromUtf8(k.hint)), QString::fromLatin1(k.kurz));
        // The eight buttons share one handler, which gets its category back from the button
        // passed; b is captured by value because it ends with the loop pass.
        connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton85Click(b); });
        *knoepfe[tag] = b;
    }
    // Both bars start disabled, as do the two placement buttons made later.
    gbDachsystemteile->SetEnabled(false);
    gbDachsystemteileFD->SetEnabled(false);

    sbAutoSchneesicherung = WerkzeugKnopf(
        gbAllgemein, "sbAutoSchneesicherung", QString(),
        Translate(QStringLiteral("Automatische Generierung der Schneesicherung und Ermittlung durch externe Software")),
        QStringLiteral("AS"));
    sbAutoSchneesicherung->setVisible(Entwicklermodus);
    connect(sbAutoSchneesicherung, &QToolButton::clicked, this, [this] { sbAutoSchneesicherungClick(); });
}

// After the flat-roof bar's feature buttons, which follow its category buttons.
void TMassen::BuildDachsystemPlatzierenKnoepfe()
{
    const QString hint = Translate(QStringLiteral("Dachsystemteile exakt platzieren"));
    SpeedButton124 = WerkzeugKnopf(gbDachsystemteile, "SpeedButton124", QString(), hint, QStringLiteral("XY"));
    SpeedButton123 = WerkzeugKnopf(gbDachsystemteileFD, "SpeedButton123", QString(), hint, QStringLiteral("XY"));
    // Both buttons start the same tool; each passes itself as the sender.
    for (TSpeedButton* b : {SpeedButton123, SpeedButton124}) {
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [this, b] { sbDSMarkierenClick(b); });
    }
}

// With no detail object the cast gives null, and the button of the other bar, SpeedButton124, is
// returned.
QAbstractButton* TMassen::DSPlatzierenKnopf() const
{
    return dynamic_cast<TFlachdachflaeche*>(GetDetailObjekt()) ? SpeedButton123 : SpeedButton124;
}

// Turns a category button into a part: the category's dialog makes it, the area in the detail view
// is checked, the part is set on it and then handed to the exact placement.
void TMassen::SpeedButton85Click(QObject* sender)
{
    const std::array<TSpeedButton*, 8> knoepfe = DachsystemKnoepfe();
    const auto it = std::find(knoepfe.begin(), knoepfe.end(), sender);
    // SpeedButton119, for example, is at index 4 and so opens the drainage dialog; an unknown
    // sender gives -1 and ends in the default case.
    const int tag = it == knoepfe.end() ? -1 : int(it - knoepfe.begin());
    auto* button = qobject_cast<QAbstractButton*>(sender);

    std::unique_ptr<TDachsystem> teil;
    switch (tag) {
    case 0: teil = TdsDachbegehungForm::Instanz().CreatePart(); break;
    case 1: teil = TdsSchneesicherungform::Instanz().CreatePart(); break;
    case 2: teil = TdsFormsteineForm::Instanz().CreatePart(); break;
    case 3: teil = TdsSonstigeForm::Instanz().CreatePart(); break;
    // Lines, overflows and deleting lines go to their own tools there.
    case 4: teil = Teil(EntwaesserungsteilBefehl(*this, button)); break;
    case 5: teil = Teil(TdsfdDachdurchdringungForm::Instanz().CreatePart()); break;
    case 6: teil = Teil(TdsfdLichtkuppelForm::Instanz().CreatePart()); break;
    case 7:
        JournalMessageDlg(Translate(QStringLiteral("Diese Funktion kommt noch - sie ist in Vorbereitung.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    default: return;
    }
    // Without a part nothing has been changed yet, so there is nothing to undo.
    if (!teil)
        return;

    // Checked only after the dialog. On refusal the unique_ptr frees the new part, which is in no
    // list yet.
    auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    if (!IstDachflaeche(flaeche)) {
        // The walkway keeps its own words; every other category names the parts.
        const QString text = tag == 0 ? QStringLiteral("Dachbegehungen können nur Dachflächen zugeordnet werden")
                                      : QStringLiteral("Dachsystemteile können nur Dachflächen zugeordnet werden");
        JournalMessageDlg(Translate(text), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    AufFlaecheSetzen(*teil, *flaeche);
    // Taken after the part is on the area, since AufRasterAusrichten wants the screen point of its
    // present place.
    const QPoint schirm = teil->ToScreen(ZeichenRechteck());
    teil->AufRasterAusrichten(schirm.x(), schirm.y());
    SetupInspektor();
    if (AktuellesProjekt)
        AktuellesProjekt->CacheAlpha = -999; // the view geometry is computed anew
    Redraw(this, false);

    // Ownership goes to the placement tool as a raw pointer. The tool adds the part to the
    // building's list once it is set, or frees it if it ends before that.
    DSNeuesTeilPlatzieren(DSPlatzierenKnopf(), teil.release());
}

// Puts one snow guard on each pitched roof area flagged for it, in every building that has a part
// list. The parts go straight into that list, without the exact placement.
void TMassen::sbAutoSchneesicherungClick()
{
    // The value held after the query decides between TSchneefanggitter and TSchneefangrundholz for
    // the whole run.
    bool gitter = true;
    if (!AutoSchneesicherungAbfragen(gitter, {}))
        return;
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return;
    InspektorLeeren();
    int zaehler = 0;
    const QRect rect = ZeichenRechteck();
    for (int i = 0; i < p->Count(); ++i) {
        // Children of the project that are not buildings give null here and are passed over.
        auto* gebaeude = dynamic_cast<TDach*>(p->Child(i));
        if (!gebaeude || !gebaeude->GetDachsystemteile())
            continue;
        for (int k = 0; k < gebaeude->Count(); ++k) {
            auto* f = dynamic_cast<TFlaeche*>(gebaeude->Child(k));
            if (!f || f->Typ != ftDach || !f->GetSchneesicherung())
                continue;
            // Counts areas found; zero after the loops leads to the warning at the end.
            ++zaehler;
            // Length 0: the part takes the length of its grid row.
            std::unique_ptr<TDachsystem> teil = gitter ? Teil(std::make_unique<TSchneefanggitter>(0.0, 0))
                                                       : Teil(std::make_unique<TSchneefangrundholz>(0.0));
            f->GetVerlegeraster();
            AufFlaecheSetzen(*teil, *f);
            // Kept because teil is empty after release(), while the part is still needed for the
            // alignment.
            TDachsystem* t = teil.get();
            gebaeude->GetDachsystemteile()->Add(teil.release());
            t->Dachflaeche = f;
            const QPoint schirm = t->ToScreen(rect);
            t->AufRasterAusrichten(schirm.x(), schirm.y());
        }
    }
    // Redrawn once after all buildings, not per part.
    NeuZeichnenClick();
    if (zaehler == 0)
        JournalMessageDlg(
            Translate(QStringLiteral("Es wurde keine Dachfläche für die automatische Schneesicherung gefunden!")),
            TMsgDlgType::mtWarning, mbOK);
}
