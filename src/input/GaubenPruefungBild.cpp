/*
 * Paints the dormer check into a rectangle and returns the hint text that belongs to it.
 * PaintGaubenPruefung chooses between a split picture, the side view alone, or just a badge over
 * the existing preview. vonLinks and dreiD both follow the same path: get the edge hits, collect
 * the outlines, fit them to the rectangle, draw, and return the number of missing edges, with -1
 * for "not checkable". That number drives both the badge and the sentence from GaubenKantenText,
 * so its three meanings must stay the same everywhere. The quelle strings travel by reference and
 * end up as the second line of the text. dreiD also reads the live click state and sets the global
 * view variables while it draws.
 */
#include "input/GaubenPruefungBild.h"

#include "building/Gaube.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "input/Vorschau.h"
#include "project/GaubenProbe.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const QString Zeilenende = QStringLiteral("\r\n");
const QColor Gruen(0, 128, 0), Blau(0, 0, 255), Rot(255, 0, 0), Grau(128, 128, 128);

// The corners of every area of a container, in model coordinates.
std::vector<std::vector<RPunkt>> flaechenVon(TCADBase& behaelter)
{
    // Only direct children are looked at, and children that are neither areas nor points are
    // skipped by the casts.
    std::vector<std::vector<RPunkt>> flaechen;
    for (int i = 0; i < behaelter.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(behaelter.Child(i))) {
            std::vector<RPunkt> ecken;
            for (int k = 0; k < f->Count(); ++k)
                if (auto* punkt = dynamic_cast<TPunkt*>(f->Child(k)))
                    ecken.push_back(punkt->GetPosition());
            // An area without points is dropped, so an empty result means there are no coordinates
            // at all. dreiD relies on this before it derives a roof face from the extents, which
            // would otherwise still hold their 1e30 start values.
            if (!ecken.empty())
                flaechen.push_back(std::move(ecken));
        }
    return flaechen;
}

