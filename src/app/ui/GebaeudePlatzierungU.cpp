#include "app/ui/GebaeudePlatzierungU.h"

#include "building/Dachfenster.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/HintDlgs.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

std::function<int(TGebaeudePlatzierung&)> GebaeudePlatzierungExecHook;
std::function<void(const QString& schluessel, const QString& text)> GebaeudePlatzierungHinweisHook;

namespace {
constexpr int HilfeKontext = 2100101;

// What is placed: a building stands beside the others, a roof window, an
// opening or a chimney goes onto a roof face. One place for the caption,
// the hint of the first entry into X and the kind of proposal; the hint
// speaks of what is placed: a roof window or an opening goes into the roof
// face under its lower left corner, a chimney through the face under it, a
// building stands by its wall corner.
struct Platzierungsart {
    const char* Titel;
    const char* Hinweis;
    bool AufDachflaeche;
};

Platzierungsart artVon(const TCADBase* objekt)
{
    if (dynamic_cast<const TDachOeffnung*>(objekt))
        return {"Dachöffnung Platzierung",
                "Du kennst die Lage dieser Dachöffnung?\rDann gib hier ein, wie weit ihre untere linke Ecke, von oben "
                "gesehen,\rvom Nullpunkt des Projekts entfernt ist (X und Y in Metern).\rDie Öffnung wird dann in die "
                "Dachfläche gesetzt, über der dieser Punkt liegt.",
                true};
    if (dynamic_cast<const TDachFenster*>(objekt) || dynamic_cast<const TDachfensterKombination*>(objekt))
        return {"Dachfenster Platzierung",
                "Du kennst die Lage dieses Dachfensters?\rDann gib hier ein, wie weit seine untere linke Ecke, von oben "
                "gesehen,\rvom Nullpunkt des Projekts entfernt ist (X und Y in Metern).\rDas Dachfenster wird dann in "
                "die Dachfläche gesetzt, über der dieser Punkt liegt.",
                true};
    if (dynamic_cast<const TKamin*>(objekt))
        return {"Kamin Platzierung",
                "Du kennst die Lage dieses Kamins?\rDann gib hier ein, wie weit sein Bezugspunkt, von oben gesehen,\rvom "
                "Nullpunkt des Projekts entfernt ist (X und Y in Metern).\rDer Kamin wird dann durch die Dachfläche "
                "gesetzt, über der dieser Punkt liegt.",
                true};
    return {"Gebäude Platzierung",
            "Du kennst die Lage dieses Gebäudes, zum Beispiel aus dem Lageplan?\rDann gib hier ein, wie weit sein "
            "Bezugspunkt (normalerweise die untere\rlinke Wandecke) vom Nullpunkt des Projekts entfernt ist (X und Y in "
            "Metern).\rDas Gebäude steht dann direkt an der richtigen Stelle.",
            false};
}

// The middle of the largest roof face of the project's buildings, on the
// face; none without one.
std::optional<RPunkt> mitteDerGroesstenDachflaeche(TCADBase& projekt)
{
    TFlaeche* groesste = nullptr;
    for (int i = 0; i < projekt.Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(projekt.Child(i));
        if (!dach || artVon(dach).AufDachflaeche)
            continue;
        for (TFlaeche* f : FlaechenIn(*dach))
            if (f->Typ == ftDach && f->UnterTyp == itNone && f->Count() >= 3
                && (!groesste || f->GetGrundflaeche() > groesste->GetGrundflaeche()))
                groesste = f;
    }
    if (!groesste)
        return std::nullopt;
    RPunkt mitte;
    groesste->GetSchwerpunkt(mitte);
    return groesste->PunktInFlaeche(mitte, false) ? mitte : groesste->GetInnenpunkt();
}

template <class W>
W* benannt(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

TGebaeudePlatzierung::TGebaeudePlatzierung(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("GebaeudePlatzierung"));
    setWindowTitle(QStringLiteral("Gebäude Platzierung"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* gruppe = benannt(new QGroupBox(QStringLiteral("Plazierung "), this), "GroupBox1");
    auto* form = new QFormLayout(gruppe);
    X = benannt(new QLineEdit(gruppe), "X");
    Y = benannt(new QLineEdit(gruppe), "Y");
    Gamma = benannt(new QLineEdit(QStringLiteral("0"), gruppe), "Gamma");
    form->addRow(QStringLiteral("Waagerecht (X) in m"), X);
    form->addRow(QStringLiteral("Senkrecht (Y) in m"), Y);
    form->addRow(QStringLiteral("Drehwinkel (im Uhrzeigersinn.) in °"), Gamma);
    haupt->addWidget(gruppe);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtn1 = benannt(new TBitBtn(bkOK, this), "BitBtn1");
    BitBtn2 = benannt(new TBitBtn(bkCancel, this), "BitBtn2");
    BitBtn3 = benannt(new TBitBtn(bkHelp, this), "BitBtn3");
    BitBtn3->SetHelpContext(HilfeKontext);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    haupt->addLayout(knoepfe);
    InitBitBtns(this);
    X->installEventFilter(this);
}

TGebaeudePlatzierung::~TGebaeudePlatzierung() = default;

bool TGebaeudePlatzierung::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == X && event->type() == QEvent::FocusIn)
        XEnter();
    return TNoxBaseForm::eventFilter(watched, event);
}

void TGebaeudePlatzierung::XEnter()
{
    if (m_xEintritte++ > 0)
        return;
    // What goes onto a roof face has a hint of its own: one put away for
    // buildings does not hide it.
    const Platzierungsart art = artVon(m_objekt);
    const QString schluessel = art.AufDachflaeche ? QStringLiteral("Fenster Dachelement platzieren")
                                                  : QStringLiteral("Fenster Gebäude platzieren");
    const QString text = Translate(QString::fromUtf8(art.Hinweis));
    if (GebaeudePlatzierungHinweisHook)
        GebaeudePlatzierungHinweisHook(schluessel, text);
    else
        ShowHintMessage(Translate(schluessel), text, HilfeKontext);
}

void TGebaeudePlatzierung::Vorschlagen(TCADBase& gebaeude, TCADBase* projekt)
{
    X->setText(Format(QStringLiteral("%.3f"), {0.0}));
    Y->setText(X->text());
    if (Gamma->text().isEmpty())
        Gamma->setText(X->text());
    if (!projekt)
        return;
    RPunkt pmin, pmax, gmin, gmax;
    InitMinMax(pmin, pmax);
    projekt->GetMinMax(pmin, pmax);
    InitMinMax(gmin, gmax);
    gebaeude.GetMinMax(gmin, gmax);
    // What goes onto a roof face is proposed on one, its middle over the face's.
    if (artVon(&gebaeude).AufDachflaeche)
        if (const std::optional<RPunkt> mitte = mitteDerGroesstenDachflaeche(*projekt)) {
            const RPunkt eigene = gmin.X > gmax.X ? RPunkt{} : CalcMitte(gmin, gmax);
            X->setText(Format(QStringLiteral("%.3f"), {mitte->X - eigene.X}));
            Y->setText(Format(QStringLiteral("%.3f"), {mitte->Y - eigene.Y}));
            return;
        }
    // A box that nothing widened is still the empty one of InitMinMax: an
    // empty project proposes 0, a building without extent its own origin.
    if (pmin.X > pmax.X)
        return;
    const double links = gmin.X > gmax.X ? 0.0 : gmin.X;
    X->setText(Format(QStringLiteral("%.3f"), {std::fabs(links) + pmax.X + 1.0}));
}

double TGebaeudePlatzierung::WertX() const { return StrToFloatAny(X->text()); }
double TGebaeudePlatzierung::WertY() const { return StrToFloatAny(Y->text()); }
double TGebaeudePlatzierung::WertGamma() const { return StrToFloatAny(Gamma->text()); }

bool TGebaeudePlatzierung::Execute(TCADBase& gebaeude, TCADBase* projekt)
{
    setWindowTitle(QString::fromUtf8(artVon(&gebaeude).Titel));
    m_objekt = &gebaeude;
    Vorschlagen(gebaeude, projekt);
    const int ergebnis = GebaeudePlatzierungExecHook ? GebaeudePlatzierungExecHook(*this) : exec();
    m_objekt = nullptr;
    return ergebnis == QDialog::Accepted;
}
