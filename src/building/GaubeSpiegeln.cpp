// The dormer's context menu and the mirroring onto the opposite roof face.

#include "building/Gaube.h"

#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/MenuModel.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <cmath>

// Extends a dormer's context menu and builds a copy of the dormer on the roof face across the
// ridge. Spiegeln looks for a face turned by about 180 degrees on the same building and reflects
// the dormer's centre across the ridge in plan. SpiegelVersuch clones and rebuilds the dormer for
// one left distance; Spiegeln repeats that with corrected distances and keeps the closest copy.
// Nothing is added to the project before a copy has won, so the early exits just drop the trial.
std::function<void(TCADBase* obj)> GaubeGeaendertHook;

namespace {

void melde(const char* text, TMsgDlgType art)
{
    JournalMessageDlg(Translate(QString::fromUtf8(text)), art, mbOK);
}

void log(const QString& text)
{
    WriteLog(text, llInfo);
}

struct Plan {
    double x = 0, y = 0;
};

// Averages corners in plan and ignores heights. With alleFlaechen set, the children are walked
// even when liste is itself a face. A corner shared by several faces counts once per face, so
// results compare well between bodies built alike, such as a dormer and its clone. Without corners
// the result is 0/0.
Plan mitteDerEcken(const TCADBase& liste, bool alleFlaechen)
{
    Plan m;
    int n = 0;
    auto nimm = [&](const TFlaeche& f) {
        for (int i = 0; i < f.Count(); ++i)
            if (TPunkt* p = f.Punkt(i)) {
                m.x += p->X;
                m.y += p->Y;
                ++n;
            }
    };
    if (auto* f = dynamic_cast<const TFlaeche*>(&liste); f && !alleFlaechen)
        nimm(*f);
    else
        for (int i = 0; i < liste.Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)))
                nimm(*f);
    if (n > 0) {
        m.x /= n;
        m.y /= n;
    }
    return m;
}

bool lotAuf(const Plan& p, const TFlaeche& f, RPunkt& s)
{
    REbene e;
    f.GetEbene(e);
    return IntersectGeradeEbene(MakeLotrechteGerade({p.x, p.y, 0}), e, s);
}

// Within how many degrees the opposite face must look the other way.
constexpr double GegenflaecheToleranz = 1.0;
// A mirrored dormer this close along the ridge ends the search.
constexpr double SpiegelGenauigkeit = 0.005;
// From this deviation on the user is told to check the left distance.
constexpr double SpiegelWarnung = 0.05;
constexpr int SpiegelVersuche = 4;

} // namespace

// --- context menu ------------------------------------------------------------------------

TPopupMenu* TGaube::GetPopupMenu()
{
    // Has to be read before the inherited call, which may create the menu. On later calls the
    // early return keeps the two entries from being appended again.
    const bool neu = !PopupMenu;
    TPopupMenu* menu = inherited::GetPopupMenu();
    if (!neu)
        return menu;
    m_miFestZuordnen = menu->Items.Add(TranslateDefault(QStringLiteral("C_TGaube_PopUp_EinerDachflaeche_fest_zuordnen_T"),
                                                        QString::fromUtf8("Einer Dachfläche fest zuordnen")),
                                       [this](TMenuItem*) { FestZuordnenClick(); });
    menu->Items.Add(TranslateDefault(QStringLiteral("C_TGaube_PopUp_Gegenseite_spiegeln_T"),
                                     QString::fromUtf8("Auf gegenüberliegende Dachfläche spiegeln")),
                    [this](TMenuItem*) { Spiegeln(); });
    return menu;
}

void TGaube::PopupMenuPopup(TPopupMenu* sender)
{
    inherited::PopupMenuPopup(sender);
    if (m_miFestZuordnen)
        m_miFestZuordnen->Checked = FestZugeordnet;
}

// --- mirroring ---------------------------------------------------------------------------

std::unique_ptr<TGaube> TGaube::SpiegelVersuch(double linkerAbstand, TFlaeche& gegenflaeche,
                                               const RPunkt& spiegelpunkt, std::vector<double>& werte)
{
    std::unique_ptr<TGaube> d(static_cast<TGaube*>(Clone()));
    d->Traufflaeche = &gegenflaeche;
    d->FestZugeordnet = true;
    d->FesteDachflaeche = &gegenflaeche;
    // The clone brings copies of the old geometry along; they are emptied because KalkDach adds
    // its faces and points anew.
    d->Clear();
    d->OriginalFlaechen->Clear();
    d->Sicherungsflaechen->Clear();
    d->Bezugspunkte->Clear();
    // KalkDach takes pointers, so it gets a private copy of the values. The copy is full before
    // the addresses are taken; growing it later would leave them dangling.
    std::vector<double> zellen = werte;
    TWerteArray refs;
    for (double& z : zellen)
        refs.push_back(&z);
    TStandardDachKalkRec ergebnis;
    d->KalkDach(ergebnis, refs, false);
    if (ergebnis.Status != 0)
        return nullptr;
    d->SaveOriginalFlaechen();
    d->BackupOriginalFlaechen();
    // Both must follow KalkDach, because the builds overwrite them from the parameter list: the
    // barrel sets FreiBeweglich from werte[5] and LinkerAbstand from werte[4]. Set earlier, the
    // trial distance would be lost.
    d->FreiBeweglich = false;
    d->LinkerAbstand = linkerAbstand;
    d->Verschieben(spiegelpunkt.X - d->RefPoint->X, spiegelpunkt.Y - d->RefPoint->Y, 0);
    d->Gaubenpunkt->SetPosition(spiegelpunkt);
    d->PlatziereGaube(nullptr, true);
    return d;
}