void rahmen(QPainter& p, const QRect& r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // A one pixel pen draws the right and lower border just outside the given size, so the
    // rectangle shrinks by one to keep them within r and its clip.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// Meeting edges: dotted blue to the hit and a blue dot; missing edges in red
// with a cross at their end.
void kantenZeichnen(QPainter& p, const TGaubenKantenTrefferArray& treffer,
                    const std::function<QPointF(const RPunkt&)>& bild)
{
    // The caller supplies the projection, which lets the side view and the 3D view share this
    // code. A hit edge gets only the stretch from its end to the hit, while a missed edge is drawn
    // whole from its start, because it has no hit to lead to.
    for (const TGaubenKantenTreffer& t : treffer) {
        const QPointF ende = bild(t.Ende);
        if (t.Getroffen) {
            const QPointF hit = bild(t.Treffer);
            p.setPen(QPen(Blau, 1, Qt::DotLine));
            p.drawLine(ende, hit);
            p.setPen(QPen(Blau, 1));
            p.setBrush(Blau);
            p.drawEllipse(QRectF(hit.x() - 4, hit.y() - 4, 9, 9));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(QPen(Rot, 2));
            p.drawLine(bild(t.Start), ende);
            p.drawLine(ende + QPointF(-5, -5), ende + QPointF(6, 6));
            p.drawLine(ende + QPointF(5, -5), ende + QPointF(-6, 6));
        }
    }
}

// The badge in the top right corner: grey "?", green check or red cross
// with the count.
void status(QPainter& p, const QRect& r, int n)
{
    // QRect::right() would give the last pixel inside the rectangle, so the outer edge is computed
    // by hand. With x 0 and width 400 the badge starts at 374 and ends 6 pixels short of the edge.
    const int rechts = r.x() + r.width(), oben = r.y();
    const QRect feld(rechts - 26, oben + 6, 20, 20);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    if (n < 0) {
        p.setPen(QPen(Grau, 1));
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(feld.adjusted(0, 0, -1, -1));
        p.setPen(Grau);
        p.drawText(feld, Qt::AlignCenter, QStringLiteral("?"));
    } else if (n == 0) {
        p.setPen(QPen(Gruen, 1));
        p.setBrush(Gruen);
        p.drawRect(feld.adjusted(0, 0, -1, -1));
        p.setPen(QPen(Qt::white, 3));
        p.drawPolyline(QPolygonF({QPointF(rechts - 22, oben + 16), QPointF(rechts - 18, oben + 21),
                                  QPointF(rechts - 10, oben + 11)}));
    } else {
        p.setPen(QPen(QColor(128, 0, 0), 1));
        p.setBrush(Rot);
        p.drawRect(feld.adjusted(0, 0, -1, -1));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(QPointF(rechts - 21, oben + 11), QPointF(rechts - 11, oben + 21));
        p.drawLine(QPointF(rechts - 11, oben + 11), QPointF(rechts - 21, oben + 21));
        p.setPen(Rot);
        // The number is measured first and set to the left of the badge, its right end 4 pixels
        // from it, so more digits grow away from the cross.
        const QString zahl = QString::number(n);
        const int breite = p.fontMetrics().horizontalAdvance(zahl);
        p.drawText(QRect(rechts - 30 - breite, feld.y(), breite, feld.height()), Qt::AlignVCenter, zahl);
    }
    // Bold goes off again because titel writes with the same painter straight afterwards.
    f.setBold(false);
    p.setFont(f);
    p.setBrush(Qt::NoBrush);
}

void titel(QPainter& p, const QRect& r, const QString& text)
{
    p.save();
    p.setPen(Grau);
    // A narrow half takes the caption in a smaller font rather than cutting it.
    const int breite = p.fontMetrics().horizontalAdvance(text), platz = r.width() - 8;
    // The font shrinks in proportion to the space, with a floor of 8 pixels or 6 points. A 12
    // pixel font whose caption needs 250 pixels where 200 are free becomes 12 * 200 / 250, cut to
    // 9. pixelSize() is -1 for a font set in points, hence the two branches.
    if (breite > platz && platz > 0) {
        QFont f = p.font();
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(8, f.pixelSize() * platz / breite));
        else
            f.setPointSizeF(std::max(6.0, f.pointSizeF() * platz / breite));
        p.setFont(f);
    }
    // Measured only now, since the font may just have changed. drawText takes the baseline, so the
    // ascent is added to the top of the line, which leaves 3 pixels below the text.
    const int h = p.fontMetrics().height();
    p.drawText(QPoint(r.x() + 4, r.y() + r.height() - 3 - h + p.fontMetrics().ascent()), text);
    p.restore();
}

QString hauptdachQuelle(double neigung, const QString& quelle)
{
    return Format(Translate(QStringLiteral("Hauptdach %.1f° (%s), Lage des Firsts erst beim Platzieren geprüft")),
                  {neigung, quelle});
}

