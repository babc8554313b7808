// What every construction tool shares: the guard around a click, the hand-
// over of a point function's result, the check of coincident points, the
// ends of a picked edge or line and the buttons of the symbol bars.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"

#include <QFont>
#include <QPointF>

#include <algorithm>
#include <QImage>
#include <QPainter>

namespace {

// Runs lauf; an exception (other than the silent abort) is logged with the
// routine's name and told by melden with its message. What lauf changed
// after a snapshot taken since vorher goes with that snapshot.
void geschuetzt(TMassen& form, const QString& routine, const std::function<void()>& lauf, qint32 vorher,
                const std::function<void(const QString& grund, bool zurueck)>& melden)
{
    try {
        lauf();
    } catch (const std::exception& e) {
        const bool abbruch = dynamic_cast<const EAbort*>(&e) != nullptr;
        if (!abbruch)
            WriteLog(routine + QStringLiteral(": ") + ExceptionClassName(e) + QStringLiteral(": ") + ExceptionMessage(e),
                     llFehler);
        const bool zurueck = form.GetUndoIndex() > vorher;
        if (zurueck) {
            form.RestoreUndo();
            // The objects the command collected went with the old project.
            form.FGebaeudeListe.clear();
            form.FMitnahmen.clear();
            form.FGaubenVorher.clear();
        }
        if (!abbruch)
            melden(ExceptionMessage(e), zurueck);
    }
}

} // namespace

void TMassen::WerkzeugSchutz(const char* routine, const std::function<void()>& klick)
{
    geschuetzt(*this, QLatin1String(routine), klick, UndoIndex, [this](const QString& grund, bool zurueck) {
        AppHint(Translate(zurueck ? QStringLiteral("Der Schritt ist fehlgeschlagen und wurde zurückgenommen.")
                                  : QStringLiteral("Der Schritt ist fehlgeschlagen."))
                + QLatin1Char(' ') + grund);
    });
}

void TMassen::BefehlSchutz(const QString& befehl, const std::function<void()>& lauf, std::optional<qint32> undoVorher)
{
    geschuetzt(*this, befehl, lauf, undoVorher.value_or(UndoIndex), [&befehl](const QString& grund, bool zurueck) {
        QString text = Format(Translate(QStringLiteral("\"%s\" ist fehlgeschlagen:")), {befehl}) + QStringLiteral("\r")
                       + grund;
        if (zurueck)
            text += QStringLiteral("\r\r") + Translate(QStringLiteral("Das Projekt ist wieder so, wie es vor dem Befehl war."));
        JournalMessageDlg(text, TMsgDlgType::mtError, mbOK);
    });
}

void TMassen::PunktfunktionLiefert(const RPunkt& p)
{
    // Counted first: the tool below may end itself on the point.
    const bool beenden = FMouseFunctions.Count() > 2;
    const TMouseFunction* funktion = FMouseFunctions.GetTop();
    SetMouseFunctionPunkt(p);
    if (beenden && funktion && FMouseFunctions.GetTop() == funktion)
        PopMouseFunction();
}

void TMassen::PunktWeiterreichen(const TPunktProc& eigene, const RPunkt& p)
{
    // From the function whose point procedure this is, not from the top:
    // a point function above it may be the one that delivered.
    int i = FMouseFunctions.Count() - 1;
    while (i >= 0 && !FMouseFunctions.GetItem(i)->PunktProc.Gleich(eigene))
        --i;
    if (i > 0)
        PunktUnterhalb(i, p);
}

void TMassen::Aufforderung(const QString& text)
{
    // "Title|text": the title at the mouse, the text in the status bar.
    const QString t = Translate(text);
    FAufforderungTitel = GetShortHint(t);
    FAufforderungText = GetLongHint(t);
    Image1->setToolTip(FAufforderungTitel);
    StatusBar1DrawPanel();
}

void TMassen::AnderenKnopfAbloesen(const TMausDownProc& mouseDown, QAbstractButton* knopf)
{
    if (const TMouseFunction* oben = FMouseFunctions.GetTop();
        oben && oben->MouseDown.Gleich(mouseDown) && oben->Button != knopf)
        PopMouseFunction();
}

bool TMassen::WerkzeugOben(const TMausDownProc& mouseDown) const
{
    const TMouseFunction* oben = FMouseFunctions.GetTop();
    return oben && oben->MouseDown.Gleich(mouseDown);
}

bool TMassen::MarkierteOderBeenden(const QString& meldung)
{
    GetMarkierteObjekte(false);
    if (!MarkierteObjekte.empty())
        return true;
    PopMouseFunction();
    JournalMessageDlg(Translate(meldung), TMsgDlgType::mtInformation, mbOK);
    return false;
}

bool TMassen::PunkteVerschieden(const RPunkt& a, const RPunkt& b, bool nurGrundriss)
{
    const bool gleich = IsEqual(a.X, b.X) && IsEqual(a.Y, b.Y) && (nurGrundriss || IsEqual(a.Z, b.Z));
    if (gleich)
        JournalMessageDlg(
            Translate(QStringLiteral("Die beteiligten Punkte können nicht gleich sein oder übereinander liegen!")),
            TMsgDlgType::mtInformation, mbOK);
    return !gleich;
}