void TGaube::Spiegeln()
{
    if (!AktuellesProjekt)
        return;
    log(Format(QStringLiteral("SPIEGELN Start %s Werte=%d"), {ClassName(), int(WerteArray.size())}));
    TFlaeche* f = FindTraufflaeche();
    if (!f) {
        melde("Die Dachfläche unter der Gaube wurde nicht gefunden.", TMsgDlgType::mtError);
        return;
    }
    TDach* haus = nullptr;
    for (int i = 0; i < AktuellesProjekt->Count() && !haus; ++i)
        if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)); d && !dynamic_cast<TGaube*>(d)
                                                                         && d->IndexOf(f) >= 0)
            haus = d;
    log(Format(QStringLiteral("SPIEGELN Flaeche gamma %.2f Gebaeude %s"),
               {f->Gamma, haus ? QStringLiteral("True") : QStringLiteral("False")}));
    TFlaeche* o = nullptr;
    if (haus)
        for (int i = 0; i < haus->Count() && !o; ++i) {
            auto* c = dynamic_cast<TFlaeche*>(haus->Child(i));
            if (!c)
                continue;
            log(Format(QStringLiteral("SPIEGELN Kandidat %d typ %d gamma %.2f"), {i, int(c->Typ), c->Gamma}));
            // Full turns are taken off before the comparison with 180. Faces at 10 and 190.4
            // degrees differ by 180.4 and match; 10 and 191.5 do not. The first match in child
            // order wins.
            double diff = std::abs(c->Gamma - f->Gamma);
            while (diff >= 360)
                diff -= 360;
            if (c != f && c->Typ == ftDach && std::abs(diff - 180) < GegenflaecheToleranz)
                o = c;
        }
    if (!o) {
        melde("Es gibt keine gegenüberliegende Dachfläche, auf die die Gaube gespiegelt werden kann.",
              TMsgDlgType::mtInformation);
        return;
    }
    const Plan mf = mitteDerEcken(*f, false), mo = mitteDerEcken(*o, false);
    log(Format(QStringLiteral("SPIEGELN Mitte F %.3f/%.3f G %.3f/%.3f"), {mf.x, mf.y, mo.x, mo.y}));
    const double l = std::hypot(mo.x - mf.x, mo.y - mf.y);
    if (l < 0.001) {
        melde("Die gegenüberliegende Dachfläche liegt nicht gegenüber.", TMsgDlgType::mtError);
        return;
    }
    Plan n{(mo.x - mf.x) / l, (mo.y - mf.y) / l};
    // Keeps the direction from centre to centre: the fallback for n when no ridge line can be
    // formed, and the reference for the sign of the ridge normal.
    const Plan u = n;
    double zmax = -1e300;
    for (int i = 0; i < f->Count(); ++i)
        zmax = std::max(zmax, f->Punkt(i)->Z);
    std::vector<RPunkt> first;
    // Corners within 5 mm of the highest one form the ridge. A face running to a point yields a
    // single corner, and the mirror line then passes through it at right angles to u.
    for (int i = 0; i < f->Count(); ++i)
        if (f->Punkt(i)->Z >= zmax - 0.005)
            first.push_back(f->Punkt(i)->GetPosition());
    const RPunkt r1 = first.empty() ? RPunkt{mf.x, mf.y, 0} : first.front();
    if (first.size() >= 2) {
        const RPunkt r2 = first.back();
        const double lr = std::hypot(r2.X - r1.X, r2.Y - r1.Y);
        if (lr > 0.01) {
            // The ridge direction turned by a quarter is its normal. It replaces the centre
            // direction, because two face centres need not lie square to the ridge. The flip makes
            // it point towards the opposite face.
            n = {-(r2.Y - r1.Y) / lr, (r2.X - r1.X) / lr};
            if (n.x * u.x + n.y * u.y < 0)
                n = {-n.x, -n.y};
        }
    }
    const double c = r1.X * n.x + r1.Y * n.y;
    log(Format(QStringLiteral("SPIEGELN First z %.3f Punkte %d Lage %.3f quer %.3f/%.3f"),
               {zmax, int(first.size()), c, n.x, n.y}));
    const Plan q = mitteDerEcken(*this, true);
    // Reflection moves the centre by twice its distance to the ridge. With the ridge at x = 5, n =
    // 1/0 and the dormer at x = 2, c is 5, k is 6 and the mirrored centre lies at x = 8.
    const double k = 2 * (c - (q.x * n.x + q.y * n.y));
    const Plan m{q.x + k * n.x, q.y + k * n.y};
    log(Format(QStringLiteral("SPIEGELN Gaubenmitte %.3f/%.3f Spiegelpunkt %.3f/%.3f"), {q.x, q.y, m.x, m.y}));
    RPunkt s;
    if (!lotAuf(m, *o, s)) {
        melde("Der Spiegelpunkt liegt nicht auf der gegenüberliegenden Dachfläche.", TMsgDlgType::mtError);
        return;
    }
    std::vector<double> werte = WerteArray;
    std::unique_ptr<TGaube> beste;
    double besterA = LinkerAbstand, besterE = 0, e1 = 0, vorzeichen = 1, a = LinkerAbstand;
    for (int versuch = 1; versuch <= SpiegelVersuche; ++versuch) {
        std::unique_ptr<TGaube> d = SpiegelVersuch(a, *o, s, werte);
        if (!d) {
            log(Format(QStringLiteral("SPIEGELN Versuch %d a=%.3f KalkDach fehlgeschlagen"), {versuch, a}));
            break;
        }
        const Plan cm = mitteDerEcken(*d, true);
        // Signed deviation along the ridge alone, since n turned by a quarter is the ridge
        // direction. The search varies the left distance and does not correct a deviation across
        // the ridge.
        const double e = -n.y * (m.x - cm.x) + n.x * (m.y - cm.y);
        log(Format(QStringLiteral("SPIEGELN Versuch %d a=%.3f Mitte %.3f/%.3f Fehler %.4f Flaechen %d"),
                   {versuch, a, cm.x, cm.y, e, d->Count()}));
        // The second attempt shows which way the left distance acts. With a = 2.00 and e = 0.30 it
        // tries 2.30; if the error grows to 0.60, the sign turns and the third attempt goes from
        // the better 2.00 to 1.70.
        if (versuch == 1)
            e1 = e;
        else if (versuch == 2 && std::abs(e) > std::abs(e1))
            vorzeichen = -1;
        if (!beste || std::abs(e) < std::abs(besterE)) {
            beste = std::move(d);
            besterA = a;
            besterE = e;
        }
        if (std::abs(besterE) < SpiegelGenauigkeit)
            break;
        a = versuch == 1 ? besterA + besterE : besterA + vorzeichen * besterE;
    }
    if (!beste) {
        melde("Die Gaube konnte auf der gegenüberliegenden Dachfläche nicht berechnet werden.", TMsgDlgType::mtError);
        return;
    }
    // The trials ran with FreiBeweglich off. The copy now takes the original's setting and is
    // placed once more with it.
    beste->FreiBeweglich = FreiBeweglich;
    beste->LinkerAbstand = besterA;
    beste->PlatziereGaube(nullptr, true);
    RPunkt unten;
    auto* erster = dynamic_cast<TPunkt*>(beste->Bezugspunkte->Child(0));
    if (erster && lotAuf({erster->X, erster->Y}, *o, unten))
        log(Format(QStringLiteral("SPIEGELN Schluss Bezugspunkte %d, erster z %.3f, Flaeche darunter z %.3f, "
                                  "HoeheUeberDach %.3f"),
                   {beste->Bezugspunkte->Count(), erster->Z, unten.Z, beste->HoeheUeberDach}));
    else
        log(Format(QStringLiteral("SPIEGELN Schluss Bezugspunkte %d (kein Lot auf die Gegenflaeche)"),
                   {beste->Bezugspunkte->Count()}));
    const Plan bm = mitteDerEcken(*beste, true);
    log(Format(QStringLiteral("SPIEGELN Schluss PlatziereGaube Gaubenpunkt %.3f/%.3f Flaechen %d"),
               {bm.x, bm.y, beste->Count()}));
    beste->FestZugeordnet = false;
    beste->FesteDachflaeche = nullptr;
    beste->Traufflaeche = nullptr;
    // Called before Add, so the undo state is taken while the project still lacks the new dormer.
    if (SaveForUndoHook)
        SaveForUndoHook(Translate(QStringLiteral("Gaube spiegeln")));
    AktuellesProjekt->Add(beste.release());
    if (AktuellesProjekt->SchneideModus == 0)
        AktuellesProjekt->Verschneiden();
    else
        AktuellesProjekt->Refresh();
    if (GaubeGeaendertHook)
        GaubeGeaendertHook(this);
    if (std::abs(besterE) >= SpiegelWarnung)
        JournalMessageDlg(Format(Translate(QString::fromUtf8("Die gespiegelte Gaube liegt %.2f m neben der exakten "
                                                              "Spiegelposition. Bitte prüfe den Abstand links.")),
                                 {std::abs(besterE)}),
                          TMsgDlgType::mtWarning, mbOK);
}