// The side view: the model's Y grows to the left, Z upwards.
int vonLinks(TGaube& gaube, const QRect& r, QPainter& p, QString& quelle)
{
    // Fills quelle as well as returning the pitch. A pitch of 0 or less is not checked and leaves
    // n at -1, and then quelle stays as this call set it.
    const double neigung = GetHauptdachNeigung(quelle);
    TGaubenKantenTrefferArray treffer;
    double tiefe = 0;
    const int n = neigung > 0 ? gaube.GetKantenTrefferNeigung(neigung, treffer, tiefe) : -1;
    if (n >= 0)
        quelle = hauptdachQuelle(neigung, quelle);
    // The white box comes before the early returns, so a view without outlines is still a clean
    // background for badge and caption.
    rahmen(p, r);
    const auto flaechen = flaechenVon(gaube);
    constexpr double gross = 1e30;
    // The range starts inside out. If no corner was added, minY is still greater than maxY and
    // there is nothing to scale.
    double minY = gross, maxY = -gross, minZ = gross, maxZ = -gross;
    auto dazu = [&](double y, double z) {
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
    };
    for (const auto& f : flaechen)
        for (const RPunkt& e : f)
            dazu(e.Y, e.Z);
    if (minY > maxY)
        return n;
    QPointF dach0, dach1;
    if (n >= 0) {
        // The main roof is the line z = y * tan(pitch) + tiefe. At 45 degrees and tiefe -1, y = 2
        // gives z = 1. y0 is taken before the hits widen the range and y1 after, so the line runs
        // 0.5 past the farthest hit on the side of growing Y. Both ends then join the range, or
        // the line would leave the picture.
        const double y0 = minY - 0.5;
        for (const TGaubenKantenTreffer& t : treffer)
            if (t.Getroffen)
                dazu(t.Treffer.Y, t.Treffer.Z);
        const double y1 = maxY + 0.5, t = std::tan(DegToRad(neigung));
        dazu(y0, y0 * t + tiefe);
        dazu(y1, y1 * t + tiefe);
        dach0 = {y0, y0 * t + tiefe};
        dach1 = {y1, y1 * t + tiefe};
    }
    // The smaller scale wins so that angles stay true, with 14 pixels of margin on each side. At
    // 328 by 228 pixels and an extent of 4 by 2.5 the choices are 75 and 80, so 75 is used. The
    // 0.01 keeps a flat extent from dividing by zero.
    const double massstab = std::min((r.width() - 28) / std::max(maxY - minY, 0.01),
                                     (r.height() - 28) / std::max(maxZ - minZ, 0.01));
    // A rectangle of 28 pixels or less in either direction has no room left after the margins.
    if (!(massstab > 0))
        return n;
    const int unten = r.y() + r.height();
    auto bild = [&](double y, double z) {
        // maxY - y mirrors the picture, so the largest Y sits at the left margin. Z is measured up
        // from the lower edge because screen coordinates grow downwards.
        return QPointF(r.x() + 14 + std::round((maxY - y) * massstab), unten - 14 - std::round((z - minZ) * massstab));
    };
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    for (const auto& f : flaechen) {
        QPolygonF umriss;
        for (const RPunkt& e : f)
            umriss << bild(e.Y, e.Z);
        p.drawPolygon(umriss);
    }
    if (n >= 0) {
        p.setPen(QPen(Gruen, 2));
        p.drawLine(bild(dach0.x(), dach0.y()), bild(dach1.x(), dach1.y()));
        kantenZeichnen(p, treffer, [&](const RPunkt& q) { return bild(q.Y, q.Z); });
    }
    return n;
}