TSpeedButton* TMassen::WerkzeugKnopf(QWidget* leiste, const char* name, const QString& glyphe, const QString& hint,
                                     const QString& kurz)
{
    auto* b = new TSpeedButton(leiste);
    b->setObjectName(QLatin1String(name));
    b->SetGlyph(WerkzeugGlyphe(glyphe, kurz));
    b->SetHint(hint);
    return b;
}

QImage WerkzeugGlyphe(const QString& cursor, const QString& kurz)
{
    // The tool's cursor picture at button size where there is one.
    const QImage bild(QStringLiteral(":/cursors/") + cursor + QStringLiteral(".xpm"));
    if (!cursor.isEmpty() && !bild.isNull())
        return bild.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Else the tool's short sign on 16 x 16 pixels.
    QImage glyphe(16, 16, QImage::Format_ARGB32);
    glyphe.fill(Qt::transparent);
    QPainter p(&glyphe);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kurz.size() > 2 ? 7 : 10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(glyphe.rect(), Qt::AlignCenter, kurz);
    return glyphe;
}

bool TMassen::Linienenden(TCADBase* objekt, RPunkt& a, RPunkt& b, bool auchDetailpunkt, QPoint maus)
{
    if (auto* kante = dynamic_cast<TKante*>(objekt)) {
        if (!kante->StartPunkt || !kante->EndPunkt)
            return false;
        a = kante->StartPunkt->GetPosition();
        b = kante->EndPunkt->GetPosition();
        return true;
    }
    if (auto* linie = dynamic_cast<TLinie*>(objekt)) {
        if (!linie->Anfang || !linie->Ende)
            return false;
        a = linie->Anfang->GetPosition();
        b = linie->Ende->GetPosition();
        return true;
    }
    auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    if (!auchDetailpunkt || !objekt || !flaeche || !DetailansichtAktiv)
        return false;
    if (TCADBase* polylinie = PolylinieVon(*flaeche, objekt))
        return PolylinienStueck(*polylinie, dynamic_cast<TPunkt*>(objekt), maus, a, b);
    // In the detail view a corner stands for the edge to the next corner.
    auto* ecke = dynamic_cast<TPunkt*>(objekt);
    if (!ecke)
        return false;
    if (flaeche->DetailKante(ecke, a, b))
        return true;
    TFlaeche* kette = flaeche;
    if (kette->IndexOf(ecke) < 0 || kette->Count() < 2)
        return false;
    auto* nach = dynamic_cast<TPunkt*>(kette->GetNext(ecke));
    if (!nach || nach == ecke)
        return false;
    a = ecke->GetPosition();
    b = nach->GetPosition();
    return true;
}

TCADBase* TMassen::PolylinieVon(TFlaeche& flaeche, TCADBase* objekt)
{
    // The hit is a polyline of the face (or of its flat copy) or one of its corners.
    for (TFlaeche* f : {flaeche.FlachKopie.get(), &flaeche}) {
        if (!f || !f->Polylinien)
            continue;
        for (int i = 0; i < f->Polylinien->Count(); ++i) {
            TCADBase* linie = f->Polylinien->Child(i);
            if (linie && (linie == objekt || linie->IndexOf(objekt) >= 0))
                return linie;
        }
    }
    return nullptr;
}

bool TMassen::PolylinienStueck(TCADBase& polylinie, TPunkt* ecke, QPoint maus, RPunkt& a, RPunkt& b)
{
    const QRect rect = DetailansichtAktiv ? DetailRechteck : ZeichenRechteck();
    std::vector<TPunkt*> punkte;
    for (int i = 0; i < polylinie.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(polylinie.Child(i)))
            punkte.push_back(p);
    const int n = int(punkte.size());
    if (n < 2)
        return false;
    if (!ecke)
        ecke = dynamic_cast<TPunkt*>(polylinie.FindAt(1, rect, maus.x(), maus.y(), TPickExtra{}));
    int von = -1;
    if (ecke) {
        von = int(std::find(punkte.begin(), punkte.end(), ecke) - punkte.begin());
        if (von >= n)
            return false;
        // The line is open: its last corner ends the piece before it.
        von = std::min(von, n - 2);
    } else {
        // Clicked between corners: the piece nearest to the mouse on the screen.
        double best = 1e300;
        for (int i = 0; i + 1 < n; ++i) {
            const QPointF p = punkte[i]->ToScreen(rect), q = punkte[i + 1]->ToScreen(rect);
            const QPointF d = q - p, m = QPointF(maus) - p;
            const double l2 = QPointF::dotProduct(d, d);
            const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(m, d) / l2, 0.0, 1.0) : 0.0;
            const QPointF r = m - d * t;
            if (const double abstand = QPointF::dotProduct(r, r); abstand < best) {
                best = abstand;
                von = i;
            }
        }
    }
    a = punkte[von]->GetPosition();
    b = punkte[von + 1]->GetPosition();
    return true;
}