// The 3D view in the preview's angles: the trial on the clicked face when
// there is one, else the dormer against an ideal main roof.
int dreiD(TGaube& gaube, const QRect& r, const TVorschauWinkel& w, QPainter& p, QString& quelle)
{
    TGaubenLiveZustand& z = GaubenLive();
    // The trial is brought up to date before its fields are read, since the dormer may have
    // changed after the click.
    if (z.KlickGueltig)
        GaubenProbeAktualisieren(gaube);
    std::vector<std::vector<RPunkt>> flaechen;
    std::vector<RPunkt> dachflaeche;
    TGaubenKantenTrefferArray treffer;
    int n = -1;
    // If one part of the trial is absent or its count is negative, the view falls back to the
    // ideal main roof.
    if (z.KlickGueltig && z.ProbeFlaechen && z.ProbeDachflaeche && z.ProbeFehlend >= 0) {
        flaechen = flaechenVon(*z.ProbeFlaechen);
        for (int k = 0; k < z.ProbeDachflaeche->Count(); ++k)
            if (auto* punkt = dynamic_cast<TPunkt*>(z.ProbeDachflaeche->Child(k)))
                dachflaeche.push_back(punkt->GetPosition());
        treffer = z.ProbeTreffer;
        n = z.ProbeFehlend;
        quelle = Format(Translate(QStringLiteral(
                            "angeklickte Dachfläche %.1f° mit ihrer Begrenzung, Gaube probeweise an der Klickstelle")),
                        {z.ProbeDachflaeche->GetNeigung()});
    } else {
        flaechen = flaechenVon(gaube);
        const double neigung = GetHauptdachNeigung(quelle);
        double tiefe = 0;
        n = neigung > 0 ? gaube.GetKantenTrefferNeigung(neigung, treffer, tiefe) : -1;
        if (n >= 0 && !flaechen.empty()) {
            double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
            for (const auto& f : flaechen)
                for (const RPunkt& e : f) {
                    minX = std::min(minX, e.X), maxX = std::max(maxX, e.X);
                    minY = std::min(minY, e.Y), maxY = std::max(maxY, e.Y);
                }
            // Hits extend the face only towards growing Y, the way the roof rises. The margin of
            // 0.5 is added afterwards so that it also surrounds the hits.
            for (const TGaubenKantenTreffer& t : treffer)
                if (t.Getroffen)
                    maxY = std::max(maxY, t.Treffer.Y);
            minX -= 0.5, maxX += 0.5, minY -= 0.5, maxY += 0.5;
            const double t = std::tan(DegToRad(neigung));
            // The corners run around the rectangle, otherwise the polygon would cross itself. At
            // 45 degrees, tiefe -1 and y from -0.5 to 3, the heights go from -1.5 to 2.
            for (const auto& [x, y] : {std::pair{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}})
                dachflaeche.push_back({x, y, y * t + tiefe});
            quelle = hauptdachQuelle(neigung, quelle);
        }
    }
    std::vector<RPunkt> alle;
    for (const auto& f : flaechen)
        alle.insert(alle.end(), f.begin(), f.end());
    alle.insert(alle.end(), dachflaeche.begin(), dachflaeche.end());
    for (const TGaubenKantenTreffer& t : treffer)
        if (t.Getroffen)
            alle.push_back(t.Treffer);
    rahmen(p, r);
    if (alle.empty())
        return n;
    // The view variables set below are shared with other drawing. The guard has to be a named
    // local so that it lasts until the final projection is done.
    const ViewStateGuard ansicht;
    SichtAlpha = w.Alpha;
    SichtBeta = w.Beta;
    SichtGamma = w.Gamma;
    ZoomFaktor = 1;
    InitMinMax(SichtMin, SichtMax);
    for (const RPunkt& q : alle) {
        SichtMin = {std::min(SichtMin.X, q.X), std::min(SichtMin.Y, q.Y), std::min(SichtMin.Z, q.Z)};
        SichtMax = {std::max(SichtMax.X, q.X), std::max(SichtMax.Y, q.Y), std::max(SichtMax.Z, q.Z)};
    }
    const double e = std::max({SichtMax.X - SichtMin.X, SichtMax.Y - SichtMin.Y, SichtMax.Z - SichtMin.Z});
    // The longest extent fills two thirds of the shorter side, which leaves room for the turned
    // body: 300 pixels and an extent of 4 give 50. A single point has no extent and gets 0 instead
    // of a division by zero.
    DrawFaktor = e > 0 ? std::min(r.width(), r.height()) / e / 1.5 : 0;
    auto bild = [&](const RPunkt& q) { return QPointF(TPunkt(q, true).ToScreen(r)); };
    p.setRenderHint(QPainter::Antialiasing);
    // The filled roof face goes first, as it would cover the dormer's outlines and the edge marks.
    if (dachflaeche.size() > 2) {
        QPolygonF umriss;
        for (const RPunkt& q : dachflaeche)
            umriss << bild(q);
        p.setPen(QPen(Gruen, 2));
        p.setBrush(QColor(216, 240, 216));
        p.drawPolygon(umriss);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    for (const auto& f : flaechen) {
        QPolygonF umriss;
        for (const RPunkt& q : f)
            umriss << bild(q);
        p.drawPolygon(umriss);
    }
    if (n >= 0)
        kantenZeichnen(p, treffer, bild);
    return n;
}

QString mitQuelle(const QString& text, const QString& quelle, const QString& einzug)
{
    return quelle.isEmpty() ? text : text + Zeilenende + einzug + quelle;
}

} // namespace

QString GaubenKantenText(int fehlend)
{
    if (fehlend < 0)
        return Translate(QStringLiteral("Hauptdachneigung unbekannt - Schnittpunkte erst nach Klick auf die Dachfläche"));
    if (fehlend == 0)
        return Translate(QStringLiteral("Alle Gaubenkanten treffen die Dachfläche (blau: Schnittpunkte)"));
    return Format(Translate(QStringLiteral("%d Gaubenkante(n) treffen die Dachfläche nicht - Gaubenneigung, Höhe der "
                                           "Traufe über der Dachfläche oder Ausstellung verringern")),
                  {fehlend});
}

QString PaintGaubenPruefung(TGaube& gaube, const QRect& r, TVorschauWinkel& vorschau, QPainter& p)
{
    // Leaves before the painter is touched, so the preview stays as it was and even the designed
    // hint is not returned.
    if (!TGaube::HasKantenPruefung(&gaube))
        return {};
    QString text;
    p.save();
    if (vorschau.Pruefmodus) {
        // For an odd width the right half takes the extra pixel: 401 splits into 200 and 201.
        const int mitte = r.x() + r.width() / 2;
        const QRect links(r.x(), r.y(), mitte - r.x(), r.height());
        const QRect rechts(mitte, r.y(), r.x() + r.width() - mitte, r.height());
        QString ql, qr;
        // Each half has its own save and restore, so its clip, font and pens do not reach the
        // other half or the dividing line.
        p.save();
        p.setClipRect(links);
        const int nl = vonLinks(gaube, links, p, ql);
        status(p, links, nl);
        titel(p, links, Translate(QStringLiteral("von links")));
        p.restore();
        p.save();
        p.setClipRect(rechts);
        // The count may differ from the left one, because this half can use the clicked face while
        // the side view uses the assumed pitch. That is why the text reports both.
        const int nr = dreiD(gaube, rechts, vorschau, p, qr);
        status(p, rechts, nr);
        titel(p, rechts, Translate(QStringLiteral("3D - mit der Maus drehen")));
        p.restore();
        p.setPen(QPen(Grau, 1));
        p.drawLine(mitte, r.y(), mitte, r.y() + r.height());
        text = mitQuelle(Translate(QStringLiteral("Links (von links): ")) + GaubenKantenText(nl), ql,
                         QStringLiteral("   "))
               + Zeilenende
               + mitQuelle(Translate(QStringLiteral("Rechts (3D): ")) + GaubenKantenText(nr), qr, QStringLiteral("   "));
    } else if (vorschau.Alpha == -90 && vorschau.Beta == -90 && vorschau.Gamma == 90) {
        // Reached only when the angles match the side view exactly; a slightly turned preview
        // takes the last branch. vonLinks paints its own white box over the preview here.
        QString quelle;
        const int n = vonLinks(gaube, r, p, quelle);
        status(p, r, n);
        text = mitQuelle(GaubenKantenText(n), quelle, QString());
    } else {
        QString quelle;
        // The preview's drawing stays and only the badge is added. The check runs for its count
        // alone, and the hits and tiefe are not used further.
        const double neigung = GetHauptdachNeigung(quelle);
        TGaubenKantenTrefferArray treffer;
        double tiefe = 0;
        const int n = neigung > 0 ? gaube.GetKantenTrefferNeigung(neigung, treffer, tiefe) : -1;
        status(p, r, n);
        text = GaubenKantenText(n) + Zeilenende
               + Translate(QStringLiteral("Knopf \"Prüfung 3D\": Ansicht von links und 3D mit den Schnittpunkten"));
    }
    p.restore();
    if (vorschau.HinweisGesichert && !vorschau.Hinweis.isEmpty())
        text = vorschau.Hinweis + Zeilenende + Zeilenende + text;
    return text;
}
